"""Input to the second page right after an accepted "安装", while the page
has hardly begun to slide out: a paste into the folder box, a press of
"浏览". The install, both shortcuts and the finish's start keep the folder
that was checked at the request."""

import time
import unittest

from wizard import (AGREEMENT, BOX_TITLE, BROWSE_BUTTON, BROWSE_TITLE,
                    FINISH_BUTTON, MAIN_BUTTON, NEUTRAL, SUITE, Installer, box_text,
                    link_target, payload_problems)

FOLDER_BOX = (283, 131)  # 编辑框EX1, 80,5 485x24 in 分组框EX1 (3,114)


class InputAfterInstallTest(unittest.TestCase):
    def press_install_then(self, wizard, window, *chain):
        """Ticks the agreement, then in one xdotool run presses "安装" and
        goes on with chain (xdotool commands), with no pause between."""
        wizard.click(window, *AGREEMENT)
        wizard.focus(window)
        bx, by = window.x + MAIN_BUTTON[0], window.y + MAIN_BUTTON[1]
        wizard.xdotool("mousemove", str(bx), str(by), "click", "1", *chain)
        wizard.move(window, *NEUTRAL)

    def at(self, window, place):
        return ["mousemove", str(window.x + place[0]), str(window.y + place[1])]

    def finish_where_requested(self, wizard, window):
        """The eight files and both links in the default folder, nothing in
        D:'s root; "立即体验" starts corvalin.exe from that folder."""
        wizard.wait_payload()
        wizard.settle("finish-page", window)
        self.assertEqual(wizard.windows_named(BROWSE_TITLE), [], "a folder browser is up")
        self.assertEqual(payload_problems(wizard.install_dir), [])
        self.assertEqual(sorted(p.name for p in wizard.drive_d.iterdir()),
                         [wizard.install_folder.split("\\")[1]])
        corvalin = wizard.install_folder + "\\" + SUITE[0][0]
        for link in (wizard.desktop_link, wizard.start_menu_link):
            self.assertEqual(link_target(link)[0], corvalin)
        wizard.click(window, *FINISH_BUTTON)
        # Where corvalin.exe was started from shows as soon as its process is
        # made; where 32-bit code is emulated its window takes minutes.
        deadline = time.monotonic() + 300 * wizard.slowness
        while True:
            started = [p.lower() for p in wizard.process_paths()
                       if p.lower().endswith("\\" + SUITE[0][0])]
            if started:
                break
            if wizard.windows_named(BOX_TITLE):
                self.fail(f"the finish could not start it: {box_text(wizard.message_boxes())}")
            self.assertLess(time.monotonic(), deadline, "corvalin.exe was not started")
            time.sleep(0.2)
        self.assertEqual(started, [corvalin.lower()])

    def test_a_paste_into_the_folder_box_right_after_install(self):
        with Installer("paste_after_install") as wizard:
            wizard.set_clipboard("D:")
            window = wizard.open()
            wizard.next_page(window)
            self.press_install_then(wizard, window, *self.at(window, FOLDER_BOX), "click", "1",
                                    "key", "ctrl+a", "ctrl+v")
            wizard.screenshot("pasted", window)
            self.finish_where_requested(wizard, window)

    def test_browse_right_after_install(self):
        with Installer("browse_after_install") as wizard:
            window = wizard.open()
            wizard.next_page(window)
            self.press_install_then(wizard, window, *self.at(window, BROWSE_BUTTON), "click", "1")
            # A browser that opens does so within moments of the press.
            deadline = time.monotonic() + 5 * wizard.slowness
            while time.monotonic() < deadline:
                self.assertEqual(wizard.windows_named(BROWSE_TITLE), [], "the folder browser opened")
                time.sleep(0.1)
            self.finish_where_requested(wizard, window)


if __name__ == "__main__":
    unittest.main(verbosity=2)
