"""What xdotool and import can't do, straight through Xlib: read the
pointer's current image (XFixes), ask a window to close the way a window
manager does (WM_DELETE_WINDOW), and grab screen pixels fast enough to follow
a fade."""

import ctypes
import ctypes.util

_xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")

_CLIENT_MESSAGE = 33
_CURRENT_TIME = 0
_Z_PIXMAP = 2
_ALL_PLANES = 0xFFFFFFFF


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong),
                ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


class _Image(ctypes.Structure):
    # The leading fields of XImage, up to what is read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


_xlib.XOpenDisplay.restype = ctypes.c_void_p
_xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
_xlib.XInternAtom.restype = ctypes.c_ulong
_xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(_Event)]
_xlib.XFree.argtypes = [ctypes.c_void_p]
_xlib.XDefaultRootWindow.restype = ctypes.c_ulong
_xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_xlib.XGetImage.restype = ctypes.POINTER(_Image)
_xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
_xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]

# Xlib's own handler ends the process on any error, such as a window gone
# between finding and using it: note the error instead.
_errors = []
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


@_ERROR_HANDLER
def _note_error(_display, _event):
    _errors.append("X error")
    return 0


_xlib.XSetErrorHandler(_note_error)


class _Display:
    def __init__(self, name):
        self.name = name

    def __enter__(self):
        self.handle = _xlib.XOpenDisplay(self.name.encode())
        if not self.handle:
            raise RuntimeError(f"cannot open X display {self.name}")
        return self.handle

    def __exit__(self, *_):
        _xlib.XCloseDisplay(self.handle)


def pointer_image(display):
    """The pointer's current look: (width, height, hot spot x, hot spot y,
    ARGB pixels), comparable between calls."""
    with _Display(display) as handle:
        image = _xfixes.XFixesGetCursorImage(handle)
        if not image:
            raise RuntimeError("XFixesGetCursorImage failed")
        try:
            c = image.contents
            pixels = tuple(c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height))
            return (c.width, c.height, c.xhot, c.yhot, pixels)
        finally:
            _xlib.XFree(image)


def request_close(display, window_id):
    """Sends the window WM_DELETE_WINDOW, as a window manager's close does."""
    with _Display(display) as handle:
        event = _Event()
        message = event.xclient
        message.type = _CLIENT_MESSAGE
        message.window = window_id
        message.message_type = _xlib.XInternAtom(handle, b"WM_PROTOCOLS", False)
        message.format = 32
        message.data[0] = _xlib.XInternAtom(handle, b"WM_DELETE_WINDOW", False)
        message.data[1] = _CURRENT_TIME
        _errors.clear()
        sent = _xlib.XSendEvent(handle, window_id, False, 0, ctypes.byref(event))
        _xlib.XSync(handle, False)
        if not sent or _errors:
            raise RuntimeError(f"no close request reached window {window_id}")


def grab(display, x, y, width, height):
    """The raw pixels of a screen rectangle (32 bits each, B G R x); quick
    enough to follow an animation step by step."""
    with _Display(display) as handle:
        image = _xlib.XGetImage(handle, _xlib.XDefaultRootWindow(handle), x, y, width, height,
                                _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage failed")
        try:
            i = image.contents
            return ctypes.string_at(i.data, i.bytes_per_line * i.height)
        finally:
            _xlib.XFree(image.contents.data)
            _xlib.XFree(image)


def brightness(pixels):
    """Mean of the colour channels of grabbed pixels, 0..255."""
    return (sum(pixels) - sum(pixels[3::4])) / (len(pixels) / 4 * 3)
