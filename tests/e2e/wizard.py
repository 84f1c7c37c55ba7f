"""The wizard as a user walks it, on top of the bed's harness: where its
units sit, the steps of a walk, its message boxes, and what it leaves on disk.

    with Installer("install") as wizard:
        window = wizard.open()
        wizard.next_page(window)
        wizard.request_install(window)
        wizard.wait_payload()

Places are window-relative (x, y), from the window definition. The window
probe (QM_WINDOW_PROBE, built from window_probe.cpp) does what X can't:
reads message box texts and the session's processes, holds a file open,
restores the minimized window.
"""

import contextlib
import hashlib
import os
import pathlib
import struct
import subprocess
import tempfile
import time

import x11
from harness import SCRIPTS, TITLE, Wizard

SUITE = [("corvalin.exe", 867_840), ("ferrowind.exe", 718_848), ("halvoren.exe", 660_992),
         ("sorbique.exe", 666_112), ("pellucor.dll", 257_024), ("sorbique.dll", 242_688),
         ("ferrowind.dll", 242_688), ("ostrivel.dll", 242_688)]
BOX_TITLE = "信息："
BROWSE_TITLE = "选择文件夹"      # the folder browser, as Wine titles it
REMINDER = "请仔细阅读《Quillmere用户守则》，并同意！"
CORVALIN_TITLE = "Quillmere Corvalin"

MAIN_BUTTON = (560, 296)       # 按钮EX1, 504,280 112x32: "下一步", then "安装"
AGREEMENT = (49, 171)          # 选择框EX1 at 0,0 64x40 in 分组框EX2 (17,151)
RULES_CAPTION = (132, 170)     # 标签EX3 at 55,11 240x16 in 分组框EX2
DESKTOP_OPTION = (40, 220)     # 选择框EX2, 17,200 223x40
START_MENU_OPTION = (40, 270)  # 选择框EX3, 17,250 223x40
FINISH_BUTTON = (308, 184)     # 按钮EX3, 184,144 248x80
BROWSE_BUTTON = (598, 130)     # 按钮EX2, 571,5 55x22 in 分组框EX1 (0,114) on the second page
CLOSE_BUTTON = (623, 12)       # the skin's close button, 610..636 x 1..22
MINIMIZE_BUTTON = (596, 12)    # the skin's minimize button, 583..609 x 1..22
NEUTRAL = (320, 245)           # no unit here on any page

# (x, y, width, height): strips where second-page units sit and nothing else
# of any page: the folder label and check boxes on the left, the browse
# button on the right.
SECOND_PAGE_STRIPS = [(0, 110, 100, 145), (520, 112, 110, 36)]
# Where the finish button shows, above the installing caption.
FINISH_STRIP = (190, 146, 236, 56)


def crop(image, rect):
    """ImageMagick's name for a rectangle of a screenshot."""
    x, y, width, height = rect
    return f"{image}[{width}x{height}+{x}+{y}]"


def suite_dir():
    """The build's own payload files, which the wizard carries."""
    build = pathlib.Path(os.environ["QM_ARTIFACTS"]).resolve().parents[1]
    return build / "src" / "payload" / "suite"


def payload_problems(folder, complete=True):
    """What is wrong with the payload files in folder: missing ones (when
    complete is asked for), and any that is not byte for byte the build's."""
    problems = []
    for name, size in SUITE:
        path = folder / name
        if not path.is_file():
            if complete:
                problems.append(f"{name} is missing")
            continue
        data = path.read_bytes()
        if len(data) != size:
            problems.append(f"{name} has {len(data)} bytes, not {size}")
        elif data != (suite_dir() / name).read_bytes():
            problems.append(f"{name} differs from the build's")
    return problems


def box_text(boxes):
    """The one message box's text (message_boxes), its lines joined."""
    (box,) = boxes
    return " ".join(text for kind, text in box if kind == "Static")


