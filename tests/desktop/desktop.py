"""Drives the real vorn-scheduler on its own X server.

A Desktop starts Xvfb on a free display and openbox on it; a Program is one run of
vorn-scheduler on that display with its own home and settings folders. Input is sent as real X
events (xdotool's words, sent over one kept connection to the server by x_input), each step once
the programs have read the one before; windows, their titles and places and the pointer are
looked up over that connection; pictures are taken with ImageMagick's import, and a window's
looks while waiting for it to be drawn are read through shared memory. Every wait is on a
condition with a generous deadline, so a loaded machine only makes a test slower.
"""

import ctypes
import hashlib
import os
import pwd
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

from x_input import InputError, XInput

BIN_DIR = os.environ.get("VORN_BIN_DIR", "")
SOURCE_DIR = os.environ.get("VORN_SOURCE_DIR", "")
PICTURE_DIR = os.environ.get("VORN_PICTURE_DIR", "")

# Waits are generous: two cores running the whole suite, a web engine starting.
WAIT = float(os.environ.get("VORN_DESKTOP_WAIT", "60"))

SCREEN = (1280, 1024)
# After a step of input, the least pause before the next, and the longest wait for the programs
# to have read it: on two busy cores a program can take many seconds over a step, and input sent
# before it has read the step lands at once with it (keys meant for an editor the step opens
# reach the row instead).
STEP_PAUSE = 0.03
IDLE_WAIT = 20.0


class DesktopError(AssertionError):
    pass


