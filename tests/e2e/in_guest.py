"""Runs end-to-end test scripts against the 32-bit wizard, or 32-bit test
exes, inside the test guest (scripts/guest), for a machine whose kernel runs
no 32-bit code: the guest's does, under full-system emulation.

    in_guest.py SCRIPT.py|TEST.exe...

A SCRIPT.py is one of tests/e2e; a TEST.exe (a path) runs through
scripts/wine-run with drive D: at its own folder, as CTest runs it on the
host. It takes what the scripts need from the environment CTest sets
(QM_EXE, QM_WINDOW_PROBE, QM_PLANTED, QM_ARTIFACTS), puts it with the test
code and scripts/ on the guest's share, boots the guest, runs each script or
exe there in turn, prints their output and brings their artefacts back to
QM_ARTIFACTS. It fails when any of them fails."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

from harness import SCRIPTS
from wizard import suite_dir

E2E = pathlib.Path(__file__).resolve().parent
# The guest runs code several times slower than the machine: every wait of
# the scripts is stretched by this much.
SLOWNESS = 4
JOB = """set -u
# An exe run straight from the share can read partly as zeros: run copies.
mkdir -p /tmp/qm && cp -r /share/in/. /tmp/qm/ && cd /tmp/qm || exit 1
export QM_SLOWNESS={slowness}
export QM_EXE=/tmp/qm/bin/QuillmereSetup.exe QM_WINDOW_PROBE=/tmp/qm/bin/qm_window_probe.exe
export QM_PLANTED=/tmp/qm/planted PYTHONDONTWRITEBYTECODE=1 PYTHONIOENCODING=utf-8
status=0
for step in {steps}; do
  echo "guest: $step after $(cut -d' ' -f1 /proc/uptime) s"
  out=/tmp/qm/artifacts/${{step%.*}}
  case $step in
    *.py) QM_ARTIFACTS=$out python3 -u tests/e2e/$step 2>&1 || status=1 ;;
    *) QM_DRIVE_D=$out/drive-d scripts/wine-run bin/$step 2>&1 || status=1 ;;
  esac
done
mkdir -p /share/out && cp -r /tmp/qm/artifacts /share/out/
exit $status
"""


def stage(share, steps):
    """The share's input: the test code, scripts/, the exes and DLLs, and
    the payload files to compare the installed ones with, where the scripts
    find them from their artefact folder (/tmp/qm/artifacts/<script>)."""
    root = share / "in"
    ignore = shutil.ignore_patterns("__pycache__", "*.pyc")
    shutil.copytree(SCRIPTS, root / "scripts", ignore=ignore)
    shutil.copytree(E2E, root / "tests" / "e2e", ignore=ignore)
    (root / "bin").mkdir()
    shutil.copy(os.environ["QM_EXE"], root / "bin" / "QuillmereSetup.exe")
    shutil.copy(os.environ["QM_WINDOW_PROBE"], root / "bin" / "qm_window_probe.exe")
    for exe in steps:
        if not exe.endswith(".py"):
            shutil.copy(exe, root / "bin")
    shutil.copytree(suite_dir(), root / "src" / "payload" / "suite")
    (root / "planted").mkdir()
    for dll in pathlib.Path(os.environ["QM_PLANTED"]).glob("*.dll"):
        shutil.copy(dll, root / "planted")
    names = [pathlib.Path(step).name for step in steps]
    (share / "job").write_text(JOB.format(slowness=SLOWNESS, steps=" ".join(names)))


def main(steps):
    started = time.monotonic()
    image = subprocess.run([str(SCRIPTS / "guest" / "build-image")], check=True,
                           capture_output=True, text=True).stdout.strip()
    print(f"[guest] image {image}, ready after {time.monotonic() - started:.0f} s", flush=True)
    artifacts = pathlib.Path(os.environ["QM_ARTIFACTS"]).resolve()
    shutil.rmtree(artifacts, ignore_errors=True)
    artifacts.mkdir(parents=True)
    with tempfile.TemporaryDirectory(prefix="qm-guest-") as folder:
        share = pathlib.Path(folder)
        stage(share, steps)
        booted = time.monotonic()
        code = subprocess.call([str(SCRIPTS / "guest" / "boot"), image, str(share), "3000"])
        print(f"[guest] ran for {time.monotonic() - booted:.0f} s, exit code {code}", flush=True)
        log = share / "job.log"
        if log.exists():
            sys.stdout.write(log.read_text(errors="replace"))
        for name in ("out/artifacts", "console.log"):
            if (share / name).is_dir():
                shutil.copytree(share / name, artifacts, dirs_exist_ok=True)
            elif (share / name).exists():
                shutil.copy(share / name, artifacts)
    return code


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]) if len(sys.argv) > 1 else "usage: in_guest.py SCRIPT.py|TEST.exe...")