def link_target(path):
    """The target path and show command a .lnk file holds (its LinkInfo's
    local base path, in the ANSI code page 936)."""
    data = path.read_bytes()
    (flags,) = struct.unpack_from("<I", data, 0x14)
    (show,) = struct.unpack_from("<I", data, 0x3C)
    offset = 0x4C
    if flags & 0x1:  # HasLinkTargetIDList
        (size,) = struct.unpack_from("<H", data, offset)
        offset += 2 + size
    if not flags & 0x2:  # HasLinkInfo
        raise ValueError(f"{path} holds no link info")
    (base,) = struct.unpack_from("<I", data, offset + 16)
    start = offset + base
    return data[start:data.index(b"\0", start)].decode("gbk"), show


def walk_happy_path(test, wizard):
    """The whole wizard as a user goes through it, checked on the way (test
    is the unittest.TestCase): welcome page, "下一步", the agreement, "安装",
    the installing page, "立即体验"; exit code 0, the eight files byte for
    byte, both shortcuts pointing at corvalin.exe, and corvalin.exe's window."""
    window = wizard.open()
    wizard.next_page(window)
    wizard.request_install(window)
    wizard.wait_first_file()
    wizard.screenshot("installing", window)
    wizard.wait_payload()
    wizard.settle("finish-page", window)
    wizard.click(window, *FINISH_BUTTON)
    # corvalin.exe is a PE32: where 32-bit code is emulated it takes
    # minutes to start, and the shell's start waits for it.
    test.assertEqual(wizard.wait_exit(timeout=600), 0)

    test.assertEqual(payload_problems(wizard.install_dir), [])
    corvalin = wizard.install_folder + "\\" + SUITE[0][0]
    for link in (wizard.desktop_link, wizard.start_menu_link):
        test.assertEqual(link_target(link)[0], corvalin)
    test.assertIn("corvalin.exe", wizard.processes())
    wizard.wait_window_of_another(CORVALIN_TITLE, timeout=600)
    wizard.screenshot("corvalin")


def reference_pages(name, *rects):
    """The first page as the opening leaves it and the second page as one
    press of "下一步" then gives it: their screenshots, and the pixels of the
    given window rectangles on the second page."""
    with Installer(name) as wizard:
        window = wizard.open()
        page = wizard.next_page(window)
        grabs = [wizard.grab(window, rect) for rect in rects]
        wizard.key(window, "Escape")
        if wizard.wait_exit() != 0:
            raise AssertionError("the reference run did not end with 0")
    return wizard.first_page, page, grabs