def wait_until(condition, what, timeout=WAIT, interval=0.1):
    """Calls condition until it gives something true; fails naming what was awaited."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise DesktopError("timed out waiting for " + what)
        time.sleep(interval)


def sample(name):
    return os.path.join(SOURCE_DIR, "samples", name)


def shared_document(name):
    """A document of the shared fixtures, which sit beside the source tree, or beside its parent
    folder for a worktree."""
    return next(p for p in (os.path.join(SOURCE_DIR, *up, "shared", "fixtures", "documents", name)
                            for up in (("..",), ("..", ".."))) if os.path.exists(p))


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def file_stamp(path):
    """What changes when a file is written or replaced; None when there is no file."""
    try:
        st = os.stat(path)
    except FileNotFoundError:
        return None
    return st.st_ino, st.st_mtime_ns, st.st_size


def wait_written(path, before=None):
    """Waits until the file differs from the stamp taken before and reads as a whole XML document."""
    import xml.etree.ElementTree as ET

    def complete():
        if file_stamp(path) in (None, before):
            return False
        try:
            ET.fromstring(read_bytes(path))
            return True
        except ET.ParseError:
            return False
    wait_until(complete, "%s to be written" % os.path.basename(path))


class XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage, up to the length of its rows."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class ShmSegment(ctypes.Structure):
    _fields_ = [("shmseg", ctypes.c_ulong), ("shmid", ctypes.c_int), ("shmaddr", ctypes.c_void_p),
                ("readOnly", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XTextProperty(ctypes.Structure):
    _fields_ = [("value", ctypes.c_void_p), ("encoding", ctypes.c_ulong), ("format", ctypes.c_int),
                ("nitems", ctypes.c_ulong)]


class XDisplay:
    """One connection to the X server, kept open, through which a journey looks at windows and at
    the pointer. A look is a request or two, where a program run for it (xdotool, xwininfo, xprop)
    costs a process start, many times the processor time of the look itself, and a wait looks ten
    times a second. The answers are the programs': the same windows in the same order, the same
    names, places and sizes."""

    IS_VIEWABLE = 2
    ANY_PROPERTY_TYPE = 0

    def __init__(self, display):
        c = ctypes
        x = c.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = c.c_void_p
        x.XOpenDisplay.argtypes = [c.c_char_p]
        x.XCloseDisplay.argtypes = [c.c_void_p]
        x.XSync.argtypes = [c.c_void_p, c.c_int]
        x.XFree.argtypes = [c.c_void_p]
        x.XDefaultRootWindow.restype = c.c_ulong
        x.XDefaultRootWindow.argtypes = [c.c_void_p]
        x.XDefaultVisual.restype = c.c_void_p
        x.XDefaultVisual.argtypes = [c.c_void_p, c.c_int]
        x.XDefaultDepth.argtypes = [c.c_void_p, c.c_int]
        x.XGetGeometry.argtypes = [c.c_void_p, c.c_ulong, c.POINTER(c.c_ulong)] + \
            [c.POINTER(c.c_int)] * 2 + [c.POINTER(c.c_uint)] * 4
        x.XDestroyImage.argtypes = [c.POINTER(XImage)]
        x.XInternAtom.restype = c.c_ulong
        x.XInternAtom.argtypes = [c.c_void_p, c.c_char_p, c.c_int]
        x.XQueryTree.argtypes = [c.c_void_p, c.c_ulong, c.POINTER(c.c_ulong), c.POINTER(c.c_ulong),
                                 c.POINTER(c.POINTER(c.c_ulong)), c.POINTER(c.c_uint)]
        x.XGetWindowAttributes.argtypes = [c.c_void_p, c.c_ulong, c.POINTER(XWindowAttributes)]
        x.XGetWindowProperty.argtypes = [c.c_void_p, c.c_ulong, c.c_ulong, c.c_long, c.c_long, c.c_int,
                                         c.c_ulong, c.POINTER(c.c_ulong), c.POINTER(c.c_int),
                                         c.POINTER(c.c_ulong), c.POINTER(c.c_ulong), c.POINTER(c.c_void_p)]
        x.XGetWMName.argtypes = [c.c_void_p, c.c_ulong, c.POINTER(XTextProperty)]
        x.Xutf8TextPropertyToTextList.argtypes = [c.c_void_p, c.POINTER(XTextProperty),
                                                  c.POINTER(c.POINTER(c.c_char_p)), c.POINTER(c.c_int)]
        x.XFreeStringList.argtypes = [c.POINTER(c.c_char_p)]
        x.XTranslateCoordinates.argtypes = [c.c_void_p, c.c_ulong, c.c_ulong, c.c_int, c.c_int,
                                            c.POINTER(c.c_int), c.POINTER(c.c_int), c.POINTER(c.c_ulong)]
        x.XGetSelectionOwner.restype = c.c_ulong
        x.XGetSelectionOwner.argtypes = [c.c_void_p, c.c_ulong]
        x.XQueryPointer.argtypes = [c.c_void_p, c.c_ulong, c.POINTER(c.c_ulong), c.POINTER(c.c_ulong)] + \
            [c.POINTER(c.c_int)] * 4 + [c.POINTER(c.c_uint)]
        self.x = x
        # A window that goes away between two looks is an error the caller hears of, not an
        # end of the test program (Xlib's own handler exits).
        self.errors = 0

        def on_error(_display, _event):
            self.errors += 1
            return 0
        self.handler = c.CFUNCTYPE(c.c_int, c.c_void_p, c.c_void_p)(on_error)
        x.XSetErrorHandler(self.handler)
        self.connection = x.XOpenDisplay(display.encode())
        if not self.connection:
            raise DesktopError("cannot open the display " + display)
        self.root = x.XDefaultRootWindow(self.connection)
        self.atoms = {}

    def close(self):
        if self.connection:
            self.x.XCloseDisplay(self.connection)
            self.connection = None

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.x.XInternAtom(self.connection, name.encode(), 0)
        return self.atoms[name]

    def property(self, window, name):
        """A window's property as (type, format, bytes); None where it has none or is gone."""
        c = ctypes
        kind, form, count, left, data = c.c_ulong(), c.c_int(), c.c_ulong(), c.c_ulong(), c.c_void_p()
        before = self.errors
        status = self.x.XGetWindowProperty(self.connection, window, self.atom(name), 0, 1 << 16, 0,
                                           self.ANY_PROPERTY_TYPE, *map(c.byref, (kind, form, count, left, data)))
        try:
            if status != 0 or self.errors != before or not kind.value:
                return None
            # Items of 32 bits come as C longs.
            size = {8: 1, 16: c.sizeof(c.c_short), 32: c.sizeof(c.c_long)}[form.value] * count.value
            return kind.value, form.value, c.string_at(data, size) if data.value else b""
        finally:
            if data.value:
                self.x.XFree(data)

    def cardinal(self, window, name):
        """The first item of a window's property of 32-bit items (a window, a process id)."""
        items = self.atoms_of(window, name)
        return items[0] if items else None

    def atoms_of(self, window, name):
        """The items of a window's property of 32-bit items (atoms, windows); empty where it has none."""
        value = self.property(window, name)
        if value is None or value[1] != 32:
            return []
        size = ctypes.sizeof(ctypes.c_ulong)
        return [ctypes.c_ulong.from_buffer_copy(value[2][k:k + size]).value for k in range(0, len(value[2]), size)]

    def attributes(self, window):
        found = XWindowAttributes()
        before = self.errors
        if not self.x.XGetWindowAttributes(self.connection, window, ctypes.byref(found)) or self.errors != before:
            return None
        return found

    def tree(self, window):
        """(parent, children) of a window; None where it is gone."""
        c = ctypes
        root, parent, children, count = c.c_ulong(), c.c_ulong(), c.POINTER(c.c_ulong)(), c.c_uint()
        before = self.errors
        listed = self.x.XQueryTree(self.connection, window, c.byref(root), c.byref(parent), c.byref(children),
                                   c.byref(count))
        found = (parent.value, [children[i] for i in range(count.value)]) if listed and self.errors == before else None
        if children:
            self.x.XFree(children)
        return found

    def children(self, window):
        found = self.tree(window)
        return found[1] if found else []

    def wm_names(self, window):
        """The texts of a window's WM_NAME, as xdotool's search matches them: one empty text where
        it has none."""
        c = ctypes
        text = XTextProperty()
        before = self.errors
        if not self.x.XGetWMName(self.connection, window, c.byref(text)) or self.errors != before \
                or not text.nitems:
            if text.value:
                self.x.XFree(text.value)
            return [""]
        names, count = c.POINTER(c.c_char_p)(), c.c_int()
        self.x.Xutf8TextPropertyToTextList(self.connection, c.byref(text), c.byref(names), c.byref(count))
        found = [names[i].decode("utf-8", "replace") for i in range(count.value)]
        if names:
            self.x.XFreeStringList(names)
        self.x.XFree(text.value)
        return found

    def matches(self, window, name, cls, pid):
        attributes = self.attributes(window)
        if attributes is None or attributes.map_state != self.IS_VIEWABLE:
            return False
        if pid is not None and self.cardinal(window, "_NET_WM_PID") != pid:
            return False
        if name is not None:
            return any(re.search(name, text, re.I) for text in self.wm_names(window))
        if cls is not None:
            value = self.property(window, "WM_CLASS")
            parts = value[2].split(b"\0") if value else []
            return re.search(cls, parts[1].decode("utf-8", "replace") if len(parts) > 1 else "", re.I) is not None
        return True

    def visible_windows(self, name=None, cls=None, pid=None):
        """The visible windows whose name (or else class) matches the regular expression, of the
        process if one is given, in the order of xdotool's search: the root window, then under
        each window first its children, then what lies under each child in turn."""
        found = [self.root] if self.matches(self.root, name, cls, pid) else []

        def look_under(window):
            children = self.children(window)
            found.extend(w for w in children if self.matches(w, name, cls, pid))
            for child in children:
                look_under(child)
        look_under(self.root)
        return found

    def title(self, window):
        """A window's title as xdotool gives it: _NET_WM_NAME, else WM_NAME."""
        for name in ("_NET_WM_NAME", "WM_NAME"):
            value = self.property(window, name)
            if value and value[2]:
                return value[2].decode("utf-8", "replace")
        return ""

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen, as xwininfo gives them."""
        c = ctypes
        attributes = self.attributes(window)
        x, y, child = c.c_int(), c.c_int(), c.c_ulong()
        before = self.errors
        if attributes is None or not self.x.XTranslateCoordinates(
                self.connection, window, attributes.root, -attributes.border_width, -attributes.border_width,
                c.byref(x), c.byref(y), c.byref(child)) or self.errors != before:
            raise DesktopError("no window %d to measure" % window)
        return x.value, y.value, attributes.width, attributes.height

    def active_window(self):
        return self.cardinal(self.root, "_NET_ACTIVE_WINDOW")

    def selection_owner(self, name):
        """The window that owns a selection (CLIPBOARD), 0 where none does."""
        return self.x.XGetSelectionOwner(self.connection, self.atom(name))

    def pointer(self):
        c = ctypes
        root, child, mask = c.c_ulong(), c.c_ulong(), c.c_uint()
        at = [c.c_int() for _ in range(4)]
        if not self.x.XQueryPointer(self.connection, self.root, c.byref(root), c.byref(child),
                                    *map(c.byref, at + [mask])):
            return None
        return at[0].value, at[1].value

    def has_window_manager(self):
        return self.cardinal(self.root, "_NET_SUPPORTING_WM_CHECK") is not None

    def manages_new_windows(self, timeout):
        """Whether the window manager takes a window mapped now into its frame within timeout.
        A window manager that has claimed the screen may still be starting: a window mapped
        meanwhile can stay unmapped for good, so the map is asked for again until it is taken."""
        c = ctypes
        x = self.x
        x.XCreateSimpleWindow.restype = c.c_ulong
        x.XCreateSimpleWindow.argtypes = [c.c_void_p, c.c_ulong] + [c.c_int] * 2 + [c.c_uint] * 3 + [c.c_ulong] * 2
        x.XMapWindow.argtypes = x.XDestroyWindow.argtypes = [c.c_void_p, c.c_ulong]
        probe = x.XCreateSimpleWindow(self.connection, self.root, 0, 0, 1, 1, 0, 0, 0)
        try:
            deadline = time.monotonic() + timeout
            while time.monotonic() < deadline:
                x.XMapWindow(self.connection, probe)
                x.XSync(self.connection, 0)
                asked = time.monotonic()
                while time.monotonic() - asked < 1 and time.monotonic() < deadline:
                    if (self.tree(probe) or (self.root,))[0] != self.root:
                        return True
                    time.sleep(0.05)
            return False
        finally:
            x.XDestroyWindow(self.connection, probe)
            x.XSync(self.connection, 0)


class WindowReader(XDisplay):
    """Reads the pixels of a window over the kept connection, into memory shared with the server:
    a look at a window is one request, where a new import program costs a connection and the
    picture's bytes sent through the socket in many small turns."""

    ZPIXMAP = 2
    IPC_PRIVATE, IPC_CREAT, IPC_RMID = 0, 0o1000, 0

    def __init__(self, display):
        super().__init__(display)
        c = ctypes
        xext = c.CDLL("libXext.so.6")
        libc = c.CDLL(None)
        xext.XShmQueryExtension.argtypes = [c.c_void_p]
        xext.XShmCreateImage.restype = c.POINTER(XImage)
        xext.XShmCreateImage.argtypes = [c.c_void_p, c.c_void_p, c.c_uint, c.c_int, c.c_void_p,
                                         c.POINTER(ShmSegment), c.c_uint, c.c_uint]
        xext.XShmAttach.argtypes = xext.XShmDetach.argtypes = [c.c_void_p, c.POINTER(ShmSegment)]
        xext.XShmGetImage.argtypes = [c.c_void_p, c.c_ulong, c.POINTER(XImage), c.c_int, c.c_int, c.c_ulong]
        libc.shmget.argtypes = [c.c_int, c.c_size_t, c.c_int]
        libc.shmat.restype = c.c_void_p
        libc.shmat.argtypes = [c.c_int, c.c_void_p, c.c_int]
        libc.shmdt.argtypes = [c.c_void_p]
        libc.shmctl.argtypes = [c.c_int, c.c_int, c.c_void_p]
        self.xext, self.libc = xext, libc
        self.image = None
        self.segment = ShmSegment()
        if not xext.XShmQueryExtension(self.connection):
            self.close()
            raise DesktopError("cannot read windows of the display " + display)
        self.depth = self.x.XDefaultDepth(self.connection, 0)

    def release_image(self):
        if self.image:
            self.xext.XShmDetach(self.connection, ctypes.byref(self.segment))
            self.x.XSync(self.connection, 0)
            self.image.contents.data = None  # the shared memory is not Xlib's to free
            self.x.XDestroyImage(self.image)
            self.libc.shmdt(self.segment.shmaddr)
            self.image = None

    def close(self):
        if self.connection:
            self.release_image()
        super().close()

    def digest(self, window):
        """A digest of the window's pixels; None when they cannot be read this way (a window
        gone, unmapped, partly off the screen or of another depth)."""
        frame = self.frame(window)
        return None if frame is None else hashlib.sha1(frame[0]).digest()

    def frame(self, window):
        """The window's pixels as they are now: (bytes, bytes per line), four bytes a pixel;
        None when they cannot be read this way."""
        c, x = ctypes, self.x
        target = x.XDefaultRootWindow(self.connection) if window is None else window
        root = c.c_ulong()
        at = [c.c_int() for _ in range(2)]
        width, height, border, depth = [c.c_uint() for _ in range(4)]
        before = self.errors
        if not x.XGetGeometry(self.connection, target, c.byref(root), *map(c.byref, at + [width, height, border, depth])) \
                or self.errors != before or depth.value != self.depth:
            return None
        if not self.image or (self.image.contents.width, self.image.contents.height) != (width.value, height.value):
            self.release_image()
            image = self.xext.XShmCreateImage(self.connection, x.XDefaultVisual(self.connection, 0), self.depth,
                                              self.ZPIXMAP, None, c.byref(self.segment), width, height)
            if not image:
                return None
            size = image.contents.bytes_per_line * image.contents.height
            self.segment.shmid = self.libc.shmget(self.IPC_PRIVATE, size, self.IPC_CREAT | 0o600)
            address = self.libc.shmat(self.segment.shmid, None, 0) if self.segment.shmid >= 0 else None
            if address in (None, c.c_void_p(-1).value):
                x.XDestroyImage(image)
                return None
            self.segment.shmaddr = address
            self.segment.readOnly = 0
            image.contents.data = address
            self.image = image
            attached = self.xext.XShmAttach(self.connection, c.byref(self.segment))
            x.XSync(self.connection, 0)
            self.libc.shmctl(self.segment.shmid, self.IPC_RMID, None)  # gone once both let go
            if not attached or self.errors != before:
                return None
        if not self.xext.XShmGetImage(self.connection, target, self.image, 0, 0, ~0) or self.errors != before:
            return None
        line = self.image.contents.bytes_per_line
        return c.string_at(self.segment.shmaddr, line * height.value), line

    @staticmethod
    def colours_in(frame, box):
        """How many colours a region (x, y, width, height) of a frame holds: 1 or 2 for more."""
        data, line = frame
        x, y, w, h = box
        first = data[y * line + x * 4:y * line + x * 4 + 4]
        plain = first * w
        for row in range(y, y + h):
            start = row * line + x * 4
            pixels = data[start:start + w * 4]
            # A whole row compared at once; the fourth byte of a pixel is no colour.
            if pixels != plain and any(pixels[i:i + 3] != first[:3] for i in range(0, len(pixels), 4)):
                return 2
        return 1


