"""Real X input sent over the journeys' kept connection to the server (the XTEST extension), in
place of an xdotool run for each step: a run costs a process start and a connection, many times
the processor time of the few events it sends, and a journey sends thousands.

XInput.run takes the xdotool words the journeys use (mousemove, click, mousedown, mouseup, key,
keydown, keyup, type, windowactivate, windowsize, chained as xdotool chains them) and sends what
xdotool sends, with its pauses: half the delay after each key's press and after its release, the
delay between the clicks of a repeat. A word it does not know leaves the whole command to xdotool.
"""

import ctypes
import time

NO_SYMBOL = 0
CURRENT_TIME = 0
CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY = 1 << 19
SUBSTRUCTURE_REDIRECT = 1 << 20
DEFAULT_DELAY = 12  # ms, xdotool's delay between keys when none is given

MODIFIER_NAMES = {"ctrl": "Control_L", "control": "Control_L", "alt": "Alt_L", "shift": "Shift_L",
                  "super": "Super_L", "meta": "Meta_L"}
TYPED_NAMES = {"\n": "Return", "\t": "Tab"}


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]


class ModifierKeymap(ctypes.Structure):
    _fields_ = [("max_keypermod", ctypes.c_int), ("modifiermap", ctypes.POINTER(ctypes.c_ubyte))]


class InputError(AssertionError):
    pass


