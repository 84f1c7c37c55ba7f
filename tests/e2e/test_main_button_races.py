"""Presses of the main button while its own animations still run: a second
"下一步" during the caption climb, and "安装" right after "下一步". Every unit
must end where it belongs, and the install must go on as usual."""

import time
import unittest

from harness import differing_pixels
from wizard import (BOX_TITLE, MAIN_BUTTON, NEUTRAL, SECOND_PAGE_STRIPS, Installer,
                    crop, payload_problems, reference_pages)

# The welcome caption's band, from its place on the first page up to where
# the climb leaves it.
CAPTION_BAND = (108, 51, 400, 147)
# Where the agreement box stands on the second page.
AGREEMENT_BOX = (17, 151, 64, 40)


def wait_change(wizard, window, rect, timeout=60):
    """Polls a window rectangle until it looks different from now."""
    before = wizard.grab(window, rect)
    deadline = time.monotonic() + timeout * wizard.slowness
    while wizard.grab(window, rect) == before:
        if time.monotonic() > deadline:
            raise AssertionError(f"{rect} did not change within {timeout * wizard.slowness} s")


def wait_look(wizard, window, rect, pixels, timeout=60):
    """Polls a window rectangle until it shows these pixels."""
    deadline = time.monotonic() + timeout * wizard.slowness
    while wizard.grab(window, rect) != pixels:
        if time.monotonic() > deadline:
            raise AssertionError(f"{rect} did not take its look within "
                                 f"{timeout * wizard.slowness} s")


class MainButtonRacesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        _, cls.second_page, (cls.agreement_box,) = reference_pages("single_press", AGREEMENT_BOX)

    def test_second_press_during_the_climb_is_ignored(self):
        with Installer("press_during_climb") as wizard:
            window = wizard.open()
            wizard.move(window, *MAIN_BUTTON)
            wizard.xdotool("click", "1")
            wait_change(wizard, window, CAPTION_BAND)
            wizard.xdotool("click", "1")
            # The climb still moving after the second press was sent means
            # that press reached the window during the climb.
            after_press = wizard.grab(window, CAPTION_BAND)
            time.sleep(0.02)
            during = wizard.grab(window, CAPTION_BAND) != after_press
            print(f"[press_during_climb] climb still running after the second press: {during}")
            wizard.move(window, *NEUTRAL)
            second = wizard.settle("second-page", window)

            boxes = wizard.windows_named(BOX_TITLE)
            if during:
                self.assertEqual(boxes, [], "the press during the climb was taken for 安装")
            elif boxes:
                # The press came after the climb: it asked for the install.
                wizard.dismiss_message_box()
                wizard.move(window, *NEUTRAL)
                second = wizard.settle("second-page-after-reminder", window)
            self.assertEqual(differing_pixels(self.second_page, second), 0,
                             "the second page differs from the one a single press gives")

            wizard.request_install(window)
            wizard.wait_payload()
            finish = wizard.settle("finish-page", window)
            self.assertEqual(payload_problems(wizard.install_dir), [])
            for strip in SECOND_PAGE_STRIPS:
                self.assertEqual(
                    differing_pixels(crop(wizard.first_page, strip), crop(finish, strip)), 0,
                    f"a second-page unit is left in {strip}")
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)

    def test_install_pressed_at_once_after_next(self):
        with Installer("install_at_once") as wizard:
            window = wizard.open()
            wizard.click(window, *MAIN_BUTTON)
            # The slide-ins start after the climb. The agreement panel's is
            # among the shortest: once its box stands in place, tick it and
            # press "安装" in one go, while the folder panel's longer slide
            # still runs.
            wait_look(wizard, window, AGREEMENT_BOX, self.agreement_box)
            x, y = window.x + AGREEMENT_BOX[0] + 32, window.y + AGREEMENT_BOX[1] + 20
            bx, by = window.x + MAIN_BUTTON[0], window.y + MAIN_BUTTON[1]
            wizard.xdotool("mousemove", str(x), str(y), "click", "1",
                            "mousemove", str(bx), str(by), "click", "1")
            wizard.move(window, *NEUTRAL)
            self.assertTrue(wizard.wait_first_file(unless_box=True),
                            "the reminder came up: the tick of the box in place was lost")
            installing = wizard.screenshot("installing", window)
            wizard.wait_payload()
            finish = wizard.settle("finish-page", window)
            for shot in (installing, finish):
                for strip in SECOND_PAGE_STRIPS:
                    self.assertEqual(
                        differing_pixels(crop(wizard.first_page, strip), crop(shot, strip)), 0,
                        f"a second-page unit is left in {strip} in {shot.name}")
            self.assertEqual(payload_problems(wizard.install_dir), [])
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
