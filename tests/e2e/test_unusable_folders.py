"""Install folders the request refuses at once, before anything is made: a
relative folder and one too long for the payload's paths. The folder goes
into the edit box as a user puts it there: pasted."""

import pathlib
import unittest

from harness import differing_pixels
from wizard import AGREEMENT, MAIN_BUTTON, NEUTRAL, Installer, box_text, crop

EDIT_BOX = (325, 131)  # 编辑框EX1, 80,5 485x24 in 分组框EX1 (3,114) once slid in
# The check boxes, the browse button and the main button: not the edit box,
# whose caret and focus look change with the box.
STILL_STRIPS = [(0, 150, 250, 120), (572, 116, 58, 28), (504, 280, 112, 32)]


def paste_folder(wizard, window, folder):
    wizard.set_clipboard(folder)
    wizard.click(window, *EDIT_BOX)
    wizard.key(window, "ctrl+a", "ctrl+v")
    wizard.move(window, *NEUTRAL)


def tree(folder):
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*"))


class UnusableFoldersTest(unittest.TestCase):
    def test_relative_and_too_long_folders_are_refused_at_the_request(self):
        # The longest payload name is "\ferrowind.exe": a 246-byte folder
        # would give it a 260-byte path.
        too_long = "D:\\" + "\\".join(["a" * 100, "b" * 100, "c" * 41])
        self.assertEqual(len(too_long), 246)
        cases = [("Games\\Quillmere", "不是完整的路径"), (too_long, "路径太长")]
        with Installer("unusable_folders") as wizard:
            program_folder = pathlib.Path(wizard.exe).parent
            before = tree(program_folder)
            window = wizard.open()
            wizard.next_page(window)
            wizard.click(window, *AGREEMENT)
            for folder, reason in cases:
                with self.subTest(folder=folder):
                    paste_folder(wizard, window, folder)
                    shown = wizard.screenshot("pasted", window)
                    wizard.click(window, *MAIN_BUTTON)
                    text = box_text(wizard.wait_message_box())
                    wizard.screenshot("message")
                    self.assertIn(f"“{folder}”", text)
                    self.assertIn(reason, text)
                    wizard.dismiss_message_box()
                    wizard.move(window, *NEUTRAL)
                    after = wizard.screenshot("still-second-page", window)
                    for strip in STILL_STRIPS:
                        self.assertEqual(differing_pixels(crop(shown, strip), crop(after, strip)), 0,
                                         f"the page did not stay: {strip} changed")
                    self.assertEqual(list(wizard.drive_d.iterdir()), [])
                    self.assertEqual(tree(program_folder), before)
            self.assertFalse(wizard.desktop_link.exists())
            wizard.click(window, *NEUTRAL)
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
