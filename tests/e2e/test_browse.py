"""The browse button end to end: the system's folder browser with the
wizard's prompt; a cancel keeps the edit box; a chosen folder becomes that
folder's "\\Quillmere" and the install lands there."""

import time
import unittest

from harness import TITLE, differing_pixels
from wizard import CLOSE_BUTTON, Installer, crop, payload_problems

BROWSE_BUTTON = (601, 130)       # 按钮EX2, 571,5 55x22 in 分组框EX1 (3,114)
EDIT_STRIP = (83, 119, 485, 24)  # 编辑框EX1
PROMPT = "请选择安装路径！"
# Wine's browser: "我的电脑" in its folder tree, relative to the dialog.
MY_COMPUTER = (90, 142)


def shown_windows(wizard):
    # A window that goes away while xdotool reads it fails the whole search
    # (BadWindow), as the browser's own can while it closes: ask again.
    for _ in range(50):
        try:
            return [int(w) for w in wizard.xdotool("search", "--onlyvisible", "--name", ".").split()]
        except RuntimeError as failed:
            if "BadWindow" not in str(failed):
                raise
            time.sleep(0.05)
    raise AssertionError("every search for the shown windows failed: BadWindow")


def open_browser(wizard, window, timeout=60):
    """Presses "浏览"; the folder browser once it shows: (X id, title)."""
    wizard.click(window, *BROWSE_BUTTON)
    deadline = time.monotonic() + timeout * wizard.slowness
    while time.monotonic() < deadline:
        for wid in shown_windows(wizard):
            title = wizard.xdotool("getwindowname", str(wid))
            if title and title != TITLE:
                return wid, title
        time.sleep(0.1)
    raise AssertionError("no folder browser")


def wait_gone(wizard, wid, timeout=30):
    deadline = time.monotonic() + timeout * wizard.slowness
    while wid in shown_windows(wizard):
        if time.monotonic() > deadline:
            raise AssertionError("the folder browser stayed up")
        time.sleep(0.1)


class BrowseTest(unittest.TestCase):
    def test_cancel_keeps_the_box_and_a_chosen_folder_gets_the_install(self):
        with Installer("browse") as wizard:
            (wizard.drive_d / "Games").mkdir()
            window = wizard.open()
            before = wizard.next_page(window)

            wid, title = open_browser(wizard, window)
            wizard.screenshot("browser")
            # Wine's browser shows the prompt but no edit field, whatever
            # BIF_EDITBOX asks: the folder is chosen in its tree.
            self.assertIn(f"child Static shown\t{PROMPT}", wizard._probe_output("texts", title))
            wizard.xdotool("windowfocus", "--sync", str(wid))
            wizard.xdotool("key", "Escape")
            wait_gone(wizard, wid)
            cancelled = wizard.settle("cancelled", window)
            self.assertEqual(differing_pixels(crop(before, EDIT_STRIP), crop(cancelled, EDIT_STRIP)), 0,
                             "a cancel changed the edit box")

            wid, title = open_browser(wizard, window)
            dialog = wizard.geometry(wid, title)
            wizard.click(dialog, *MY_COMPUTER)
            # My computer: C:, D:, Z:; D: holds Games alone.
            for key in ("Right", "Down", "Down", "Right", "Down"):
                wizard.xdotool("key", key)
            wizard.screenshot("games-chosen")
            wizard.xdotool("key", "Return")
            wait_gone(wizard, wid)
            chosen = wizard.settle("chosen", window)
            self.assertGreater(differing_pixels(crop(before, EDIT_STRIP), crop(chosen, EDIT_STRIP)), 0,
                               "the edit box did not change")

            wizard.request_install(window)
            installed = wizard.drive_d / "Games" / "Quillmere"
            deadline = time.monotonic() + 60 * wizard.slowness
            while payload_problems(installed):
                self.assertLess(time.monotonic(), deadline, payload_problems(installed))
                time.sleep(0.2)
            self.assertEqual(sorted(p.name for p in wizard.drive_d.iterdir()), ["Games"])
            wizard.settle("finish-page", window)
            wizard.click(window, *CLOSE_BUTTON)
            self.assertEqual(wizard.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
