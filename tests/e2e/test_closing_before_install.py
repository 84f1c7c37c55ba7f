"""Closing the wizard between the press of "安装" and the first file the
install writes. The closing fade handles timer ticks, but a close ends the
wizard: either nothing of the install exists afterwards, or the install had
begun before the close; never an install that starts after it."""

import time
import unittest

from wizard import CLOSE_BUTTON, SUITE, Installer, payload_problems

WAYS = ("Esc", "close button", "Alt+F4")
# Close moments as parts of the time from the press to the first file.
PARTS = (0.0, 0.25, 0.5, 0.75, 0.9)


def close(wizard, window, way):
    if way == "Esc":
        wizard.key(window, "Escape")
    elif way == "close button":
        wizard.click(window, *CLOSE_BUTTON)
    else:
        wizard.key(window, "alt+F4")


class ClosingBeforeInstallTest(unittest.TestCase):
    def test_a_close_before_the_first_file_installs_nothing_after_it(self):
        # How long the install takes to write its first file here.
        with Installer("first_file_time") as wizard:
            window = wizard.open()
            wizard.next_page(window)
            wizard.request_install(window)
            pressed = time.time()
            wizard.wait_first_file()
            to_first_file = (wizard.install_dir / SUITE[0][0]).stat().st_mtime - pressed
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)
        print(f"[first_file_time] first file {to_first_file:.2f} s after the press", flush=True)

        for i, part in enumerate(PARTS):
            way = WAYS[i % len(WAYS)]
            name = f"close_{int(part * 100)}pc_before_install_" + way.replace(" ", "_").replace("+", "_")
            with self.subTest(part=part, way=way), Installer(name) as wizard:
                window = wizard.open()
                wizard.next_page(window)
                wizard.request_install(window)
                pressed = time.monotonic()
                time.sleep(max(0.0, pressed + part * to_first_file - time.monotonic()))
                close(wizard, window, way)
                # Taken once the close is sent: a file older than this was
                # begun before the program could see the close.
                closed = time.time()
                after = time.monotonic() - pressed
                self.assertEqual(wizard.wait_exit(), 0)

                first = wizard.install_dir / SUITE[0][0]
                written = sorted(p.name for p in wizard.install_dir.iterdir()) \
                    if wizard.install_dir.is_dir() else []
                print(f"[{name}] {way} {after:.2f} s after the press: left {written}", flush=True)
                if not first.exists():
                    self.assertEqual(list(wizard.drive_d.iterdir()), [], "the install began after the close")
                    self.assertFalse(wizard.desktop_link.exists())
                    self.assertFalse(wizard.start_menu_link.exists())
                else:
                    self.assertLess(first.stat().st_mtime, closed, "the install began after the close")
                    self.assertEqual(payload_problems(wizard.install_dir, complete=False), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
