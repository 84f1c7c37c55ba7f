"""What the user is told when the install can't be done as asked: no drive
D:, a payload file held open elsewhere, an install folder that can't be made
(a file in its parent's place, a parent that refuses new folders), a shortcut
that can't be saved."""

import shutil
import subprocess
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
        """The box names the folder of the chain that could not be made and
        the system's reason, not a payload file missing in consequence."""
        def file_for_parent(parent):
            parent.write_bytes(b"a file")

        def parent_refusing_folders(parent):
            parent.mkdir()
            subprocess.run(["chattr", "+i", str(parent)], check=True)

        cases = [
            # (name, how the parent is made, which folder the box names, its reason)
            ("file_for_parent", file_for_parent, "parent", "原因：.+"),
            # Access denied, as Windows and as Wine word it.
            ("parent_refusing_folders", parent_refusing_folders, "install",
             "原因：(拒绝访问|访问被拒绝)"),
        ]
        for name, make_parent, named, reason in cases:
            with self.subTest(name), Installer(f"folder_blocked_{name}") as wizard:
                parent = wizard.install_dir.parent
                make_parent(parent)
                try:
                    window = wizard.open()
                    wizard.next_page(window)
                    wizard.request_install(window)
                    text = box_text(wizard.wait_message_box())
                    wizard.screenshot("message")
                    folder = wizard.install_folder
                    if named == "parent":
                        folder = folder.rpartition("\\")[0]
                    self.assertIn(f"无法创建文件夹“{folder}”", text)
                    self.assertRegex(text, reason)
                    self.assertNotIn("corvalin.exe", text)
                    wizard.dismiss_message_box()
                    self.assertEqual(wizard.wait_exit(), 1)
                finally:
                    subprocess.run(["chattr", "-i", str(parent)], capture_output=True)
                self.assertEqual(sorted(p.name for p in wizard.drive_d.iterdir()), [parent.name])
                self.assertFalse(wizard.install_dir.exists())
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
