"""The product itself, the i686 QuillmereSetup.exe, as a user goes through
it: its window opens and Esc ends it with 0, and the whole happy path
(wizard.walk_happy_path). Where this machine runs no 32-bit code, it runs
inside the test guest, with the browse and planted-library walks
(in_guest.py)."""

import unittest

from harness import TITLE
from wizard import Installer, walk_happy_path


class ProductTest(unittest.TestCase):
    def test_opens_and_esc_ends_it(self):
        with Installer("product_esc") as wizard:
            wizard.start()
            window = wizard.wait_window()
            self.assertEqual(wizard.window_name(window), TITLE)
            wizard.wait_still("shown", window)
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)

    def test_walk_to_corvalin(self):
        with Installer("product_walk") as wizard:
            walk_happy_path(self, wizard)


if __name__ == "__main__":
    unittest.main(verbosity=2)
