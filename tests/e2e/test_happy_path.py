"""The whole wizard as a user goes through it, from the welcome page to
corvalin.exe (wizard.walk_happy_path)."""

import unittest

from wizard import Installer, walk_happy_path


class HappyPathTest(unittest.TestCase):
    def test_from_welcome_to_corvalin(self):
        with Installer("happy_path") as wizard:
            walk_happy_path(self, wizard)


if __name__ == "__main__":
    unittest.main(verbosity=2)
