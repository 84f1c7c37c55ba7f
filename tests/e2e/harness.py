"""Drives the wizard end to end: the real exe under Wine, in an Xvfb of its
own, with real X input (xdotool), screenshots (ImageMagick) and the files it
writes under drive D:.

    with Wizard("opens") as wizard:
        wizard.start()
        window = wizard.wait_window()
        wizard.screenshot("first", window)
        wizard.key(window, "Escape")
        assert wizard.wait_exit() == 0

CTest sets the environment (tests/CMakeLists.txt):
  QM_EXE        the wizard exe under test
  QM_ARTIFACTS  this test's artefact folder; each Wizard gets <name>/ in it,
                with its screenshots (NN-name.png) and its drive D: (drive-d/)
  QM_WINE_DIR   the Wine state shared with scripts/wine-run

The Wine prefix is shared: tests that use it must not run at the same time
(CTest's RESOURCE_LOCK wine).
"""

import os
import pathlib
import pwd
import select
import shutil
import signal
import struct
import subprocess
import time

TITLE = "Quillmere安装向导"
SCRIPTS = pathlib.Path(__file__).resolve().parents[2] / "scripts"
SCREEN = (1280, 800)


def exe_arch(path):
    """'i686' for a PE32 exe, 'x86_64' for a PE32+ one."""
    with open(path, "rb") as f:
        head = f.read(4096)
    (pe,) = struct.unpack_from("<I", head, 0x3C)
    (machine,) = struct.unpack_from("<H", head, pe + 4)
    return {0x14C: "i686", 0x8664: "x86_64"}[machine]


def differing_pixels(a, b):
    """How many pixels two same-sized images differ in."""
    done = subprocess.run(["compare", "-metric", "AE", str(a), str(b), "null:"],
                          capture_output=True, text=True)
    if done.returncode > 1:
        raise RuntimeError(f"compare failed: {done.stderr.strip()}")
    return int(float(done.stderr.split()[0]))


class Window:
    """A window of the wizard; x and y on the screen, in pixels. Its X id
    can change while it lives (Wine makes a new X window when the wizard
    leaves layered mode); input looks it up again by its title."""

    def __init__(self, wid, x, y, width, height, title):
        self.id, self.x, self.y, self.width, self.height = wid, x, y, width, height
        self.title = title

    def __repr__(self):
        return f"Window({self.id}, {self.width}x{self.height}+{self.x}+{self.y})"


