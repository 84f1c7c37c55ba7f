"""Smoke test of the product exe itself (the i686 build, emulated where the
machine runs no 32-bit code): its window appears and Esc ends it with 0."""

import unittest

from harness import TITLE, Wizard


class ProductSmokeTest(unittest.TestCase):
    def test_window_appears_and_esc_ends_it(self):
        with Wizard("product_smoke") as wizard:
            wizard.start()
            window = wizard.wait_window()
            self.assertEqual(wizard.window_name(window), TITLE)
            wizard.wait_still("shown", window)
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
