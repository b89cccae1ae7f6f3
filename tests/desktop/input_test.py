"""The journeys' input: what the driver sends over its kept connection reaches a window as the
same events, in the same order and with the same modifiers, as xdotool's own run of the words,
and leaves the keyboard's mapping as it was."""

import os
import re
import signal
import subprocess
import tempfile
import time
from unittest import mock

import desktop
import x_input
from desktop import DesktopTest, wait_until

# What a window reads of the input, with the key ending each run.
EVENT = re.compile(r"^(KeyPress|KeyRelease|ButtonPress|ButtonRelease) event.*?state (0x[0-9a-f]+), "
                   r"(?:keycode \d+ \(keysym 0x[0-9a-f]+, ([^)]*)\)|button (\d+))", re.S)
ROOT_POINT = re.compile(r"root:\((-?\d+),(-?\d+)\)")
PRESS_TIME = re.compile(r"^ButtonPress event.*?time (\d+)", re.S | re.M)
END_KEY = "F12"
DOUBLE_CLICK_MS = 400  # the shorter of the program's double-click times (its own windows 500, Qt's 400)


# The keysyms that steps types without a key of the keymap, in order.
KEYSYMS_WITHOUT_KEY = ["eacute", "U03A9", "U062A"]


def steps(x, y):
    """The words of every kind the journeys send, at points of a window at x, y."""
    return [
        ["key", "--clearmodifiers", "--delay", "60", "ctrl+s", "shift+Tab", "A", "Return", "alt+f", "Page_Down"],
        ["type", "--clearmodifiers", "--delay", "40", "aZ:/ 3é\u03a9\u062a\t"],
        ["mousemove", "--sync", str(x + 40), str(y + 50), "click", "--repeat", "2", "--delay", "80", "1"],
        ["keydown", "ctrl"],
        ["mousemove", "--sync", str(x + 90), str(y + 60), "click", "3"],
        ["key", "--clearmodifiers", "--delay", "60", "b"],
        ["keyup", "ctrl"],
        ["mousedown", "1"],
        ["mousemove", "--sync", str(x + 150), str(y + 120), "mousemove", "--sync", str(x + 160), str(y + 125)],
        ["mouseup", "1"],
        ["click", "--repeat", "3", "--delay", "60", "5"],
    ]


def events(log):
    """(kind, modifier state, key or button, point) of each key and button event in xev's log.
    A key is named by its keysym; a release's keysym is left out, as xdotool takes a key bound for
    a moment away again before its release."""
    found = []
    for block in log.split("\n\n"):
        event = EVENT.search(block.strip())
        if not event:
            continue
        kind, state, key, button = event.groups()
        point = ROOT_POINT.search(block).groups()
        what = button or (key if kind == "KeyPress" else "")
        found.append((kind, state, what, point if button else None))
    return found


def keys_pressed(read, start):
    """The keys a window reads pressed from a place in its log, once it has read END_KEY."""
    def ended():
        found = read(start)
        return found if ("KeyPress", "0x0", END_KEY, None) in found else None
    return [key for kind, _, key, _ in wait_until(ended, "the window to read the keys") if kind == "KeyPress"]


def button_events(steps):
    """How many button events steps of xdotool words make."""
    made = {"click": lambda options: 2 * options.get("repeat", 1), "mousedown": lambda _: 1, "mouseup": lambda _: 1}
    return sum(made.get(command, lambda _: 0)(options) for command, options, _ in steps)