class Wizard:
    """One run of the wizard exe, from a fresh drive D: to its exit."""

    def __init__(self, name, exe=None, winearch=None):
        self.name = name
        self.exe = pathlib.Path(exe or os.environ["QM_EXE"]).resolve()
        self.winearch = winearch
        self.arch = exe_arch(self.exe)
        # Every wait is an upper bound, stretched where the whole machine is
        # emulated (the test guest sets QM_SLOWNESS).
        self.slowness = float(os.environ.get("QM_SLOWNESS", "1"))
        root = pathlib.Path(os.environ.get("QM_ARTIFACTS", "e2e-artifacts"))
        self.dir = root.resolve() / name
        self.drive_d = self.dir / "drive-d"
        self.process = None
        self._xvfb = None
        self._shots = 0
        self._env = dict(os.environ)
        build = pathlib.Path(self._env.get("QM_BUILD_DIR") or SCRIPTS.parent / "build")
        self._env.setdefault("QM_WINE_DIR", str(build / "wine"))
        if winearch:
            self._env["WINEARCH"] = winearch
        else:
            self._env.pop("WINEARCH", None)

    # --- set-up and tear-down

    def __enter__(self):
        shutil.rmtree(self.dir, ignore_errors=True)
        self.drive_d.mkdir(parents=True)
        self._env["QM_DRIVE_D"] = str(self.drive_d)
        for leftover in (self.desktop / "Quillmere.lnk", self.start_menu_programs / "Quillmere"):
            if leftover.is_dir():
                shutil.rmtree(leftover)
            elif leftover.exists():
                leftover.unlink()
        self._start_xvfb()
        how = "PE32+ under wine64" if self.arch == "x86_64" else "PE32 under wine"
        print(f"[{self.name}] testing {self.exe.name}: {self.arch} build, {how}; "
              f"artefacts in {self.dir}", flush=True)
        return self

    def __exit__(self, failure, *_):
        if failure is not None:
            try:
                self.screenshot("at-failure")
            except subprocess.CalledProcessError:
                pass  # the X server is gone; the failure itself tells more
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        self._end_wine()
        if self._xvfb:
            self._xvfb.terminate()
            self._xvfb.wait()
        return False

    def _start_xvfb(self):
        read, write = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
             "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        ready, _, _ = select.select([read], [], [], 30)
        number = os.read(read, 64).decode().strip() if ready else ""
        os.close(read)
        if not number:
            self._xvfb.kill()
            raise RuntimeError("Xvfb did not start")
        self._env["DISPLAY"] = f":{number}"

    def _end_wine(self):
        # The program has ended or was killed: let the prefix's wineserver
        # and its helper processes go before the X server does.
        wine = f'source "{SCRIPTS}/wine-env.sh" && timeout 30 wineserver -w || wineserver -k'
        subprocess.run(["bash", "-c", wine], env=self._env)

    # --- the program

    def start(self):
        """Starts the exe through scripts/wine-run."""
        self.process = subprocess.Popen([str(SCRIPTS / "wine-run"), str(self.exe)],
                                        env=self._env, start_new_session=True)
        self._started = time.monotonic()

    def wait_exit(self, timeout=30):
        """The exit code, once the program has ended."""
        try:
            return self.process.wait(timeout * self.slowness)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout * self.slowness} s")

    def check_running(self, waiting_for):
        """Fails at once when the program has ended (a crash too: the prefix
        lets no debugger hold it) while a wait for something of it goes on."""
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with {self.process.returncode} "
                                 f"while waiting for {waiting_for}")

    def ended_within(self, seconds):
        """Whether the program ends within seconds (real ones)."""
        try:
            self.process.wait(seconds)
            return True
        except subprocess.TimeoutExpired:
            return False

    def wait_window(self, title=TITLE, timeout=None):
        """The visible window with this title, once it is there."""
        limit = (timeout or 60) * self.slowness
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            found = self._xdotool("search", "--onlyvisible", "--name", f"^{title}$", check=False)
            if found:
                window = self.geometry(int(found.split()[0]), title)
                print(f"[{self.name}] window {window} after "
                      f"{time.monotonic() - self._started:.1f} s", flush=True)
                return window
            self.check_running(f"its window '{title}'")
            time.sleep(0.05)
        raise AssertionError(f"no window '{title}' within {limit} s")

    def geometry(self, wid, title=TITLE):
        fields = dict(line.split("=", 1) for line in
                      self._xdotool("getwindowgeometry", "--shell", str(wid)).splitlines())
        return Window(wid, int(fields["X"]), int(fields["Y"]),
                      int(fields["WIDTH"]), int(fields["HEIGHT"]), title)

    def window_name(self, window):
        return self._xdotool("getwindowname", str(window.id))

    def screen_size(self):
        width, height = self._xdotool("getdisplaygeometry").split()
        return int(width), int(height)

    # --- input

    def key(self, window, *keys):
        """Presses keys (xdotool names: Escape, Return, ctrl+v) in window."""
        self.focus(window)
        self._xdotool("key", *keys)

    def focus(self, window):
        """Gives window the keyboard focus. No window manager gives it here;
        the keys go where it is."""
        deadline = time.monotonic() + 30 * self.slowness
        while time.monotonic() < deadline:
            found = self._xdotool("search", "--onlyvisible", "--name", f"^{window.title}$",
                                  check=False)
            for wid in found.split():
                focus = subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=self._env,
                                       capture_output=True, timeout=30 * self.slowness)
                if focus.returncode == 0:
                    window.id = int(wid)
                    return
            self.check_running(f"the focus of '{window.title}'")
            time.sleep(0.1)
        raise AssertionError(f"the window '{window.title}' could not be given the focus")

    def move(self, window, x, y):
        """Moves the pointer to (x, y) inside window."""
        self._xdotool("mousemove", "--sync", str(window.x + x), str(window.y + y))

    def click(self, window, x, y, button=1):
        """Clicks at (x, y) inside window."""
        self.move(window, x, y)
        self._xdotool("click", str(button))

    def set_clipboard(self, text):
        # xclip stays in the background serving the text until the X server ends.
        subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(),
                       env=self._env, check=True)

    def clipboard(self):
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self._env,
                              capture_output=True, check=True).stdout.decode()

    # --- what it shows and writes

    def screenshot(self, name, window=None):
        """Saves the screen, or window's part of it, as NN-name.png."""
        self._shots += 1
        path = self.dir / f"{self._shots:02d}-{name}.png"
        self._capture(path, window)
        return path

    def wait_still(self, name, window, timeout=30):
        """Screenshots window until two in a row are the same and keeps that
        one as NN-name.png."""
        deadline = time.monotonic() + timeout * self.slowness
        last, shot = self.dir / "last.png", self.dir / "shot.png"
        self._capture(last, window)
        while time.monotonic() < deadline:
            time.sleep(0.3)
            self._capture(shot, window)
            if differing_pixels(last, shot) == 0:
                last.unlink()
                self._shots += 1
                return shot.rename(self.dir / f"{self._shots:02d}-{name}.png")
            shot.replace(last)
        raise AssertionError(f"the window kept changing for {timeout * self.slowness} s")

    def _capture(self, path, window):
        crop = [] if window is None else \
            ["-crop", f"{window.width}x{window.height}+{window.x}+{window.y}", "+repage"]
        subprocess.run(["import", "-window", "root", *crop, str(path)], env=self._env, check=True)

    def path_on_d(self, windows_path):
        """The folder or file behind a D:\\ path."""
        drive, _, rest = windows_path.partition("\\")
        if drive.upper() != "D:":
            raise ValueError(f"{windows_path} is not on drive D:")
        return self.drive_d.joinpath(*[p for p in rest.split("\\") if p])

    @property
    def prefix(self):
        wine_dir = pathlib.Path(self._env["QM_WINE_DIR"])
        return wine_dir / ("prefix-win32" if self.winearch == "win32" else "prefix")

    @property
    def desktop(self):
        return self._profile / "Desktop"

    @property
    def start_menu_programs(self):
        return self._profile / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu" / "Programs"

    @property
    def _profile(self):
        return self.prefix / "drive_c" / "users" / pwd.getpwuid(os.getuid()).pw_name

    def _xdotool(self, *args, check=True):
        # Bounded: windowfocus --sync would wait forever for a window that
        # never takes the focus.
        done = subprocess.run(["xdotool", *args], env=self._env, capture_output=True, text=True,
                              timeout=30 * self.slowness)
        if check and done.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(args)}: {done.stderr.strip()}")
        return done.stdout.strip()