class Picture:
    """A picture read from the X server: its pixels, three bytes a pixel, as in the file written."""

    def __init__(self, rgb, width, height):
        self.rgb, self.width, self.height = rgb, width, height

    @classmethod
    def from_frame(cls, data, line):
        """From a window's look (four bytes a pixel, blue first) of line bytes a row."""
        width, height = line // 4, len(data) // line
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
        return cls(bytes(rgb), width, height)

    def region(self, box):
        x, y, w, h = box
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, self.width), min(y + h, self.height)
        stride = self.width * 3
        return b"".join(self.rgb[row * stride + x0 * 3:row * stride + x1 * 3] for row in range(y0, y1))

    def png(self):
        stride = self.width * 3
        rows = b"".join(b"\0" + self.rgb[row * stride:(row + 1) * stride] for row in range(self.height))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 1)) + chunk(b"IEND", b""))


class PictureFiles:
    """The pictures last written to files, kept in memory so that looking into one reads no file."""

    KEPT = 6

    def __init__(self):
        self.kept = {}

    def keep(self, path, picture):
        with open(path, "wb") as f:
            f.write(picture.png())
        self.kept.pop(path, None)
        self.kept[path] = picture
        while len(self.kept) > self.KEPT:
            self.kept.pop(next(iter(self.kept)))

    def forget(self, path):
        self.kept.pop(path, None)

    def get(self, path):
        return self.kept.get(path)


