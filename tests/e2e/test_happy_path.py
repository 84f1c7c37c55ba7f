"""The whole wizard as a user goes through it: welcome page, "下一步", the
agreement, "安装", the installing page, "立即体验"; corvalin.exe comes up
from the install folder and the wizard ends with exit code 0."""

import unittest

from wizard import (CORVALIN_TITLE, FINISH_BUTTON, SUITE, Installer, link_target,
                    payload_problems)


class HappyPathTest(unittest.TestCase):
    def test_from_welcome_to_corvalin(self):
        with Installer("happy_path") as wizard:
            window = wizard.open()
            wizard.next_page(window)
            wizard.request_install(window)
            wizard.wait_first_file()
            wizard.screenshot("installing", window)
            wizard.wait_payload()
            wizard.settle("finish-page", window)
            wizard.click(window, *FINISH_BUTTON)
            # corvalin.exe is a PE32: where 32-bit code is emulated it takes
            # minutes to start, and the shell's start waits for it.
            self.assertEqual(wizard.wait_exit(timeout=600), 0)

            self.assertEqual(payload_problems(wizard.install_dir), [])
            corvalin = wizard.install_folder + "\\" + SUITE[0][0]
            for link in (wizard.desktop_link, wizard.start_menu_link):
                self.assertEqual(link_target(link)[0], corvalin)
            self.assertIn("corvalin.exe", wizard.processes())
            wizard.wait_window_of_another(CORVALIN_TITLE, timeout=600)
            wizard.screenshot("corvalin")


if __name__ == "__main__":
    unittest.main(verbosity=2)
