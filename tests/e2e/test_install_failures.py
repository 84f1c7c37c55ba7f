"""What the user is told when the install can't be done as asked: no drive
D:, a payload file held open elsewhere, an install folder that can't be made,
a shortcut that can't be saved."""

import shutil
import unittest

from harness import differing_pixels
from wizard import (AGREEMENT, CLOSE_BUTTON, FINISH_STRIP, MAIN_BUTTON, NEUTRAL, SUITE,
                    Installer, box_text, crop, link_target, payload_problems)


class InstallFailuresTest(unittest.TestCase):
    def assert_no_links(self, wizard):
        self.assertFalse(wizard.desktop_link.exists())
        self.assertFalse(wizard.start_menu_link.parent.exists())

    def test_no_drive_d_stops_at_the_request(self):
        with Installer("no_drive_d") as wizard:
            window = wizard.open()
            wizard.unmap_drive_d()
            wizard.next_page(window)
            wizard.click(window, *AGREEMENT)
            wizard.move(window, *NEUTRAL)
            ticked = wizard.settle("ticked", window)
            wizard.click(window, *MAIN_BUTTON)
            text = box_text(wizard.wait_message_box())
            wizard.screenshot("message")
            self.assertIn(wizard.install_folder, text)
            wizard.dismiss_message_box()
            wizard.move(window, *NEUTRAL)
            after = wizard.settle("still-second-page", window)
            self.assertEqual(differing_pixels(ticked, after), 0, "the second page did not stay")
            self.assertEqual(list(wizard.drive_d.iterdir()), [])
            self.assert_no_links(wizard)
            # The window has no keyboard focus once the box is gone (Wine).
            wizard.click(window, *NEUTRAL)
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)

    def test_payload_file_held_open_elsewhere(self):
        with Installer("payload_file_held") as wizard:
            held = wizard.install_dir / "ferrowind.exe"
            held.parent.mkdir(parents=True)
            held.write_bytes(b"in use")
            window = wizard.open()
            wizard.next_page(window)
            with wizard.file_held(wizard.install_folder + "\\ferrowind.exe"):
                wizard.request_install(window)
                text = box_text(wizard.wait_message_box())
                wizard.screenshot("message")
                self.assertIn(wizard.install_folder + "\\ferrowind.exe", text)
                self.assertRegex(text, "原因：.+", "the system's reason is not given")
                wizard.dismiss_message_box()
                self.assertEqual(wizard.wait_exit(), 1)
            self.assertEqual(held.read_bytes(), b"in use")
            self.assertEqual(payload_problems(wizard.install_dir),
                             [f"ferrowind.exe has 6 bytes, not {SUITE[1][1]}"])
            self.assert_no_links(wizard)

    def test_install_folder_that_cannot_be_made(self):
        with Installer("folder_blocked") as wizard:
            # A file where the install folder's parent should be.
            blocker = wizard.install_dir.parent
            blocker.write_bytes(b"a file")
            window = wizard.open()
            wizard.next_page(window)
            wizard.request_install(window)
            text = box_text(wizard.wait_message_box())
            wizard.screenshot("message")
            self.assertIn(wizard.install_folder + "\\corvalin.exe", text)
            wizard.dismiss_message_box()
            self.assertEqual(wizard.wait_exit(), 1)
            self.assertEqual(blocker.read_bytes(), b"a file")
            self.assertEqual(sorted(p.name for p in wizard.drive_d.iterdir()), [blocker.name])
            self.assert_no_links(wizard)

    def test_shortcut_that_cannot_be_saved(self):
        with Installer("shortcut_blocked") as wizard:
            # A folder where the desktop shortcut should go.
            wizard.desktop_link.mkdir()
            try:
                window = wizard.open()
                wizard.next_page(window)
                wizard.request_install(window)
                wizard.wait_first_file()
                installing = wizard.screenshot("installing", window)
                text = box_text(wizard.wait_message_box())
                wizard.screenshot("message")
                self.assertIn("Desktop\\Quillmere.lnk", text)
                self.assertNotIn("Start Menu", text)
                wizard.dismiss_message_box()
                finish = wizard.settle("finish-page", window)
                width, height = FINISH_STRIP[2:]
                self.assertGreater(differing_pixels(crop(installing, FINISH_STRIP),
                                                    crop(finish, FINISH_STRIP)),
                                   width * height // 2, "no finish button after the message")
                self.assertEqual(payload_problems(wizard.install_dir), [])
                self.assertEqual(link_target(wizard.start_menu_link)[0],
                                 wizard.install_folder + "\\corvalin.exe")
                wizard.click(window, *CLOSE_BUTTON)
                self.assertEqual(wizard.wait_exit(), 0)
            finally:
                shutil.rmtree(wizard.desktop_link, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