class Desktop:
    """An X server with a window manager, for one test file."""

    def __init__(self):
        self.xvfb = None
        self.wm = None
        self.display = None
        self.looks = None  # the connection through which windows and the pointer are looked at
        self.input = None  # sends input over that connection
        self.programs = []  # the programs started on the display, which read the input
        self.reader = None
        self.pictures = PictureFiles()

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        if not shutil.which("Xvfb"):
            raise DesktopError("Xvfb is not installed (tools/install-deps.sh installs it)")
        # A server that ends while it starts (on a loaded machine its keymap compiler may fail
        # after it has named its display) is started again; the error gives the last one's words.
        failure = None
        for _ in range(3):
            failure = self.start_server()
            if failure is None:
                break
            self.stop()
        if failure is not None:
            raise DesktopError(failure)
        try:
            self.input = XInput(self.looks, WAIT)
        except (OSError, InputError):
            self.input = None  # every step is then an xdotool run
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(self.has_window_manager, "openbox to manage the screen")
        if not self.looks.manages_new_windows(WAIT):
            raise DesktopError("openbox takes no new window into a frame")

    def start_server(self):
        """Starts Xvfb and opens it; None, or what went wrong."""
        self.xvfb_log = tempfile.TemporaryFile()
        read_fd, write_fd = os.pipe()
        # Without the server's key repeat (-r): a journey held up between a key's press and its
        # release, as a busy machine may hold it for longer than the repeat's delay, would type
        # the key again and again.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%dx%dx24" % SCREEN,
             "-nolisten", "tcp", "-noreset", "-r"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=self.xvfb_log)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + WAIT
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            return "Xvfb did not start" + self.xvfb_words()
        self.display = ":" + number.decode().strip()
        # Windows are read through shared memory where the server offers it (each look is
        # otherwise an import).
        try:
            self.reader = self.looks = WindowReader(self.display)
        except (OSError, DesktopError):
            try:
                self.reader, self.looks = False, XDisplay(self.display)
            except DesktopError as error:
                return str(error) + self.xvfb_words()
        return None

    def xvfb_words(self):
        """What the last Xvfb said, and how it ended if it has."""
        self.xvfb_log.seek(0)
        words = self.xvfb_log.read().decode(errors="replace").strip()[-2000:]
        ended = self.xvfb.poll() if self.xvfb else None
        return "%s%s" % ("" if ended is None else " (Xvfb ended with %d)" % ended,
                         ": " + words if words else "")

    def stop(self):
        if self.looks:
            self.looks.close()
            self.reader = self.looks = self.input = None
        for p in (self.wm, self.xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        self.wm = self.xvfb = None

    def env(self, **extra):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.update(extra)
        return env

    def has_window_manager(self):
        return self.looks.has_window_manager()

    def run(self, argv, check=True, timeout=WAIT):
        """Runs a program on the display and gives its output. An xdotool command line is sent
        over the kept connection instead, where every word of it can be, and the call returns
        once the programs have read it."""
        if argv[0] == "xdotool" and self.input:
            try:
                sent = self.input.run(argv[1:])
            except InputError as e:
                if check:
                    raise DesktopError("%s failed: %s" % (" ".join(argv), e))
                sent = True
            if sent:
                self.wait_programs_read()
                return ""
        r = subprocess.run(argv, env=self.env(), capture_output=True, text=True, timeout=timeout)
        if check and r.returncode != 0:
            raise DesktopError("%s failed: %s" % (" ".join(argv), r.stderr.strip()))
        return r.stdout

    def wait_programs_read(self):
        """Waits as a user who watches the screen does before the next step: a moment, and until
        the desktop has done what the input makes it do at once: every running program has read
        it and done its part (its main thread and its reader of X events wait in poll for more),
        and so have the window manager (a window shown, the focus given) and the X server. A
        program still busy after IDLE_WAIT (a long command) is left to it: the step after waits
        for what it checks."""
        time.sleep(STEP_PAUSE)
        deadline = time.monotonic() + IDLE_WAIT
        calm = 0
        while calm < 3 and time.monotonic() < deadline:
            programs = [p for p in self.programs if p.running()]
            quiet = all(waits_in_poll(p) for p in (self.xvfb.pid, self.wm.pid)) and \
                all(p.waits_in_poll() for p in programs)
            calm = calm + 1 if quiet else 0
            if calm < 3:
                time.sleep(0.004)

    def set_clipboard(self, data=b""):
        """Puts bytes on the clipboard through xclip and waits until xclip holds it: xclip takes
        the clipboard in a process of its own after the one started here has ended, so a copy or
        a paste sent at once could come before it."""
        before = self.looks.selection_owner("CLIPBOARD")
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=data, env=self.env(), check=True,
                       timeout=WAIT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: self.looks.selection_owner("CLIPBOARD") not in (0, before), "xclip to hold the clipboard")

    # Windows

    def visible_windows(self, name=None, cls=None, pid=None):
        if name is None and cls is None and pid is None:
            name = "."
        return self.looks.visible_windows(name=name, cls=None if name is not None else cls, pid=pid)

    def wait_window(self, name, timeout=WAIT):
        """The visible window whose title matches the regular expression name."""
        found = wait_until(lambda: self.visible_windows(name=name), "a window titled /%s/" % name, timeout)
        return found[-1]

    def wait_dialog(self, name, timeout=WAIT):
        """The visible window whose title matches name, once the window manager has made it
        active: keys sent before then go to the window behind it (a path typed into a file dialog
        just shown would lose its first characters)."""
        window = self.wait_window(name, timeout)
        self.activate(window)
        return window

    def wait_no_window(self, name, timeout=WAIT):
        wait_until(lambda: not self.visible_windows(name=name), "no window titled /%s/" % name, timeout)

    def title(self, window):
        return self.looks.title(window).strip()

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        return self.looks.geometry(window)

    def resize(self, window, width, height):
        """Gives a window that client size, unless it has it already."""
        if self.geometry(window)[2:] == (width, height):
            return
        self.run(["xdotool", "windowsize", "--sync", str(window), str(width), str(height)], check=False)
        wait_until(lambda: self.geometry(window)[2:] == (width, height),
                   "window %d to be %dx%d" % (window, width, height))

    def active_window(self):
        return self.looks.active_window()

    def activate(self, window):
        """Asks the window manager to activate a window, again each second until it is active: a
        request that comes before the manager has taken a new window in is lost."""
        asked = [0.0]

        def active():
            if self.active_window() == window:
                return True
            if time.monotonic() - asked[0] >= 1.0:
                asked[0] = time.monotonic()
                self.run(["xdotool", "windowactivate", str(window)], check=False)
            return False
        wait_until(active, "window %d to be active" % window)

    # Input

    def key(self, *keys, window=None):
        """Presses keys (xdotool names: Return, Escape, ctrl+s, alt+f) into the focused window."""
        if window is not None:
            self.activate(window)
        self.run(["xdotool", "key", "--clearmodifiers", "--delay", "60"] + list(keys))

    def key_seen(self, window, key, box, what):
        """Presses a key and waits until a box (x, y, width, height) of the window looks other than
        before it: the program has read the key. The harness's wait after each step only sees the
        programs idle, which a program is too before it has read input still on its way."""
        before = self.look_of(window, box)
        self.key(key)
        wait_until(lambda: self.look_changed(window, box, before), what)

    def type(self, text, window=None):
        if window is not None:
            self.activate(window)
        self.run(["xdotool", "type", "--clearmodifiers", "--delay", "40", text])

    def pointer(self):
        """Where the pointer is on the screen."""
        return self.looks.pointer()

    def move_to(self, x, y):
        """The xdotool words that move the pointer to a point and wait until it is there. Its
        --sync waits for the pointer to leave where it is: 15 seconds for nothing when it is at
        the point already."""
        return ["mousemove"] + (["--sync"] if self.pointer() != (x, y) else []) + [str(x), str(y)]

    def move(self, x, y):
        self.run(["xdotool"] + self.move_to(x, y))

    def click(self, x, y, button=1, repeat=1):
        """Clicks at a point of the screen (one xdotool run: the pointer gets there first)."""
        self.run(["xdotool"] + self.move_to(x, y) + ["click", "--repeat", str(repeat), "--delay", "80", str(button)])

    def click_in(self, window, x, y, **kw):
        """Clicks at a point of a window; negative coordinates count from its right or bottom edge."""
        wx, wy, ww, wh = self.geometry(window)
        self.click(wx + (x if x >= 0 else ww + x), wy + (y if y >= 0 else wh + y), **kw)

    def user_time(self, window):
        """The X server's time of the last press or key that the window's program has read: the
        toolkit keeps it in a property of the window for the window manager. None before any."""
        return self.looks.cardinal(window, "_NET_WM_USER_TIME")

    def drag(self, start, end, window, watch=None, follows=False, steps=8):
        """Drags with the left button from start to end in a window of the program, as a user
        who watches the program does. The button goes down at start, and the pointer moves only
        once the program has read the press: a program behind its input would otherwise read the
        press, the moves and the release at once. With watch, a box (x, y, width, height) of the
        window whose look tells how the drag goes (a status bar): the pointer moves a few pixels
        and waits for the box to show that the drag has begun, goes on to end and lets go only
        when the box has changed again, as the target takes the drag. With follows, the box
        changes at every step (a scroll bar's thumb following the pointer), and each step waits
        for it."""
        self.move(*start)
        pressed = self.user_time(window)
        try:
            self.run(["xdotool", "mousedown", "1"])
            wait_until(lambda: self.user_time(window) != pressed, "the program to read the press")
            look = watch and self.look_of(window, watch)
            # One move past the distance that starts a drag, then on to the end in steps.
            length = max(1, abs(end[0] - start[0]) + abs(end[1] - start[1]))
            near = min(1.0, 12 / length)
            first = (start[0] + round((end[0] - start[0]) * near), start[1] + round((end[1] - start[1]) * near))
            path = [(first[0] + (end[0] - first[0]) * i // steps, first[1] + (end[1] - first[1]) * i // steps)
                    for i in range(1, steps + 1)]
            legs = [([first], "the drag to begin"), (path, "the target to take the drag")]
            if follows:
                # Only steps that move the pointer: a step in place shows nothing new.
                steps_made = [first] + [p for k, p in enumerate(path) if p != ([first] + path)[k]]
                legs = [([point], "the drag to follow the pointer") for point in steps_made]
            for leg, what in legs:
                self.move_along(leg)
                if watch:
                    look = wait_until(lambda: self.look_changed(window, watch, look), what)
            self.run(["xdotool", "mouseup", "1"])
        except BaseException:
            self.run(["xdotool", "mouseup", "1"], check=False)  # never leave the button held
            raise

    def look_of(self, window, box):
        """The pixels of a box (x, y, width, height) of a window as they are now."""
        frame = self.window_reader() and self.reader.frame(window)
        if frame:
            data, line, size = frame[0], frame[1], 4
        else:  # read through import, three bytes a pixel
            data = subprocess.run(["import", "-window", str(window), "-depth", "8", "rgb:-"], env=self.env(),
                                  capture_output=True, timeout=WAIT).stdout
            size = 3
            line = self.geometry(window)[2] * size
        x, y, w, h = box
        return b"".join(data[row * line + x * size:row * line + (x + w) * size] for row in range(y, y + h))

    def colour_at(self, window, x, y):
        """The colour of a pixel of a window as it is now, as (red, green, blue)."""
        pixel = self.look_of(window, (x, y, 1, 1))
        return (pixel[2], pixel[1], pixel[0]) if len(pixel) == 4 else tuple(pixel)

    def look_changed(self, window, box, before):
        """The box's look when it differs from before, else None."""
        now = self.look_of(window, box)
        return now if now != before else None

    def move_along(self, path):
        """Moves the pointer through points in one xdotool run, each reached before the next."""
        argv, last = ["xdotool"], self.pointer()
        for point in path:
            if point != last:  # a step to where the pointer is already would wait in vain
                argv += ["mousemove", "--sync", str(point[0]), str(point[1])]
            last = point
        if len(argv) > 1:
            self.run(argv)

    def window_reader(self):
        """The reader of windows' pixels; False where the server has no shared memory (each look
        is then an import)."""
        return self.reader

    def settle(self, window=None, timeout=WAIT):
        """Waits until a window (or the screen) looks the same twice in a row, a moment apart."""
        self.window_reader()
        last = [None]

        def still():
            # A window partly off the screen cannot be read directly; import clips it. On a busy
            # machine import can hang on a window being mapped: that look counts as a change.
            try:
                now = (self.reader and self.reader.digest(window)) or subprocess.run(
                    ["import", "-window", "root" if window is None else str(window), "-depth", "8", "rgb:-"],
                    env=self.env(), capture_output=True, timeout=10).stdout
            except subprocess.TimeoutExpired:
                now = None
            same = now is not None and now == last[0]
            last[0] = now
            return same
        wait_until(still, "the window to be drawn", timeout, interval=0.3)

    def frames_during(self, argv, window, seconds):
        """Runs a command without waiting for it and gives every look of a window that differs
        from the one before, from the moment it starts until some seconds later: what shows
        only for a moment is caught. Empty when the window cannot be read directly."""
        if not self.window_reader():
            return []
        frames, last = [], None
        command = subprocess.Popen(argv, env=self.env())
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            frame = self.reader.frame(window)
            if frame is not None and frame[0] != last:
                frames.append(frame)
                last = frame[0]
            time.sleep(0.005)  # a look takes a few milliseconds: the program keeps most of the time
        command.wait()
        return frames

    # Pictures

    def screenshot(self, name, window=None):
        """Saves the screen (or one window) to the pictures folder and gives the file's path. The
        pixels are read over the kept connection and written here; import (a program start and
        the picture sent through a socket) only where the window cannot be read that way."""
        os.makedirs(PICTURE_DIR, exist_ok=True)
        path = os.path.join(PICTURE_DIR, "desktop-%s.png" % name)
        frame = self.window_reader() and self.reader.frame(window)
        if frame:
            self.pictures.keep(path, Picture.from_frame(*frame))
        else:
            self.pictures.forget(path)
            self.run(["import", "-window", "root" if window is None else str(window), path])
        return path

    def region(self, picture, box):
        """The pixels of a region (x, y, width, height) of a picture file, three bytes a pixel."""
        kept = self.pictures.get(picture)
        if kept:
            return kept.region(box)
        x, y, w, h = box
        return subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                               "-depth", "8", "rgb:-"], capture_output=True, check=True, timeout=WAIT).stdout

    def colours_in(self, picture, box):
        """How many different colours a region (x, y, width, height) of a picture holds."""
        pixels = self.region(picture, box)
        return len({pixels[i:i + 3] for i in range(0, len(pixels), 3)})

    def shows_report(self, picture, box):
        """Whether a region (x, y, width, height) of a picture shows a report's page: black text
        among many colours, not a blank browser (one colour) nor the grey note that the report is
        being prepared."""
        return min(self.region(picture, box)[0::3]) < 64 and self.colours_in(picture, box) > 16

    def region_digest(self, picture, box):
        """A digest of the pixels of a region (x, y, width, height) of a picture, to compare."""
        return hashlib.sha1(self.region(picture, box)).hexdigest()


