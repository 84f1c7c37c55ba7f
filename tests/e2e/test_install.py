"""The install into the default folder, driven with the mouse: the eight
files byte for byte, the shortcuts the user ticked pointing at corvalin.exe,
the installing and finish pages; and a second install over the first."""

import unittest

from harness import differing_pixels
from wizard import (CLOSE_BUTTON, FINISH_STRIP, SUITE, Installer, crop, link_target,
                    payload_problems)

SW_SHOW = 5


class InstallTest(unittest.TestCase):
    def install(self, wizard, desktop=True, start_menu=True):
        """Walks to the finish page; the installing and finish screenshots."""
        window = wizard.open()
        wizard.next_page(window)
        wizard.request_install(window, desktop, start_menu)
        wizard.wait_first_file()
        installing = wizard.screenshot("installing", window)
        wizard.wait_payload()
        finish = wizard.settle("finish-page", window)
        width, height = FINISH_STRIP[2:]
        self.assertGreater(differing_pixels(crop(installing, FINISH_STRIP),
                                            crop(finish, FINISH_STRIP)), width * height // 2,
                           "no finish button where it belongs")
        return window

    def assert_links(self, wizard, desktop, start_menu):
        corvalin = wizard.install_folder + "\\" + SUITE[0][0]
        for link, wanted in ((wizard.desktop_link, desktop), (wizard.start_menu_link, start_menu)):
            if wanted:
                self.assertTrue(link.is_file(), f"no {link}")
                self.assertEqual(link_target(link), (corvalin, SW_SHOW))
            else:
                self.assertFalse(link.exists(), f"{link} was made, though not ticked")
        if not start_menu:
            self.assertFalse(wizard.start_menu_link.parent.exists())

    def test_each_choice_of_shortcuts(self):
        for desktop, start_menu in ((True, True), (True, False), (False, True), (False, False)):
            name = f"install_desktop_{int(desktop)}_start_menu_{int(start_menu)}"
            with self.subTest(desktop=desktop, start_menu=start_menu), Installer(name) as wizard:
                window = self.install(wizard, desktop, start_menu)
                self.assertEqual(payload_problems(wizard.install_dir), [])
                self.assertEqual(sorted(p.name for p in wizard.install_dir.iterdir()),
                                 sorted(name for name, _ in SUITE))
                self.assert_links(wizard, desktop, start_menu)
                wizard.click(window, *CLOSE_BUTTON)
                self.assertEqual(wizard.wait_exit(), 0)

    def test_installing_again_replaces_everything(self):
        with Installer("install_twice") as wizard:
            window = self.install(wizard)
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)

            # Spoil what the first install left: shorter, longer, changed.
            for i, (name, size) in enumerate(SUITE):
                path = wizard.install_dir / name
                spoilt = path.read_bytes()
                if i % 3 == 0:
                    spoilt = spoilt[:size // 2]
                elif i % 3 == 1:
                    spoilt += b"\0" * 1000
                else:
                    spoilt = spoilt[:100] + b"X" + spoilt[101:]
                path.write_bytes(spoilt)
            for link in (wizard.desktop_link, wizard.start_menu_link):
                link.write_bytes(b"not a link")

            window = self.install(wizard)
            self.assertEqual(payload_problems(wizard.install_dir), [])
            self.assert_links(wizard, True, True)
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
