"""One press of "下一步" as soon as the window shows, while it still fades in:
the button takes it once the fade has ended, so the user never has to press
twice. A press held across the end of the fade clicks on its release."""

import time
import unittest

import x11
from harness import differing_pixels
from wizard import MAIN_BUTTON, NEUTRAL, Installer, reference_pages

# (name, seconds after the window shows: press, release)
PRESSES = [
    ("click_at_0.3s", 0.3, 0.3),
    ("click_at_0.8s", 0.8, 0.8),
    ("held_from_0.3s_to_2s", 0.3, 2.0),
]


class PressWhileFadingInTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        _, cls.second_page, _ = reference_pages("press_after_fade")

    def test_a_single_press_during_the_fade_in_turns_the_page(self):
        for name, down, up in PRESSES:
            with self.subTest(press=name), Installer(name) as wizard:
                wizard.start()
                window = wizard.wait_window()
                shown = time.monotonic()
                x, y = window.x + MAIN_BUTTON[0], window.y + MAIN_BUTTON[1]
                wizard.xdotool("mousemove", "--sync", str(x), str(y))
                time.sleep(max(0.0, shown + down - time.monotonic()))
                wizard.xdotool("mousedown", "1")
                pressed = time.monotonic() - shown
                # How far the fade had come: the window's brightness then.
                at_press = x11.brightness(wizard.grab(window))
                time.sleep(max(0.0, shown + up - time.monotonic()))
                wizard.xdotool("mouseup", "1")
                released = time.monotonic() - shown
                wizard.move(window, *NEUTRAL)
                second = wizard.settle("after-one-press", window)
                opened = x11.brightness(wizard.grab(window))
                print(f"[{name}] pressed {pressed:.2f} s, released {released:.2f} s after the window "
                      f"showed; brightness then {at_press:.1f} of {opened:.1f}; X window "
                      f"{window.id:#x}, now {[hex(w) for w in wizard.windows_named(window.title)]}", flush=True)
                self.assertEqual(differing_pixels(self.second_page, second), 0,
                                 "one press during the fade-in did not give the second page")
                wizard.key(window, "Escape")
                self.assertEqual(wizard.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