def checked_options(desktop, picture, x, y0, count):
    """Which options of a choice row show the dot in a picture: the glyph of option k sits about x,
    y0 + 16k (give or take 10 pixels sideways); its dot is a block of 3 by 3 dark pixels, where
    the ring is one pixel wide."""
    w, h = 24, 16 * count
    pixels = desktop.region(picture, (x - 12, y0 - 1, w, h))
    dark = {(i // 3 % w, i // 3 // w) for i in range(0, len(pixels), 3) if sum(pixels[i:i + 3]) < 200}
    return [k for k in range(count)
            if any(all((px + dx, 16 * k + dy) in dark for dx in (-1, 0, 1) for dy in range(3)) for px in range(1, 23))]


def pictures_alike(a, b):
    """Whether two pictures of a box show the same text; its shade may differ a little."""
    r = subprocess.run(["compare", "-metric", "AE", "-fuzz", "25%", a, b, "null:"], capture_output=True, text=True)
    try:
        return int(float(r.stderr.split()[0])) < 20
    except (ValueError, IndexError):
        return False


def box_text(desktop, box):
    """The caption, text and buttons of a message box, as it copies them on Ctrl+C. The clipboard
    is emptied first: a box with the text of the one before is read too."""
    def clipboard():
        return desktop.run(["xclip", "-o", "-selection", "clipboard"], check=False)
    # xclip keeps the empty clipboard until the box takes it over.
    desktop.set_clipboard()
    desktop.activate(box)
    desktop.key("ctrl+c")
    return wait_until(clipboard, "the box's text on the clipboard")


# Buttons of a message box counted from its right edge (0 is the rightmost); Qt lays them out
# in one row at the bottom, about 89 pixels apart.
def box_button(desktop, box, from_right):
    desktop.click_in(box, -51 - 89 * from_right, -22)


def waits_in_poll(pid, tid=None):
    """Whether a thread of a process (its main thread by default) sleeps in poll, waiting for
    something to read; a process that has ended waits for nothing."""
    task = "/proc/%d/task/%s/" % (pid, tid or pid)
    try:
        with open(task + "stat") as stat:
            if stat.read().rsplit(")", 1)[1].split()[0] != "S":
                return False
        with open(task + "wchan") as wchan:
            return "poll" in wchan.read()
    except OSError:
        return True


class Program:
    """One run of vorn-scheduler on a desktop, in a temp folder of its own."""

    MAIN_TITLE = r"Vorn Scheduler"

    def __init__(self, desktop, document=None, fixtures=(), args=(), config=None, user=None):
        """config: a settings folder (of an earlier run) that this run starts with. user: the name
        of an ordinary user to run the program as (the journey runs as root), whose rights then
        count: the run's home and plans folders and what is copied in are theirs."""
        self.desktop = desktop
        self.folder = tempfile.mkdtemp(prefix="vorn-desktop-")
        self.home = os.path.join(self.folder, "home")
        self.config = os.path.join(self.home, ".config")
        self.work = os.path.join(self.folder, "plans")
        for d in (self.home, self.work):
            os.makedirs(d)
        if config is not None:
            shutil.copytree(config, self.config)
        else:
            os.makedirs(self.config)
        self.document = None
        if document is not None:
            self.document = self.copy_in(document)
        for f in fixtures:
            self.copy_in(f)
        argv = [os.path.join(BIN_DIR, "vorn-scheduler")] + list(args)
        if self.document:
            argv.append(self.document)
        env = desktop.env(HOME=self.home, XDG_CONFIG_HOME=self.config, QT_QPA_PLATFORM="xcb")
        for k in ("QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "SESSION_MANAGER"):
            env.pop(k, None)
        if os.getuid() == 0:
            env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        # The machine's printers are not the journeys': with no print server to ask, the print
        # dialog offers a PDF file whatever printers the machine has.
        env["CUPS_SERVER"] = os.path.join(self.folder, "no-print-server")
        if user is not None:
            argv = self.as_user(user, argv, env)
        self.log = open(os.path.join(self.folder, "program.log"), "wb")
        self.process = subprocess.Popen(argv, cwd=self.work, env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        self.main = None
        self.killed = False
        self.readers = None  # the main thread and the X event reader, once both run
        desktop.programs.append(self)

    def as_user(self, user, argv, env):
        """The command line that runs argv as the user, in their groups, with this run's folders
        made theirs. The display, started with no authority file, takes every local user."""
        entry = pwd.getpwnam(user)
        os.chmod(self.folder, 0o755)
        for top in (self.home, self.work):
            for folder, _, files in os.walk(top):
                for name in [folder] + [os.path.join(folder, f) for f in files]:
                    os.chown(name, entry.pw_uid, entry.pw_gid)
        env.update(USER=user, LOGNAME=user)
        env.pop("XDG_RUNTIME_DIR", None)
        return ["setpriv", "--reuid=%d" % entry.pw_uid, "--regid=%d" % entry.pw_gid, "--init-groups", "--"] + argv

    def copy_in(self, path, name=None):
        target = os.path.join(self.work, name or os.path.basename(path))
        shutil.copyfile(path, target)
        os.chmod(target, 0o644)
        return target

    def write_in(self, name, data):
        target = os.path.join(self.work, name)
        with open(target, "wb") as f:
            f.write(data)
        return target

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()
        if exc[0] is not None:
            sys.stderr.write("program output:\n" + self.output()[-4000:] + "\n")
        shutil.rmtree(self.folder, ignore_errors=True)

    def output(self):
        if not self.log.closed:
            self.log.flush()
        with open(self.log.name, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def running(self):
        return self.process.poll() is None

    def waits_in_poll(self):
        """Whether the program's main thread and its thread reading the X connection both sleep
        in poll, having nothing left to do."""
        pid = self.process.pid
        if self.readers is None:
            def name(tid):
                with open("/proc/%d/task/%s/comm" % (pid, tid)) as comm:
                    return comm.read().strip()
            try:
                reader = [tid for tid in os.listdir("/proc/%d/task" % pid) if name(tid) == "QXcbEventQueue"]
            except OSError:
                return True
            if not reader:
                return True  # not connected yet: nothing read
            self.readers = [str(pid), reader[0]]
        return all(waits_in_poll(pid, tid) for tid in self.readers)

    def kill(self):
        if self in self.desktop.programs:
            self.desktop.programs.remove(self)
        self.killed = self.killed or self.running()
        if self.running():
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        self.log.close()

    def wait_exit(self, timeout=WAIT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise DesktopError("the program did not end")

    def wait_main(self, title=None):
        """The main frame, once shown (its title names the open plan), at the size the offsets
        below were measured on, and drawn."""
        self.main = self.desktop.wait_window(title or self.MAIN_TITLE)
        self.desktop.resize(self.main, *self.MAIN_SIZE)
        self.desktop.settle(self.main)
        return self.main

    def main_title(self):
        return self.desktop.title(self.main)

    def wait_main_title(self, pattern):
        return wait_until(lambda: re.search(pattern, self.main_title()), "main title /%s/" % pattern)

    # The main frame, in its own coordinates (measured on pictures of the frame at 960x768)

    MAIN_SIZE = (960, 768)

    MENUS = {"File": 27, "Edit": 58, "Help": 92}
    FILE_MENU = {"New": 11, "Open": 32, "Save": 54, "Save As": 76, "Exit": 124}
    EDIT_MENU = {"Undo": 11}
    TABS = {"Contacts": 250, "Tasks": 350, "Timetable": 455, "Magnet board": 585, "Reports": 710,
            "Options": 810}
    TAB_Y = 84
    # The text of the status bar at the foot of the frame.
    STATUS_TEXT = (2, 750, 700, 16)

    def click(self, x, y, **kw):
        self.desktop.click_in(self.main, x, y, **kw)

    def page(self, name):
        """Brings a page forward by a click on its tab."""
        self.click(self.TABS[name], self.TAB_Y)

    # The reports page's explorer bar: "Save as web page".
    SAVE_REPORT = (80, 570)

    def reports_page(self):
        """Brings the reports page forward and waits until its browser has started and the
        screen is drawn. The browser draws into the main window as it is."""
        self.page("Reports")
        wait_until(lambda: "qt.webenginecontext" in self.output(), "the browser to start")
        self.desktop.settle()

    def save_report(self, name):
        """Saves the report on show through "Save as web page" in the plans folder; gives its text."""
        path = os.path.join(self.work, name)
        self.click(*self.SAVE_REPORT)
        self.desktop.wait_dialog("^Save As$")
        self.desktop.type(path)
        self.desktop.key("Return")
        self.desktop.wait_no_window("^Save As$")
        wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, "the report file")
        return read_bytes(path).decode("utf-8", "replace")

    def menu(self, top, item):
        """Chooses a command of the menu bar with the mouse."""
        items = {"File": self.FILE_MENU, "Edit": self.EDIT_MENU}[top]
        self.click(self.MENUS[top], 10)
        self.desktop.click_in(self.wait_menu(), 40, items[item])

    def wait_menu(self):
        """The program's open pop-up menu."""
        looks = self.desktop.looks
        popup = looks.atom("_NET_WM_WINDOW_TYPE_POPUP_MENU")

        def menus():
            return [w for w in self.desktop.visible_windows(pid=self.process.pid)
                    if popup in looks.atoms_of(w, "_NET_WM_WINDOW_TYPE")]
        return wait_until(menus, "a menu to open")[-1]

    def close_frame(self):
        """Clicks the close button of the window manager's frame around the main window."""
        x, y, w, _ = self.desktop.geometry(self.main)
        self.desktop.click(x + w - 10, y - 10)

    def vorn_doc(self, path=None):
        """vorn-doc's summary of a document (the open one by default)."""
        r = subprocess.run([os.path.join(BIN_DIR, "vorn-doc"), path or self.document],
                           capture_output=True, text=True, timeout=WAIT)
        return r.returncode, r.stdout + r.stderr


class DesktopTest(unittest.TestCase):
    """A test file's cases share one X server; every case starts its own program."""

    desktop = None
    program = None

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()
        cls.desktop.start()

    @classmethod
    def tearDownClass(cls):
        if cls.desktop:
            cls.desktop.stop()

    def start(self, document=None, **kw):
        """Starts the program; one left from an earlier case or sub-case ends first."""
        self.end_program()
        self.program = Program(self.desktop, document, **kw)
        self.addCleanup(self.end_program)
        return self.program

    def end_program(self):
        if self.program:
            # A failed case leaves a picture of the screen as it stood and the program's output.
            result = getattr(getattr(self, "_outcome", None), "result", None)
            case_failed = result is not None and any(
                getattr(case, "test_case", case) is self for case, _ in list(result.failures) + list(result.errors))
            if case_failed and self.program.process.poll() is None:
                try:
                    path = self.picture("FAILED-" + self._testMethodName)
                    sys.stderr.write("the screen at the failure: %s\n" % path)
                except Exception as error:  # the picture must not hide the failure itself
                    sys.stderr.write("no picture of the failure: %s\n" % error)
            self.program.kill()
            failed = not self.program.killed and self.program.process.returncode != 0
            if failed or case_failed:
                sys.stderr.write("program output:\n" + self.program.output()[-4000:] + "\n")
            shutil.rmtree(self.program.folder, ignore_errors=True)
            self.program = None

    def picture(self, name, window=None):
        return self.desktop.screenshot("%s-%s" % (type(self).__name__, name), window)

    def picture_showing(self, name, window, shows, what):
        """A picture of a window once it shows what the steps before should have made it show
        (shows: a test of a picture): on a busy machine a window can look still for a while before
        its program has read the last input. A picture kept to compare later ones with is taken
        once shows proves that the program has read that input (a look that differs before and
        after the step), never as the first picture that happens to be still. Past the deadline
        the last picture is given, for the check after it to say what the window showed."""
        taken = []

        def looks():
            taken.append(self.picture(name, window))
            return shows(taken[-1])
        try:
            wait_until(looks, what, interval=0.3)
        except DesktopError:
            pass
        return taken[-1]

    def focus_away_and_back(self, program):
        """Another program's window takes the focus, and the program's main window gets it back."""
        other = subprocess.Popen(["xmessage", "-name", "elsewhere", "elsewhere"], env=self.desktop.env(),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.desktop.activate(self.desktop.wait_window("^elsewhere$"))
        finally:
            other.kill()
            other.wait()
        self.desktop.run(["xdotool", "windowactivate", str(program.main)], check=False)


def main():
    for name, value in (("VORN_BIN_DIR", BIN_DIR), ("VORN_SOURCE_DIR", SOURCE_DIR),
                        ("VORN_PICTURE_DIR", PICTURE_DIR)):
        if not value:
            sys.exit(name + " is not set (ctest sets it)")
    unittest.main(verbosity=2)
