"""The wizard window opens centred at its size with its title, fades in, and
Esc ends the program with exit code 0."""

import unittest

from harness import TITLE, Wizard, differing_pixels

WIDTH, HEIGHT = 638, 332


class WindowOpensTest(unittest.TestCase):
    def test_opens_centred_fades_in_and_esc_ends_it(self):
        with Wizard("window_opens") as wizard:
            wizard.start()
            window = wizard.wait_window()
            early = wizard.screenshot("fading-in", window)

            self.assertEqual(wizard.window_name(window), TITLE)
            self.assertEqual((window.width, window.height), (WIDTH, HEIGHT))
            screen_width, screen_height = wizard.screen_size()
            # Windows centres with integer halves; allow the rounding either way.
            self.assertLessEqual(abs(window.x - (screen_width - WIDTH) / 2), 1)
            self.assertLessEqual(abs(window.y - (screen_height - HEIGHT) / 2), 1)

            shown = wizard.wait_still("shown", window)
            self.assertGreater(differing_pixels(early, shown), 0,
                               "the window looked the same early in the fade-in and after it")

            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
