"""The ends the install can come to besides the happy one: corvalin.exe will
not start at the finish, a close request after a payload write failed, and a
shortcut folder the shell cannot find."""

import shutil
import time
import unittest

from wizard import CORVALIN_TITLE, FINISH_BUTTON, SUITE, Installer, box_text, payload_problems


class FinishAndFailuresTest(unittest.TestCase):
    def test_a_main_program_that_will_not_start_is_told_then_exit_code_0(self):
        with Installer("finish_launch_fails") as wizard:
            window = wizard.open()
            wizard.next_page(window)
            wizard.request_install(window)
            wizard.wait_payload()
            wizard.settle("finish-page", window)
            (wizard.install_dir / "corvalin.exe").unlink()
            wizard.click(window, *FINISH_BUTTON)
            text = box_text(wizard.wait_message_box())
            wizard.screenshot("message")
            self.assertIn(f"“{wizard.install_folder}\\corvalin.exe”", text)
            self.assertRegex(text, "原因：.+", "the system's reason is not given")
            wizard.dismiss_message_box()
            self.assertEqual(wizard.wait_exit(), 0)
            self.assertEqual(wizard.windows_named(CORVALIN_TITLE), [])

    def test_a_close_after_a_failed_write_ends_with_exit_code_1(self):
        with Installer("close_after_failed_write") as wizard:
            held = wizard.install_dir / "corvalin.exe"
            held.parent.mkdir(parents=True)
            held.write_bytes(b"in use")
            window = wizard.open()
            wizard.next_page(window)
            with wizard.file_held(wizard.install_folder + "\\corvalin.exe"):
                wizard.request_install(window)
                # The second file is written after the first one failed: the
                # close lands in the pumps before the failure's box.
                second = wizard.install_dir / SUITE[1][0]
                deadline = time.monotonic() + 60 * wizard.slowness
                while not second.exists():
                    self.assertIsNone(wizard.process.poll(), "the program ended")
                    self.assertLess(time.monotonic(), deadline, f"no {second.name}")
                    time.sleep(0.02)
                wizard.close_from_outside()
                self.assertEqual(wizard.wait_exit(), 1)
            self.assertEqual(held.read_bytes(), b"in use")
            self.assertFalse(wizard.desktop_link.exists())

    def test_a_desktop_the_shell_cannot_find_is_a_shortcut_failure(self):
        with Installer("desktop_missing") as wizard:
            shutil.rmtree(wizard.desktop)
            try:
                program_folder = wizard.exe.parent
                window = wizard.open()
                wizard.next_page(window)
                wizard.request_install(window)
                text = box_text(wizard.wait_message_box())
                wizard.screenshot("message")
                self.assertIn("Quillmere.lnk（找不到桌面文件夹）", text)
                self.assertNotIn("Start Menu", text)
                self.assertFalse((program_folder / "Quillmere.lnk").exists(),
                                 "the link was saved in the program's own folder")
                wizard.dismiss_message_box()
                self.assertEqual(payload_problems(wizard.install_dir), [])
                self.assertTrue(wizard.start_menu_link.is_file())
                wizard.settle("finish-page", window)
                wizard.close_from_outside()
                self.assertEqual(wizard.wait_exit(), 0)
            finally:
                wizard.desktop.mkdir(exist_ok=True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
