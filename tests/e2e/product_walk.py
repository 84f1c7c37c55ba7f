"""The product itself, the i686 QuillmereSetup.exe, as a user goes through
it: its window opens and Esc ends it with 0, and the whole happy path
(wizard.walk_happy_path) - natively where the machine runs 32-bit code,
through qemu-i386 elsewhere.

Under qemu the thread probe (QM_THREAD_PROBE, built from bed/threads.c)
runs first: the wizard's workers post to its window, wait, and end, and an
emulator that cannot run such threads crashes the wizard at its first
"下一步". There the happy path is skipped with what the probe showed."""

import os
import subprocess
import time
import unittest

from harness import SCRIPTS, TITLE
from wizard import Installer, walk_happy_path


def probe_threads():
    """Whether the thread probe ran to its end here, and what it showed."""
    started = time.monotonic()
    done = subprocess.run([str(SCRIPTS / "wine-run"), os.environ["QM_THREAD_PROBE"]],
                          capture_output=True, text=True, errors="replace", timeout=1500)
    shown = (done.stdout + done.stderr).strip().splitlines()
    works = done.returncode == 0 and "all 4 threads ended" in done.stdout
    print(f"[product] thread probe: exit code {done.returncode} after "
          f"{time.monotonic() - started:.0f} s", flush=True)
    return works, f"exit code {done.returncode}: " + " | ".join(shown[-6:])


class ProductTest(unittest.TestCase):
    def test_window_opens_and_esc_ends_it(self):
        with Installer("product_esc") as wizard:
            wizard.start()
            window = wizard.wait_window()
            self.assertEqual(wizard.window_name(window), TITLE)
            wizard.wait_still("shown", window)
            wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)

    def test_happy_path(self):
        with Installer("product_walk") as wizard:
            if wizard.emulated:
                works, shown = probe_threads()
                if not works:
                    self.skipTest("this machine's qemu-i386 cannot run the wizard's worker "
                                  f"threads (thread probe: {shown})")
            started = time.monotonic()
            walk_happy_path(self, wizard)
            print(f"[product] walked to corvalin.exe in {time.monotonic() - started:.0f} s",
                  flush=True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
