"""Minimized with the skin's minimize button while the window still fades in,
and restored after the fade has ended: the window comes back where it was,
drawn whole, and "下一步" turns the page."""

import time
import unittest

import x11
from harness import TITLE, differing_pixels
from wizard import MINIMIZE_BUTTON, NEUTRAL, Installer, reference_pages

# (name, seconds after the window shows: the click on minimize); the fade
# takes at least 255 steps of 2 ms.
MINIMIZED = [
    ("minimized_at_once", 0.0),
    ("minimized_at_0.4s", 0.4),
]


def wait_new_x_window(wizard, window, timeout=60):
    """The wizard's X window once it is another than window's: Wine makes a
    new one when the window leaves layered mode at the end of the fade."""
    deadline = time.monotonic() + timeout * wizard.slowness
    while time.monotonic() < deadline:
        found = [w for w in wizard.windows_named(TITLE) if w != window.id]
        if found:
            return wizard.geometry(found[0])
        time.sleep(0.05)
    raise AssertionError(f"the fade-in did not end within {timeout * wizard.slowness} s")


def wait_placed(wizard, window, timeout=30):
    """The wizard's window once it stands where window stood, at its size."""
    deadline = time.monotonic() + timeout * wizard.slowness
    while True:
        now = [wizard.geometry(w) for w in wizard.windows_named(TITLE)]
        for shown in now:
            if (shown.x, shown.y, shown.width, shown.height) == \
                    (window.x, window.y, window.width, window.height):
                return shown
        if time.monotonic() > deadline:
            raise AssertionError(f"the restored window did not come back to {window}: {now}")
        time.sleep(0.05)


class MinimizeWhileFadingInTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.first_page, cls.second_page, _ = reference_pages("not_minimized")

    def test_a_window_minimized_during_the_fade_in_comes_back_whole(self):
        for name, at in MINIMIZED:
            with self.subTest(minimized=name), Installer(name) as wizard:
                wizard.start()
                window = wizard.wait_window()
                shown = time.monotonic()
                wizard.xdotool("mousemove", "--sync", str(window.x + MINIMIZE_BUTTON[0]),
                               str(window.y + MINIMIZE_BUTTON[1]))
                time.sleep(max(0.0, shown + at - time.monotonic()))
                wizard.xdotool("click", "1")
                clicked = time.monotonic() - shown
                at_click = x11.brightness(wizard.grab(window))
                # With no window manager the minimized window keeps its X
                # window until the fade's end remakes it where Windows keeps
                # minimized windows.
                minimized = wait_new_x_window(wizard, window)
                print(f"[{name}] minimized {clicked:.2f} s after the window showed, brightness "
                      f"then {at_click:.1f}; after the fade: {minimized}", flush=True)
                self.assertLess(minimized.x, 0, "the minimize button did not minimize the window")

                wizard.restore()
                restored = wait_placed(wizard, window)
                wizard.move(restored, *NEUTRAL)
                page = wizard.settle("restored", restored)
                self.assertEqual(differing_pixels(self.first_page, page), 0,
                                 "the restored window does not show the whole first page")

                second = wizard.next_page(restored)
                self.assertEqual(differing_pixels(self.second_page, second), 0,
                                 '"下一步" did not give the second page after the restore')
                wizard.key(restored, "Escape")
                self.assertEqual(wizard.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