class Installer(Wizard):
    """One run of the wizard, driven as a user does."""

    _requested = 0.0  # when the install was last asked for (time.time())

    @property
    def display(self):
        return self._env["DISPLAY"]

    @property
    def install_folder(self):
        """The default folder: "(x86)" on 64-bit Windows, which the 64-bit
        prefix is for both builds (a PE32 there runs under WOW64)."""
        windows64 = self.arch == "x86_64" or self.winearch != "win32"
        return r"D:\Program Files (x86)\Quillmere" if windows64 else r"D:\Program Files\Quillmere"

    @property
    def install_dir(self):
        return self.path_on_d(self.install_folder)

    @property
    def desktop_link(self):
        return self.desktop / "Quillmere.lnk"

    @property
    def start_menu_link(self):
        return self.start_menu_programs / "Quillmere" / "Quillmere.lnk"

    def _deadline(self, timeout):
        return time.monotonic() + timeout * self.slowness

    # --- the walk

    def open(self):
        """Starts the wizard; its window once it has opened and settled, with
        a screenshot of that first page in first_page."""
        self.start()
        window = self.wait_window()
        self.first_page = self.settle("first-page", window)
        # The X window may have been made anew when the fade ended, and be
        # between the two for a moment.
        return self.wait_window()

    def next_page(self, window):
        """Presses "下一步" and waits for the second page to settle."""
        self.click(window, *MAIN_BUTTON)
        self.move(window, *NEUTRAL)
        return self.settle("second-page", window)

    def request_install(self, window, desktop=True, start_menu=True):
        """Ticks the agreement, sets the options, presses "安装"."""
        self.click(window, *AGREEMENT)
        if not desktop:
            self.click(window, *DESKTOP_OPTION)
        if not start_menu:
            self.click(window, *START_MENU_OPTION)
        self._requested = time.time()
        self.click(window, *MAIN_BUTTON)
        self.move(window, *NEUTRAL)

    def _written(self, name, size=None):
        """Whether the file was written since the install request (files of
        an earlier install don't count), at its full size if given."""
        path = self.install_dir / name
        try:
            stat = path.stat()
        except FileNotFoundError:
            return False
        return stat.st_mtime >= self._requested and (size is None or stat.st_size == size)

    def wait_first_file(self, timeout=60, unless_box=False):
        """Waits until the install has begun writing: corvalin.exe is there.
        With unless_box, a message box coming up instead ends the wait too;
        gives whether the file came."""
        deadline = self._deadline(timeout)
        while not self._written(SUITE[0][0]):
            if unless_box and self.windows_named(BOX_TITLE):
                return False
            if time.monotonic() > deadline:
                raise AssertionError(f"no {SUITE[0][0]} within {timeout * self.slowness} s")
            self.check_running(SUITE[0][0])
            time.sleep(0.02)
        return True

    def wait_payload(self, timeout=60):
        """Waits until all eight files are there at their full sizes."""
        deadline = self._deadline(timeout)
        while time.monotonic() < deadline:
            if all(self._written(name, size) for name, size in SUITE):
                return
            self.check_running("the payload")
            time.sleep(0.1)
        raise AssertionError(f"the payload was not complete within {timeout * self.slowness} s: "
                             f"{payload_problems(self.install_dir)}")

    def settle(self, name, window, calm=1.0, timeout=60):
        """Waits until the window has not changed for calm seconds (the
        installing page's dots change every 400 ms) and keeps a screenshot."""
        deadline = self._deadline(timeout)
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            digest = hashlib.sha1(self.grab(window)).digest()
            if digest != last:
                last, since = digest, time.monotonic()
            elif time.monotonic() - since >= calm:
                return self.screenshot(name, window)
            time.sleep(0.05)
        raise AssertionError(f"the window kept changing for {timeout * self.slowness} s")

    # --- what X shows

    def grab(self, window, rect=None):
        x, y, width, height = rect or (0, 0, window.width, window.height)
        return x11.grab(self.display, window.x + x, window.y + y, width, height)

    def pointer(self, unlike=None, timeout=10):
        """The pointer's image once it has stayed the same for half a second,
        or, given unlike, once it differs from that image."""
        deadline = self._deadline(timeout)
        image, since = x11.pointer_image(self.display), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = x11.pointer_image(self.display)
            if unlike is not None and now != unlike:
                return now
            if now != image:
                image, since = now, time.monotonic()
            elif unlike is None and time.monotonic() - since >= 0.5:
                return image
        return image

    def close_from_outside(self):
        """Asks the wizard's window to close, as a window manager would."""
        for window_id in self.windows_named(TITLE):
            x11.request_close(self.display, window_id)

    def restore(self):
        """Restores the minimized wizard as its window menu or a taskbar
        does; X has no way to without a window manager."""
        self._probe_output("restore", TITLE)

    def xdotool(self, *args):
        """Runs one xdotool command line (commands chain: a click right
        after a move, with no process start between)."""
        return self._xdotool(*args)

    def wait_window_of_another(self, title, timeout):
        """The id of a shown window with this title, of any program."""
        deadline = self._deadline(timeout)
        while time.monotonic() < deadline:
            found = self.windows_named(title)
            if found:
                return found[0]
            time.sleep(0.5)
        raise AssertionError(f"no window '{title}' within {timeout * self.slowness} s")

    def wait_gone(self, title, timeout=30):
        """Waits until no shown window has this title."""
        deadline = self._deadline(timeout)
        while self.windows_named(title):
            if time.monotonic() > deadline:
                raise AssertionError(f"the window '{title}' stayed up")
            time.sleep(0.05)

    def windows_named(self, title, visible=True):
        only = ["--onlyvisible"] if visible else []
        found = self._xdotool("search", *only, "--name", f"^{title}$", check=False)
        return [int(w) for w in found.split()]

    # --- what only Windows can tell: the probe

    def _probe(self, args, stdin=None, stdout=None, stderr=None):
        probe = os.environ.get("QM_WINDOW_PROBE")
        if not probe:
            raise RuntimeError("QM_WINDOW_PROBE is not set: it names the window_probe exe "
                               "built from tests/e2e/window_probe.cpp")
        env = dict(self._env)
        env.pop("QM_DRIVE_D", None)  # leave drive D: as the test has it
        return subprocess.Popen([str(SCRIPTS / "wine-run"), probe, *args], env=env, text=True,
                                encoding="utf-8", stdin=stdin, stdout=stdout, stderr=stderr)

    def _probe_output(self, *args):
        # Files, not pipes: Wine's helper processes, started with the probe
        # when no program of the session runs, inherit its output and
        # outlive it.
        with tempfile.TemporaryFile("w+", encoding="utf-8") as out, \
                tempfile.TemporaryFile("w+", encoding="utf-8") as err:
            probe = self._probe(args, stdout=out, stderr=err)
            code = probe.wait(timeout=60 * self.slowness)
            out.seek(0)
            err.seek(0)
            if code not in (0, 1):
                raise RuntimeError(f"window_probe {' '.join(args)} ended with {code}: {err.read()}")
            return out.read()

    def message_boxes(self):
        """Every shown window titled "信息：", as the list of what its
        children show: (class, text), "<icon>" for an icon."""
        out = self._probe_output("texts", BOX_TITLE)
        boxes = []
        for line in out.splitlines():
            head, _, text = line.partition("\t")
            if head == "window":
                boxes.append([])
            elif head.startswith("child ") and boxes:
                _, kind, shown, *icon = head.split(" ")
                if shown == "shown" and (text or icon):
                    boxes[-1].append((kind, "<icon>" if icon else text))
        return boxes

    def wait_message_box(self, timeout=60):
        """The message boxes (message_boxes) once one is up."""
        deadline = self._deadline(timeout)
        while time.monotonic() < deadline:
            if self.windows_named(BOX_TITLE):
                boxes = self.message_boxes()
                if boxes:
                    return boxes
            self.check_running("a message box")
            time.sleep(0.1)
        raise AssertionError(f"no message box within {timeout * self.slowness} s")

    def dismiss_message_box(self, timeout=30):
        """Presses Enter in the message box and waits for it to go."""
        (box,) = self.windows_named(BOX_TITLE)
        self._xdotool("windowfocus", "--sync", str(box))
        self._xdotool("key", "Return")
        self.wait_gone(BOX_TITLE, timeout)

    def processes(self):
        """The exe names of the session's processes, in lower case."""
        return [path.rpartition("\\")[2].lower() for path in self.process_paths()]

    def process_paths(self):
        """The session's processes: each exe's full Windows path where Wine
        tells it, else its name."""
        return [line.strip() for line in self._probe_output("processes").splitlines() if line.strip()]

    @contextlib.contextmanager
    def file_held(self, path):
        """Keeps a D: file open without sharing, in a process of the session."""
        # The answer is read line by line, so a pipe is fine here.
        probe = self._probe(("hold", path), stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            answer = probe.stdout.readline().strip()
            if answer != "held":
                raise RuntimeError(f"the probe could not hold {path}: {answer}")
            yield
        finally:
            probe.stdin.close()
            probe.wait(timeout=60 * self.slowness)

    # --- the session

    def end_session(self):
        """Ends the Wine session as a log-off does (wineboot --end-session)."""
        command = (f'source "{SCRIPTS}/wine-env.sh" && '
                   '"$(qm_wine_loader)" wineboot --end-session')
        subprocess.run(["bash", "-c", command], env=self._env, check=True,
                       timeout=120 * self.slowness)

    def unmap_drive_d(self):
        """Takes drive D: away from the prefix, as on a machine without one."""
        (self.prefix / "dosdevices" / "d:").unlink()