class Input(DesktopTest):

    def event_tester(self):
        """xev's window, its process, and a reader of the events it has read since a place in its log."""
        log_file = tempfile.NamedTemporaryFile("w+", suffix=".log", delete=False)
        self.addCleanup(os.unlink, log_file.name)
        self.addCleanup(log_file.close)
        errors = tempfile.TemporaryFile("w+")
        self.addCleanup(errors.close)
        watcher = subprocess.Popen(["stdbuf", "-oL", "xev", "-geometry", "400x300+100+100", "-event", "keyboard",
                                    "-event", "button"], env=self.desktop.env(), stdout=log_file, stderr=errors)
        self.addCleanup(watcher.wait)
        self.addCleanup(watcher.kill)
        try:
            window = self.desktop.wait_window("^Event Tester$")
        except desktop.DesktopError as error:
            errors.seek(0)
            raise desktop.DesktopError("%s; xev %s: %s; windows: %s" % (
                error, "running" if watcher.poll() is None else "ended with %s" % watcher.returncode,
                errors.read()[-2000:], [self.desktop.title(w) for w in self.desktop.visible_windows()]))

        def read(start):
            return events(self.read_log(start))
        self.event_log = log_file.name
        return window, watcher, read, lambda: os.path.getsize(log_file.name)

    def read_log(self, start):
        """xev's log from a place in it."""
        with open(self.event_log, encoding="utf-8", errors="replace") as f:
            f.seek(start)
            return f.read()

    def test_the_driver_sends_what_xdotool_sends(self):
        window, _, read, log_size = self.event_tester()
        x, y, _, _ = self.desktop.geometry(window)
        keymap = self.desktop.input.mapping()

        def read_events(send):
            """The events a window reads of the steps. The window manager holds a button's events
            until it has seen the press (it may raise the window), while keys pass: each step
            waits until its buttons are read, so that keys and buttons keep their order."""
            self.desktop.activate(window)
            start = log_size()
            buttons = 0
            for words in steps(x, y) + [["key", END_KEY]]:
                send(words)
                buttons += button_events(self.desktop.input.parse(words))
                wait_until(lambda: sum(kind.startswith("Button") for kind, *_ in read(start)) >= buttons,
                           "the window to read %d button events" % buttons)
            return wait_until(lambda: (lambda found: found if ("KeyPress", "0x0", END_KEY, None) in found and
                                       found[-1][0] == "KeyRelease" else None)(read(start)),
                              "the window to read the input")

        def by_xdotool(words):
            subprocess.run(["xdotool"] + words, env=self.desktop.env(), check=True, timeout=desktop.WAIT)

        def by_driver(words):
            self.assertTrue(self.desktop.input.run(words), words)

        expected = read_events(by_xdotool)
        self.desktop.move(x + 5, y + 5)  # both runs start away from the points they move to
        sent = read_events(by_driver)
        # xdotool binds each keysym without a key to the same keycode for a moment only: on a busy
        # machine the window may read a press once that keycode is taken back (NoSymbol) or bound
        # to the next such keysym. Those presses are compared as the driver's, checked on their own.
        momentary = {"NoSymbol"} | set(KEYSYMS_WITHOUT_KEY)
        expected = [s if e[0] == s[0] == "KeyPress" and e[1] == s[1] and {e[2], s[2]} <= momentary else e
                    for e, s in zip(expected, sent)] + expected[len(sent):]
        self.assertEqual(sent, expected)
        self.assertEqual([key for kind, _, key, _ in sent if kind == "KeyPress" and key in momentary],
                         KEYSYMS_WITHOUT_KEY)
        self.assertIn(("ButtonPress", "0x4", "3", (str(x + 90), str(y + 60))), sent)  # Ctrl held
        # The driver's bindings of keysyms without a key stay until the window has read its keys.
        self.desktop.input.let_go_of_bindings()
        self.desktop.input.keymap = None
        self.assertEqual(self.desktop.input.mapping(), keymap)

    def test_a_window_that_reads_its_keys_late_still_reads_each_keysym_without_a_key(self):
        # The window is held while the keys are sent, as a busy machine may hold it, and reads
        # them all at once afterwards: the keysyms bound for the moment must still be bound.
        window, watcher, read, log_size = self.event_tester()
        self.addCleanup(self.desktop.input.let_go_of_bindings)
        self.desktop.activate(window)
        start = log_size()
        watcher.send_signal(signal.SIGSTOP)
        try:
            self.assertTrue(self.desktop.input.run(["type", "--delay", "20", "\u03a9\u062ax\u0416"]))
            self.assertTrue(self.desktop.input.run(["key", END_KEY]))
        finally:
            watcher.send_signal(signal.SIGCONT)
        self.assertEqual(keys_pressed(read, start), ["U03A9", "U062A", "x", "U0416", END_KEY])

    def test_a_key_held_long_between_its_press_and_release_is_read_once(self):
        # A journey held up between a key's press and its release, as a busy machine may hold it:
        # the window reads the key once, however long the hold.
        window, _, read, log_size = self.event_tester()
        self.desktop.activate(window)
        start = log_size()
        self.assertTrue(self.desktop.input.run(["keydown", "a"]))
        time.sleep(1.5)
        self.assertTrue(self.desktop.input.run(["keyup", "a"]))
        self.assertTrue(self.desktop.input.run(["key", END_KEY]))
        self.assertEqual(keys_pressed(read, start), ["a", END_KEY])

    def test_a_double_click_held_up_between_its_clicks_stays_double(self):
        # The driver held up wherever it waits, as a busy machine may hold it: the window still
        # reads the two clicks the delay asked for apart, within a double click's time.
        window, _, _, log_size = self.event_tester()
        x, y, _, _ = self.desktop.geometry(window)
        self.desktop.activate(window)
        start = log_size()
        held = time.sleep
        with mock.patch.object(x_input.time, "sleep", lambda seconds: held(seconds + 1.0)):
            self.assertTrue(self.desktop.input.run(["mousemove", str(x + 40), str(y + 40),
                                                    "click", "--repeat", "2", "--delay", "80", "1"]))

        def press_times():
            times = [int(t) for t in PRESS_TIME.findall(self.read_log(start))]
            return times if len(times) == 2 else None
        first, second = wait_until(press_times, "the window to read both presses")
        self.assertGreaterEqual(second - first, 80)
        self.assertLess(second - first, DOUBLE_CLICK_MS)

    def test_a_word_it_does_not_send_itself_leaves_the_command_to_xdotool(self):
        self.assertFalse(self.desktop.input.run(["mousemove", "--sync", "10", "10", "getmouselocation"]))
        self.assertNotEqual(self.desktop.pointer(), (10, 10))


if __name__ == "__main__":
    desktop.main()
