"""From the first page to the second and on to the install request, with a
mouse: the walk, the agreement reminder, the accepted request, and the hand
pointer over the user-rules caption."""

import unittest

from harness import differing_pixels
from wizard import (AGREEMENT, BOX_TITLE, MAIN_BUTTON, NEUTRAL, REMINDER, RULES_CAPTION,
                    SECOND_PAGE_STRIPS, Installer, crop)


class SecondPageTest(unittest.TestCase):
    def test_walk_reminder_then_accepted_install(self):
        with Installer("walk_and_reminder") as wizard:
            window = wizard.open()
            first = wizard.first_page
            second = wizard.next_page(window)
            self.assertGreater(differing_pixels(first, second), 0)
            for strip in SECOND_PAGE_STRIPS:
                self.assertGreater(differing_pixels(crop(first, strip), crop(second, strip)), 0,
                                   f"the second page's units are not in {strip}")

            # Unticked: the reminder, and nothing else.
            wizard.click(window, *MAIN_BUTTON)
            boxes = wizard.wait_message_box()
            wizard.screenshot("reminder")
            self.assertEqual(boxes, [[("Button", "确定"), ("Static", REMINDER)]])
            self.assertEqual(len(wizard.windows_named(BOX_TITLE)), 1)
            wizard.dismiss_message_box()
            wizard.move(window, *NEUTRAL)
            after = wizard.settle("after-reminder", window)
            self.assertEqual(differing_pixels(second, after), 0,
                             "the second page changed behind the reminder")
            self.assertEqual(list(wizard.drive_d.iterdir()), [])

            # Ticked: the page slides out and the install begins.
            wizard.click(window, *AGREEMENT)
            wizard.click(window, *MAIN_BUTTON)
            wizard.move(window, *NEUTRAL)
            wizard.wait_first_file()
            installing = wizard.screenshot("installing", window)
            for strip in SECOND_PAGE_STRIPS:
                self.assertEqual(differing_pixels(crop(first, strip), crop(installing, strip)), 0,
                                 f"a second-page unit is still in {strip} while installing")
            self.assertEqual(wizard.windows_named(BOX_TITLE), [])
            wizard.wait_payload()
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)

    def test_hand_pointer_over_the_rules_caption(self):
        with Installer("hand_pointer") as wizard:
            window = wizard.open()
            wizard.next_page(window)
            arrow = wizard.pointer()
            wizard.move(window, *AGREEMENT)
            self.assertEqual(wizard.pointer(), arrow, "not the arrow over the agreement box")

            wizard.move(window, *RULES_CAPTION)
            hand = wizard.pointer(unlike=arrow)
            wizard.screenshot("over-caption", window)
            self.assertNotEqual(hand, arrow, "still the arrow over the rules caption")
            wizard.move(window, RULES_CAPTION[0] + 60, RULES_CAPTION[1])
            self.assertEqual(wizard.pointer(), hand, "the hand went while still over the caption")

            wizard.move(window, *NEUTRAL)
            self.assertEqual(wizard.pointer(unlike=hand), arrow, "the arrow did not come back")
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