class XInput:
    """Sends key and pointer events through a kept connection (an XDisplay's)."""

    COMMANDS = ("mousemove", "click", "mousedown", "mouseup", "key", "keydown", "keyup", "type",
                "windowactivate", "windowsize")

    def __init__(self, looks, timeout):
        c = ctypes
        self.looks, self.timeout = looks, timeout
        self.x, self.connection = looks.x, looks.connection
        tst = c.CDLL("libXtst.so.6")
        tst.XTestQueryExtension.argtypes = [c.c_void_p] + [c.POINTER(c.c_int)] * 4
        tst.XTestFakeKeyEvent.argtypes = [c.c_void_p, c.c_uint, c.c_int, c.c_ulong]
        tst.XTestFakeButtonEvent.argtypes = [c.c_void_p, c.c_uint, c.c_int, c.c_ulong]
        tst.XTestFakeMotionEvent.argtypes = [c.c_void_p, c.c_int, c.c_int, c.c_int, c.c_ulong]
        numbers = [c.c_int() for _ in range(4)]
        if not tst.XTestQueryExtension(self.connection, *map(c.byref, numbers)):
            raise InputError("the X server has no XTEST extension")
        self.tst = tst
        x = self.x
        x.XStringToKeysym.restype = c.c_ulong
        x.XStringToKeysym.argtypes = [c.c_char_p]
        x.XDisplayKeycodes.argtypes = [c.c_void_p, c.POINTER(c.c_int), c.POINTER(c.c_int)]
        x.XGetKeyboardMapping.restype = c.POINTER(c.c_ulong)
        x.XGetKeyboardMapping.argtypes = [c.c_void_p, c.c_ubyte, c.c_int, c.POINTER(c.c_int)]
        x.XChangeKeyboardMapping.argtypes = [c.c_void_p, c.c_int, c.c_int, c.POINTER(c.c_ulong), c.c_int]
        x.XQueryKeymap.argtypes = [c.c_void_p, c.c_char * 32]
        x.XGetModifierMapping.restype = c.POINTER(ModifierKeymap)
        x.XGetModifierMapping.argtypes = [c.c_void_p]
        x.XFreeModifiermap.argtypes = [c.POINTER(ModifierKeymap)]
        x.XSendEvent.argtypes = [c.c_void_p, c.c_ulong, c.c_int, c.c_long, c.POINTER(XEvent)]
        x.XResizeWindow.argtypes = [c.c_void_p, c.c_ulong, c.c_uint, c.c_uint]
        x.XFlush.argtypes = [c.c_void_p]
        self.keymap = None
        # Keycodes bound to keysyms that have no key, kept until let_go_of_bindings: a window
        # reads a key by looking its keycode up in the mapping it has at that moment, so a
        # binding taken back at the key's release may be gone before a busy window reads even
        # the press, which it then names NoSymbol.
        self.bound = []

    # The words

    def parse(self, words):
        """The steps of an xdotool command line as (command, options, arguments); None when a word
        is not one this sends itself."""
        steps, i = [], 0
        while i < len(words):
            command = words[i]
            if command not in self.COMMANDS:
                return None
            i += 1
            options = {}
            while i < len(words) and words[i].startswith("--"):
                option = words[i][2:]
                if option in ("sync", "clearmodifiers"):
                    options[option] = True
                    i += 1
                elif option in ("delay", "repeat"):
                    options[option] = int(words[i + 1])
                    i += 2
                else:
                    return None
            count = {"mousemove": 2, "click": 1, "mousedown": 1, "mouseup": 1, "type": 1, "windowactivate": 1,
                     "windowsize": 3}.get(command)
            if count is None:  # key, keydown, keyup: every word up to the next command
                end = i
                while end < len(words) and words[end] not in self.COMMANDS:
                    end += 1
                count = end - i
            steps.append((command, options, words[i:i + count]))
            i += count
        return steps

    def run(self, words):
        """Sends an xdotool command line; False (nothing sent) when it holds a word this does not
        send itself."""
        steps = self.parse(words)
        if steps is None:
            return False
        for command, options, args in steps:
            getattr(self, "_" + command)(options, *args)
        return True

    # Pointer

    def _mousemove(self, options, x, y):
        x, y = int(x), int(y)
        self.tst.XTestFakeMotionEvent(self.connection, -1, x, y, CURRENT_TIME)
        self.x.XSync(self.connection, 0)
        if options.get("sync"):
            self.wait(lambda: self.looks.pointer() == (x, y), "the pointer to reach %d,%d" % (x, y))

    def button(self, button, press):
        self.tst.XTestFakeButtonEvent(self.connection, int(button), 1 if press else 0, CURRENT_TIME)
        self.x.XSync(self.connection, 0)

    def _click(self, options, button):
        # The clicks of a repeat go to the server at once, the server holding each after the
        # first for the delay: a journey held up between them, as a busy machine may hold it,
        # would otherwise turn a double click into two single ones.
        for k in range(options.get("repeat", 1)):
            delay = options.get("delay", 100) if k else CURRENT_TIME
            self.tst.XTestFakeButtonEvent(self.connection, int(button), 1, delay)
            self.tst.XTestFakeButtonEvent(self.connection, int(button), 0, CURRENT_TIME)
        self.x.XSync(self.connection, 0)

    def _mousedown(self, _options, button):
        self.button(button, True)

    def _mouseup(self, _options, button):
        self.button(button, False)

    # Keys

    def mapping(self):
        """The server's keyboard mapping: (first keycode, keysyms of each keycode)."""
        if self.keymap is None:
            c = ctypes
            low, high, per = c.c_int(), c.c_int(), c.c_int()
            self.x.XDisplayKeycodes(self.connection, c.byref(low), c.byref(high))
            count = high.value - low.value + 1
            syms = self.x.XGetKeyboardMapping(self.connection, low.value, count, c.byref(per))
            rows = [[syms[k * per.value + i] for i in range(per.value)] for k in range(count)]
            self.x.XFree(syms)
            self.keymap = (low.value, rows)
        return self.keymap

    def place_of(self, keysym):
        """(keycode, needs shift) of a keysym in the keymap's first two levels, or None."""
        low, rows = self.mapping()
        for level in (0, 1):
            for k, row in enumerate(rows):
                if len(row) > level and row[level] == keysym:
                    return low + k, level == 1
        return None

    def keysym(self, name):
        found = self.x.XStringToKeysym(MODIFIER_NAMES.get(name.lower(), name).encode())
        if found == NO_SYMBOL and len(name) == 1:
            found = self.char_keysym(name) or NO_SYMBOL
        if found == NO_SYMBOL:
            raise InputError("no key named %r" % name)
        return found

    @staticmethod
    def char_keysym(char):
        if char in TYPED_NAMES:
            return None
        code = ord(char)
        return code if 0x20 <= code <= 0x7e or 0xa0 <= code <= 0xff else 0x01000000 | code

    def key_event(self, keycode, press, pause):
        self.tst.XTestFakeKeyEvent(self.connection, keycode, 1 if press else 0, CURRENT_TIME)
        self.x.XSync(self.connection, 0)
        if pause:
            time.sleep(pause)

    def spare_keycode(self):
        """A keycode that the keymap leaves without keysyms, for a keysym that has no key. When
        every spare keycode holds a binding of ours, the oldest is taken back for it."""
        low, rows = self.mapping()
        for k in range(len(rows)):
            if not any(rows[k]):
                return low + k
        if not self.bound:
            raise InputError("the keymap has no free keycode")
        oldest = self.bound.pop(0)
        self.bind(oldest, NO_SYMBOL)
        return oldest

    def bind(self, keycode, keysym):
        syms = (ctypes.c_ulong * 2)(keysym, keysym)
        self.x.XChangeKeyboardMapping(self.connection, keycode, 2, syms, 1)
        self.x.XSync(self.connection, 0)
        if self.keymap is not None:
            low, rows = self.keymap
            row = rows[keycode - low]
            row[:] = [keysym, keysym] + [NO_SYMBOL] * (len(row) - 2)

    def let_go_of_bindings(self):
        """Takes back the keycodes bound to keysyms without a key: the keymap is as it was. Only
        once the windows have read the keys sent with them."""
        while self.bound:
            self.bind(self.bound.pop(), NO_SYMBOL)

    def strokes(self, keysyms):
        """The keys a chord of keysyms is pressed with, in pressing order, each with whether a
        pause follows it (not after a Shift that only reaches a key's second level). A keysym
        without a key is bound to a spare keycode first."""
        keys = []
        shift = self.place_of(self.keysym("Shift_L"))[0]
        for keysym in keysyms:
            place = self.place_of(keysym)
            if place is None:
                spare = self.spare_keycode()
                self.bind(spare, keysym)
                self.bound.append(spare)
                place = (spare, False)
            if place[1] and shift not in (code for code, _ in keys):
                keys.append((shift, False))
            keys.append((place[0], True))
        return keys

    def chord(self, keysyms, press=True, release=True, pause=0.0):
        """Presses a chord (modifiers first) and lets its keys go in the same order, as xdotool
        does."""
        keys = self.strokes(keysyms)
        for down in [True] * press + [False] * release:
            for code, paused in keys:
                self.key_event(code, down, pause if paused else 0)

    def held_modifiers(self):
        """The modifier keys held down now, as keycodes."""
        c = ctypes
        keys = (c.c_char * 32)()
        self.x.XQueryKeymap(self.connection, keys)
        down = {k for k in range(256) if keys.raw[k // 8] & (1 << (k % 8))}
        mapping = self.x.XGetModifierMapping(self.connection)
        per = mapping.contents.max_keypermod
        codes = {mapping.contents.modifiermap[i] for i in range(8 * per)} - {0}
        self.x.XFreeModifiermap(mapping)
        return sorted(codes & down)

    def without_modifiers(self, options, send):
        """Sends with the modifiers held now let go first and pressed again after, as xdotool's
        --clearmodifiers does."""
        held = self.held_modifiers() if options.get("clearmodifiers") else []
        for code in held:
            self.key_event(code, False, 0)
        try:
            send()
        finally:
            for code in held:
                self.key_event(code, True, 0)

    def _key(self, options, *sequences):
        delay = options.get("delay", DEFAULT_DELAY) / 1000

        def send():
            for sequence in sequences:
                self.chord([self.keysym(part) for part in sequence.split("+")], pause=delay / 2)
        self.without_modifiers(options, send)

    def _keydown(self, options, *sequences):
        for sequence in sequences:
            self.chord([self.keysym(part) for part in sequence.split("+")], release=False,
                       pause=options.get("delay", DEFAULT_DELAY) / 1000)

    def _keyup(self, options, *sequences):
        for sequence in sequences:
            self.chord([self.keysym(part) for part in sequence.split("+")], press=False,
                       pause=options.get("delay", DEFAULT_DELAY) / 1000)

    def _type(self, options, text):
        delay = options.get("delay", DEFAULT_DELAY) / 1000

        def send():
            for char in text:
                keysym = self.char_keysym(char) or self.keysym(TYPED_NAMES[char])
                self.chord([keysym], pause=delay / 2)
        self.without_modifiers(options, send)

    # Windows

    def _windowactivate(self, options, window):
        """Asks the window manager to activate a window, as a pager does."""
        window = int(window)
        event = XEvent()
        event.client.type = CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.looks.atom("_NET_ACTIVE_WINDOW")
        event.client.format = 32
        event.client.data[0] = 2  # the request comes from a pager: no focus stealing rules
        event.client.data[1] = CURRENT_TIME
        self.x.XSendEvent(self.connection, self.looks.root, 0, SUBSTRUCTURE_NOTIFY | SUBSTRUCTURE_REDIRECT,
                          ctypes.byref(event))
        self.x.XSync(self.connection, 0)
        if options.get("sync"):
            self.wait(lambda: self.looks.active_window() == window, "window %d to be active" % window)

    def _windowsize(self, options, window, width, height):
        window = int(window)
        self.x.XResizeWindow(self.connection, window, int(width), int(height))
        self.x.XSync(self.connection, 0)
        if options.get("sync"):
            self.wait(lambda: self.looks.geometry(window)[2:] == (int(width), int(height)),
                      "window %d to be %sx%s" % (window, width, height))

    def wait(self, condition, what):
        deadline = time.monotonic() + self.timeout
        while not condition():
            if time.monotonic() > deadline:
                raise InputError("timed out waiting for " + what)
            time.sleep(0.005)
