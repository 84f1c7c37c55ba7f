"""Soak run of the wizard under Wine: the full happy path many times, then
closes at random moments of random runs, each run bounded in time.

    soak.py [--happy N] [--closes M] [--seed S] [--run-limit SECONDS]

Every happy run must end with exit code 0, the eight files complete, both
shortcuts pointing at corvalin.exe and corvalin.exe started. Every close
must end with exit code 0, leave each payload file it wrote complete (fewer
files, never a cut-short one), no unreadable shortcut, and, closed before
"立即体验" was pressed, no corvalin.exe. Ends with a line "N passed, N
failed"; the exit code is 1 when any run failed.

Needs the e2e tests' environment (QM_EXE, QM_ARTIFACTS, QM_WINDOW_PROBE,
QM_WINE_DIR); a failed run keeps its screenshots under QM_ARTIFACTS.
"""

import argparse
import random
import signal
import subprocess
import sys
import time
import traceback

import x11

from harness import SCRIPTS, TITLE
from wizard import (CLOSE_BUTTON, FINISH_BUTTON, MAIN_BUTTON, SUITE, Installer,
                    link_target, payload_problems)

WAYS = ("close button", "Esc", "Alt+F4", "outside close", "session end")
MOMENTS = ("opening", "first page", "page change", "second page", "installing", "finish page",
           "finish fade")


class RunTooLong(Exception):
    pass


def on_alarm(*_):
    raise RunTooLong("the run went past its time limit")


def end_wine_session(wizard):
    """Ends what is left of the run's Wine session (a corvalin.exe still
    starting), so the next run doesn't wait for it."""
    command = f'source "{SCRIPTS}/wine-env.sh" && wineserver -k'
    subprocess.run(["bash", "-c", command], env=wizard._env, check=False)


def check_leftovers(wizard, corvalin_allowed):
    problems = payload_problems(wizard.install_dir, complete=False)
    corvalin = wizard.install_folder + "\\" + SUITE[0][0]
    for link in (wizard.desktop_link, wizard.start_menu_link):
        if link.exists() and link_target(link)[0] != corvalin:
            problems.append(f"{link.name} points to {link_target(link)[0]}")
    if not corvalin_allowed and "corvalin.exe" in wizard.processes():
        problems.append("corvalin.exe was started")
    assert not problems, problems


def happy_run(wizard, rng):
    window = wizard.open()
    wizard.next_page(window)
    wizard.request_install(window)
    wizard.wait_payload()
    wizard.settle("finish-page", window)
    wizard.click(window, *FINISH_BUTTON)
    code = wizard.wait_exit(timeout=600)
    assert code == 0, f"exit code {code}"
    assert payload_problems(wizard.install_dir) == [], payload_problems(wizard.install_dir)
    corvalin = wizard.install_folder + "\\" + SUITE[0][0]
    for link in (wizard.desktop_link, wizard.start_menu_link):
        assert link_target(link)[0] == corvalin, f"{link} points elsewhere"
    assert "corvalin.exe" in wizard.processes(), "corvalin.exe was not started"
    end_wine_session(wizard)
    return "happy path"


def close(wizard, way):
    """Closes the wizard's window as it is now: Wine makes a new X window
    when the window goes in or out of layered mode. False when there is no
    window left to close."""
    if way == "session end":
        wizard.end_session()
        return True
    found = wizard.windows_named(TITLE)
    if not found:
        return False
    try:
        if way == "outside close":
            x11.request_close(wizard.display, found[0])
        elif way == "close button":
            wizard.click(wizard.geometry(found[0]), *CLOSE_BUTTON)
        else:
            wizard.key(wizard.geometry(found[0]), "Escape" if way == "Esc" else "alt+F4")
    except RuntimeError:
        if wizard.windows_named(TITLE):
            raise
        return False  # gone while being closed
    return True


def close_run(wizard, rng):
    moment, way = rng.choice(MOMENTS), rng.choice(WAYS)
    delay = rng.uniform(0, 1.5)
    print(f"  close at {moment} by {way}, {delay:.2f} s in", flush=True)
    if moment == "opening":
        # Into the opening fade: the window shows as soon as the fade begins.
        wizard.start()
        wizard.wait_window()
        time.sleep(delay / 3)
        closed = close(wizard, way)
    else:
        window = wizard.open()
        if moment in ("page change", "second page", "installing", "finish page", "finish fade"):
            if moment == "page change":
                wizard.click(window, *MAIN_BUTTON)
                time.sleep(delay)
            else:
                wizard.next_page(window)
        if moment in ("installing", "finish page", "finish fade"):
            wizard.request_install(window, rng.random() < 0.5, rng.random() < 0.5)
            if moment == "installing":
                time.sleep(delay * 2)
            else:
                wizard.wait_payload()
                wizard.settle("finish-page", window)
        if moment == "finish fade":
            wizard.click(window, *FINISH_BUTTON)
            time.sleep(delay / 3)
        closed = close(wizard, way)
    # Only the finish fade ends the window by itself.
    assert closed or moment == "finish fade", "no window to close"
    code = wizard.wait_exit(timeout=600 if moment == "finish fade" else 60)
    assert code == 0, f"exit code {code}"
    check_leftovers(wizard, corvalin_allowed=moment == "finish fade")
    end_wine_session(wizard)
    return f"close at {moment} by {way}, {delay:.2f} s in" + ("" if closed else ", window gone")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--happy", type=int, default=20, help="happy-path runs (20)")
    parser.add_argument("--closes", type=int, default=50, help="runs closed at random (50)")
    parser.add_argument("--seed", type=int, default=int(time.time()), help="random seed")
    parser.add_argument("--run-limit", type=int, default=900,
                        help="seconds one run may take at most (900)")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    print(f"soak: {args.happy} happy runs, {args.closes} closes, seed {args.seed}", flush=True)
    signal.signal(signal.SIGALRM, on_alarm)
    runs = [("happy", happy_run)] * args.happy + [("close", close_run)] * args.closes
    passed = failed = 0
    started = time.monotonic()
    for number, (kind, run) in enumerate(runs, 1):
        name = f"soak-{number:03d}-{kind}"
        begun = time.monotonic()
        signal.alarm(args.run_limit)
        try:
            with Installer(name) as wizard:
                what = run(wizard, rng)
            passed += 1
            print(f"{name}: ok ({what}) in {time.monotonic() - begun:.1f} s", flush=True)
        except Exception:  # a failed run is reported and the soak goes on
            failed += 1
            print(f"{name}: FAILED after {time.monotonic() - begun:.1f} s\n"
                  f"{traceback.format_exc()}", flush=True)
        finally:
            signal.alarm(0)
    print(f"soak: {time.monotonic() - started:.0f} s in all")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
