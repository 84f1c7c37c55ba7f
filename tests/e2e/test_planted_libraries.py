"""A copy of the wizard run from a download folder that also holds DLLs
named like system libraries (tests/CMakeLists.txt builds them, QM_PLANTED
is their folder): one whole walk - the folder browser opened and cancelled,
the install, both shortcuts, the finish button starting corvalin.exe - and
not one of them may have been loaded, by the wizard or by anything it
started."""

import os
import pathlib
import shutil
import unittest

from wizard import (BROWSE_BUTTON, BROWSE_TITLE, CORVALIN_TITLE, FINISH_BUTTON, NEUTRAL, SUITE,
                    Installer, link_target, payload_problems)


def marks(folder):
    """{planted DLL: the exes that loaded it}, from the marks the DLLs leave."""
    return {mark.name[:-len(".loaded")]: mark.read_text(encoding="utf-8").split()
            for mark in folder.glob("*.loaded")}


class PlantedLibrariesTest(unittest.TestCase):
    def test_whole_walk_loads_none(self):
        planted = sorted(pathlib.Path(os.environ["QM_PLANTED"]).glob("*.dll"))
        self.assertGreater(len(planted), 0, "no DLLs to plant")
        downloads = pathlib.Path(os.environ["QM_ARTIFACTS"]).resolve() / "Downloads"
        shutil.rmtree(downloads, ignore_errors=True)
        downloads.mkdir(parents=True)
        for dll in planted:
            shutil.copy(dll, downloads)
        exe = shutil.copy(os.environ["QM_EXE"], downloads / "QuillmereSetup.exe")

        with Installer("planted_libraries", exe=exe) as wizard:
            window = wizard.open()
            wizard.next_page(window)
            wizard.click(window, *BROWSE_BUTTON)
            browser = wizard.wait_window_of_another(BROWSE_TITLE, timeout=60)
            wizard.screenshot("folder-browser")
            wizard.xdotool("windowfocus", "--sync", str(browser), "key", "Escape")
            wizard.wait_gone(BROWSE_TITLE)
            wizard.move(window, *NEUTRAL)
            wizard.request_install(window)
            wizard.wait_payload()
            wizard.settle("finish-page", window)
            wizard.click(window, *FINISH_BUTTON)
            self.assertEqual(wizard.wait_exit(timeout=600), 0)
            wizard.wait_window_of_another(CORVALIN_TITLE, timeout=600)
            wizard.screenshot("corvalin")

            # The walk went through: what could have loaded a DLL did run.
            self.assertEqual(payload_problems(wizard.install_dir), [])
            corvalin = wizard.install_folder + "\\" + SUITE[0][0]
            for link in (wizard.desktop_link, wizard.start_menu_link):
                self.assertEqual(link_target(link)[0], corvalin)
            self.assertEqual(marks(downloads), {})


if __name__ == "__main__":
    unittest.main(verbosity=2)
