"""The product itself, the i686 QuillmereSetup.exe, as a user goes through
it: its window opens and Esc ends it with 0, and the whole happy path
(wizard.walk_happy_path) - natively where the machine runs 32-bit code,
through qemu-i386 elsewhere.

Under qemu the thread probe (QM_THREAD_PROBE, built from bed/threads.c)
runs first: the wizard's workers post to its window, wait, and end, and an
emulator that cannot run such threads crashes the wizard at its first
"下一步". There the happy path is skipped with what the probe showed."""

import os
import signal
import subprocess
import tempfile
import time
import unittest

from harness import SCRIPTS, TITLE, exe_arch, runs_i386_natively
from wizard import Installer, walk_happy_path


def probe_threads(timeout=600):
    """Whether the thread probe ran to its end here, and what it showed. A
    probe that hangs (as it can under qemu) is ended after timeout seconds,
    with the prefix's other Wine processes."""
    started = time.monotonic()
    with tempfile.TemporaryFile("w+", errors="replace") as out:
        probe = subprocess.Popen([str(SCRIPTS / "wine-run"), os.environ["QM_THREAD_PROBE"]],
                                 stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        try:
            code = probe.wait(timeout)
        except subprocess.TimeoutExpired:
            os.killpg(probe.pid, signal.SIGKILL)
            probe.wait()
            subprocess.run(["bash", "-c", f'source "{SCRIPTS}/wine-env.sh" && wineserver -k'])
            code = f"none: still running after {timeout} s"
        out.seek(0)
        shown = out.read()
    took = time.monotonic() - started
    print(f"[product] thread probe: exit code {code} after {took:.0f} s", flush=True)
    works = code == 0 and "all 4 threads ended" in shown
    return works, f"exit code {code}: " + " | ".join(shown.strip().splitlines()[-6:])


class ProductTest(unittest.TestCase):
    def test_opens_and_esc_ends_it(self):
        with Installer("product_esc") as wizard:
            wizard.start()
            window = wizard.wait_window()
            self.assertEqual(wizard.window_name(window), TITLE)
            wizard.wait_still("shown", window)
            wizard.key(window, "Escape")
            # Emulated, now and then the first press never reaches the
            # window (it stays shown, unchanged, for minutes): press again,
            # as a user would, and say so.
            if wizard.emulated and not wizard.ended_within(60) and wizard.windows_named(TITLE):
                print("[product_esc] no close 60 s after Esc: pressing it again", flush=True)
                wizard.key(window, "Escape")
            self.assertEqual(wizard.wait_exit(), 0)

    def test_walk_to_corvalin(self):
        if exe_arch(os.environ["QM_EXE"]) == "i686" and not runs_i386_natively():
            works, shown = probe_threads()
            if not works:
                self.skipTest("this machine's qemu-i386 cannot run the wizard's worker "
                              f"threads (thread probe: {shown})")
        with Installer("product_walk") as wizard:
            started = time.monotonic()
            walk_happy_path(self, wizard)
            print(f"[product] walked to corvalin.exe in {time.monotonic() - started:.0f} s",
                  flush=True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
