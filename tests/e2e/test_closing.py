"""Closing the wizard at any point: the skin's close button, Esc, Alt+F4, a
close from outside (a window manager's WM_DELETE_WINDOW) and the session
ending. Each ends the program with exit code 0 and starts nothing."""

import time
import unittest

from harness import SCREEN, TITLE
import x11
from wizard import CLOSE_BUTTON, FINISH_BUTTON, Installer, payload_problems

WIDTH, HEIGHT = 638, 332


def close(wizard, window, way):
    if way == "close button":
        wizard.click(window, *CLOSE_BUTTON)
    elif way == "Esc":
        wizard.key(window, "Escape")
    elif way == "Alt+F4":
        wizard.key(window, "alt+F4")
    elif way == "outside close":
        wizard.close_from_outside()
    elif way == "session end":
        wizard.end_session()


class ClosingTest(unittest.TestCase):
    def assert_nothing_started(self, wizard):
        self.assertNotIn("corvalin.exe", wizard.processes())

    def test_first_page_every_way(self):
        for way in ("close button", "Esc", "Alt+F4", "outside close", "session end"):
            name = "close_first_page_" + way.replace(" ", "_").replace("+", "_")
            with self.subTest(way=way), Installer(name) as wizard:
                window = wizard.open()
                close(wizard, window, way)
                self.assertEqual(wizard.wait_exit(), 0)
                self.assertEqual(list(wizard.drive_d.iterdir()), [])

    def test_second_page(self):
        for way in ("close button", "session end"):
            name = "close_second_page_" + way.replace(" ", "_")
            with self.subTest(way=way), Installer(name) as wizard:
                window = wizard.open()
                wizard.next_page(window)
                close(wizard, window, way)
                self.assertEqual(wizard.wait_exit(), 0)
                self.assertEqual(list(wizard.drive_d.iterdir()), [])

    def test_during_the_opening_fade(self):
        rect = ((SCREEN[0] - WIDTH) // 2, (SCREEN[1] - HEIGHT) // 2, WIDTH, HEIGHT)
        with Installer("opened_fully") as wizard:
            window = wizard.open()
            opened = x11.brightness(wizard.grab(window))
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)

        with Installer("close_while_fading_in") as wizard:
            wizard.start()
            # Ask every window of that title to close, from the moment there
            # is one until the program has ended; follow the window's look.
            brightest = 0.0
            deadline = time.monotonic() + 120 * wizard.slowness
            while wizard.process.poll() is None and time.monotonic() < deadline:
                for window_id in wizard.windows_named(TITLE, visible=False):
                    try:
                        x11.request_close(wizard.display, window_id)
                    except RuntimeError:
                        pass  # gone between search and send
                brightest = max(brightest, x11.brightness(x11.grab(wizard.display, *rect)))
            self.assertEqual(wizard.wait_exit(), 0)
            print(f"[close_while_fading_in] brightest {brightest:.1f} of {opened:.1f}")
            self.assertLess(brightest, 0.9 * opened, "the window opened fully before closing")

    def test_during_the_install(self):
        with Installer("close_while_installing") as wizard:
            window = wizard.open()
            wizard.next_page(window)
            wizard.request_install(window)
            wizard.wait_first_file()
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)
            written = sorted(p.name for p in wizard.install_dir.iterdir())
            print(f"[close_while_installing] left: {written}")
            self.assertEqual(payload_problems(wizard.install_dir, complete=False), [])
            self.assert_nothing_started(wizard)

    def test_on_the_finish_page_and_during_its_fade(self):
        for moment in ("finish page", "finish fade"):
            name = "close_" + moment.replace(" ", "_")
            with self.subTest(moment=moment), Installer(name) as wizard:
                window = wizard.open()
                wizard.next_page(window)
                wizard.request_install(window)
                wizard.wait_payload()
                wizard.settle("finish-page", window)
                if moment == "finish page":
                    wizard.click(window, *CLOSE_BUTTON)
                else:
                    # Esc right behind the press, while the window fades.
                    x, y = window.x + FINISH_BUTTON[0], window.y + FINISH_BUTTON[1]
                    wizard.xdotool("mousemove", "--sync", str(x), str(y),
                                   "click", "1", "key", "Escape")
                self.assertEqual(wizard.wait_exit(), 0)
                self.assertEqual(payload_problems(wizard.install_dir), [])
                self.assert_nothing_started(wizard)


if __name__ == "__main__":
    unittest.main(verbosity=2)
