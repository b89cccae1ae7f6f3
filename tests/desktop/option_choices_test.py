"""Each value of each choice row and drop-down of the options page, chosen with the mouse in one
run and with the keys in the next: the row shows it after it is left, Apply puts it in force (the
saved plan, the tabs and the command bar as they look), and the settings file keeps it for the next
run, which shows it again. The number rows take a number in their range and refuse one beyond it
saying why."""

import os
import shutil
import tempfile

import desktop
from desktop import DesktopTest, sample, wait_until
from plan import Plan

# The main frame is made taller than usual so that every row of the page is in view.
TALL = (960, 1000)
APPLY = (57, 108)
# The label of the Days row, clicked to leave a row.
LEAVE = (220, 214)
# The choice rows: the label, the height of the first option's glyph (each further option 16
# lower), the options, and where the choice is kept: an attribute of the plan's GENERAL element
# (None: no attribute) or a key of settings.ini, with what each option is kept as.
GLYPH_X = 368
CHOICE_ROWS = [
    ("Day titles", 276, ["Weekday name", "Weekday name and date", "Date only"], ("plan", "TITLE_FORMAT", [None, "DATE", "DAYS"])),
    ("Reminder to save", 368, ["Off", "Every 5 minutes", "Every 10 minutes", "Every 15 minutes"],
     ("settings", "AutoSave", ["0", "1", "2", "3"])),
    ("Clock", 434, ["On", "Off"], ("settings", "Clock", ["Yes", ""])),
    ("Card tips", 468, ["On", "Off"], ("settings", "ContactsTT", ["Yes", ""])),
    ("Read aloud", 544, ["On", "Off"], ("settings", "TTS", ["TRUE", ""])),
    ("Separate pages", 578, ["On", "Off"], ("settings", "SeperatePages", ["Yes", ""])),
    ("Command bar", 675, ["Themed", "Plain list", "Classic", "Coloured"], ("settings", "DirectUIStyle", ["0", "1", "2", "3"])),
    ("Tabs", 741, ["Slanted silver", "Slanted blue", "Slanted olive", "Glossy orange", "Glossy grey"],
     ("settings", "TabStyle", ["0", "1", "2", "3", "4"])),
]
# The drop-downs: the middle of the value cell, its height (an open list puts the row of the
# value shown over the box, the others 20 apart), the values, and where the choice is kept.
LIST_ROWS = [
    ("First weekday", (500, 172), ["Saturday", "Sunday", "Monday"],
     ("plan", "FIRST_WEEKDAY", ["01/01/2000", "02/01/2000", "03/01/2000"])),
    ("Language", (500, 655), ["English"], ("settings", "Language", ["English"])),
]
# Return moves on to the next row and opens it; the row after these opens the file dialog, so
# the click on another row leaves them.
BEFORE_A_FILE_ROW = {"Separate pages"}
# The index of the value each row shows in a first run on the sample plan.
START = {"Day titles": 0, "Reminder to save": 0, "Clock": 1, "Card tips": 1, "Read aloud": 1, "Separate pages": 1,
         "Command bar": 3, "Tabs": 0, "First weekday": 2, "Language": 0}
# What a choice puts on screen besides its row: the tab strip and the command bar.
LOOKS = {"Tabs": (160, 66, 800, 36), "Command bar": (10, 78, 128, 580)}
# Options that look alike: without the desktop's visual styles the themed command bar is drawn
# in the coloured look.
SAME_LOOK = {("Command bar", "Coloured"): "Themed", ("Command bar", "Themed"): "Coloured"}
# The number rows: the value cell, the range, a number in the range and where it is kept.
NUMBER_ROWS = [
    # The sample has lessons, so its number of days stays as it is (Apply says so): the row takes
    # that number back after refusing the others.
    ("Days", (500, 214), (1, 21), "5", ("plan", "DAYS")),
    ("Hour index", (500, 235), (0, 10), "10", ("plan", "HOUR_INDX")),
    ("Maximum tabs", (500, 327), (1, 99), "1", ("settings", "MaxTabs")),
    ("Minimum column width", (500, 524), (50, 500), "60", ("settings", "MinColumnWidth")),
]
# The label of the First weekday row, clicked to leave a number row.
NUMBER_LEAVE = (220, 168)


def settings(program):
    path = os.path.join(program.config, "VornScheduler", "settings.ini")
    with open(path, encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


class OptionChoices(DesktopTest):

    def setUp(self):
        self.lists_shown = {}  # (row, value): the picture of the value cell showing it, as first chosen
        self.left = {}  # row: the index of the value a run left it at
        self.scratch = tempfile.mkdtemp(prefix="vorn-option-choices-")  # outlives each run's folder
        self.addCleanup(shutil.rmtree, self.scratch, True)

    def open_options(self, config=None):
        program = self.start(sample("sample.xml"), config=config)
        program.wait_main("sample.xml")
        self.desktop.resize(program.main, *TALL)
        self.desktop.settle(program.main)
        program.page("Options")
        self.desktop.settle(program.main)
        return program

    def checked(self, picture, y0, count):
        return desktop.checked_options(self.desktop, picture, GLYPH_X, y0, count)

    def apply(self, program):
        program.click(*APPLY)
        self.desktop.settle(program.main)
        others = [w for w in self.desktop.visible_windows(pid=program.process.pid) if w != program.main]
        self.assertEqual(others, [], others and desktop.box_text(self.desktop, others[-1]))

    def saved_general(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return Plan(program.document).root.find("GENERAL").attrib

    def cell(self, picture, program, at, name):
        x, y = at
        path = os.path.join(self.scratch, name.replace(" ", "-") + ".png")
        self.desktop.run(["convert", picture, "-crop", "400x16+%d+%d" % (x - 140, y - 8), "+repage", path])
        return path

    def select_row(self, program, y):
        """Clicks a row's name and waits until the row shows selected, as the keys act on it."""
        program.click(220, y)

        def selected():
            r, g, b = self.desktop.colour_at(program.main, 300, y)
            return b > 90 and r < 60 and g < 80
        wait_until(selected, "the row at %d to show selected" % y)
        self.desktop.settle(program.main)

    def choose(self, program, way, kind, row, values, current, value):
        """Chooses a value of a row with the mouse or the keys, then leaves the row."""
        target = values.index(value)
        if kind == "choice":
            _, y0, _, _ = row
            if way == "mouse":
                program.click(GLYPH_X + 30, y0 + 16 * target)
            else:
                self.select_row(program, y0 + 2)
                self.desktop.key("Return")
                # Each arrow moves the dot: once it has moved the program has read the key (and the
                # Return that opened the row, as the arrows move the dot only in the open row).
                glyphs = (GLYPH_X - 12, y0 - 1, 24, 16 * len(values))
                steps = target - current
                for _ in range(abs(steps)):
                    self.desktop.key_seen(program.main, "Down" if steps > 0 else "Up", glyphs,
                                          "the dot of %s to move %s" % (row[0], "down" if steps > 0 else "up"))
                if row[0] not in BEFORE_A_FILE_ROW:
                    self.desktop.key("Return")
        else:
            _, (x, y), _, _ = row
            if way == "mouse":
                program.click(x, y)
                self.desktop.settle(program.main)
                windows = set(self.desktop.visible_windows(pid=program.process.pid))
                program.click(x, y)
                popup = wait_until(lambda: set(self.desktop.visible_windows(pid=program.process.pid)) - windows,
                                   "the list of %s to open" % row[0]).pop()
                self.desktop.settle()
                # Off the point that opened the list: a release there within the double-click time
                # counts as the end of the opening click, and the list stays open (as with a
                # one-value list, whose value lies over the box).
                program.click(x - 100, y + 20 * (target - current))
                wait_until(lambda: popup not in self.desktop.visible_windows(pid=program.process.pid),
                           "the list of %s to close with %s chosen" % (row[0], value))
            else:
                self.select_row(program, y - 2)
                self.desktop.key("Return")
                # Each arrow shows the next value in the open row's box: once it shows, the program
                # has read the key (and the Return that opened the row: the tree's arrows change no
                # value).
                cell = (x - 140, y - 8, 400, 16)
                steps = target - current
                for _ in range(abs(steps)):
                    self.desktop.key_seen(program.main, "Down" if steps > 0 else "Up", cell,
                                          "%s to show the %s value" % (row[0], "next" if steps > 0 else "previous"))
                self.desktop.key("Return")
        # The row is left once the Days row shows selected: a picture of the row taken sooner may
        # show it still being edited.
        self.select_row(program, LEAVE[1])

    def chosen_in_list(self, program, way, row, values, current, value, label):
        """Chooses a value of a drop-down row and gives a picture once the row shows it: as it
        showed when the mouse first chose it, and, at that first time, unlike what it showed
        before."""
        name, at = row[0], row[1]
        known = self.lists_shown.get((name, value))
        if known is None and value != values[current]:
            before = self.cell(self.picture(label + "-before", program.main), program, at, label + "-before")
            shows = lambda p: not desktop.pictures_alike(self.cell(p, program, at, label + "-now"), before)
        elif known is not None:
            shows = lambda p: desktop.pictures_alike(self.cell(p, program, at, label + "-now"), known)
        else:
            shows = lambda p: True
        self.choose(program, way, "list", row, values, current, value)
        return self.picture_showing(label, program.main, shows, "the row to show " + value)

    def walk(self, program, way, start):
        """Every value of every row in turn, with the mouse from the value after the one shown
        round to one past it, with the keys from the one before it round to one before it again;
        gives what each row was left at."""
        kept = {}
        rows = [("choice", row) for row in CHOICE_ROWS] + [("list", row) for row in LIST_ROWS]
        for kind, row in rows:
            name, at, values, (where, key, stored) = row
            n = len(values)
            current = start[name]
            step = 1 if way == "mouse" else -1
            order = [values[(current + step * i) % n] for i in range(1, n + 2)] if n > 1 else values
            looks = {}
            for value in order:
                with self.subTest(way=way, row=name, value=value):
                    k = values.index(value)
                    label = "%s-%s-%d" % (way, name.replace(" ", "-"), k)
                    if kind == "choice":
                        self.choose(program, way, kind, row, values, current, value)
                        picture = self.picture_showing(label, program.main,
                                                       lambda p: self.checked(p, at, n) == [k], "the row to show " + value)
                        self.assertEqual(self.checked(picture, at, n), [k], "the row shows " + value)
                    else:
                        picture = self.chosen_in_list(program, way, row, values, current, value, label)
                        shown = self.cell(picture, program, at, "%s-%s-%d" % (way, name, k))
                        if way == "mouse" and (name, value) not in self.lists_shown:
                            for (other, v), seen in self.lists_shown.items():
                                if other == name and v != value:
                                    self.assertFalse(desktop.pictures_alike(shown, seen), "%s looks like %s" % (value, v))
                            self.lists_shown[name, value] = shown
                        else:
                            self.assertTrue(desktop.pictures_alike(shown, self.lists_shown[name, value]),
                                            "the row shows %s as it did when first chosen with the mouse" % value)
                    previous, current = values[current], k
                    if where == "settings" and name not in LOOKS:
                        continue  # applied once the row is done, and checked in the settings file
                    if name in LOOKS:
                        look = lambda p: self.desktop.region_digest(p, LOOKS[name])
                        before = look(self.picture(label + "-before-apply", program.main))
                    self.apply(program)
                    if name in LOOKS:
                        self.desktop.move(5, 1010)
                        self.desktop.settle(program.main)
                        # Apply has been read once the box shows the look this value (or its look-alike)
                        # showed before, or else a look new to the row.
                        known = looks.get(value, looks.get(SAME_LOOK.get((name, value))))
                        if known is None and SAME_LOOK.get((name, value)) == previous:
                            known = before
                        if known is not None:
                            shows = lambda p: look(p) == known
                        else:
                            shows = lambda p: look(p) != before and look(p) not in looks.values()
                        picture = self.picture_showing("%s-%s-%d-applied" % (way, name.replace(" ", "-"), k),
                                                       program.main, shows, "%s to be applied" % value)
                        seen = look(picture)
                        if (name, value) in SAME_LOOK:
                            self.assertEqual(seen, looks.get(SAME_LOOK[name, value], seen), value)
                        elif value in looks:
                            self.assertEqual(seen, looks[value], "%s looks as it did before" % value)
                        else:
                            self.assertNotIn(seen, looks.values(), "%s looks as another option did" % value)
                        looks[value] = seen
                    if where == "plan":
                        self.assertEqual(self.saved_general(program).get(key), stored[k])
            self.apply(program)
            kept[key] = (where, stored[current])
            self.left[name] = current
        return kept

    def close_and_check(self, program, kept):
        program.close_frame()
        self.assertEqual(program.wait_exit(), 0, program.output()[-2000:])
        written = settings(program)
        for key, (where, value) in kept.items():
            if where == "settings":
                self.assertEqual(written.get(key), value, key)

    def test_each_value_of_each_choice_row_and_drop_down_by_mouse_then_by_keys(self):
        program = self.open_options()
        kept = self.walk(program, "mouse", dict(START))
        self.close_and_check(program, kept)
        config = os.path.join(self.scratch, "config")
        shutil.copytree(program.config, config)
        program = self.open_options(config=config)
        # The next run shows what the settings file kept; the plan is the sample again.
        kept_rows = [(at, len(values), self.left[name]) for name, at, values, (where, _, _) in CHOICE_ROWS
                     if where == "settings"]
        picture = self.picture_showing("keys-start", program.main,
                                       lambda p: all(self.checked(p, at, n) == [k] for at, n, k in kept_rows),
                                       "the rows to show the values kept")
        for name, at, values, (where, _, _) in CHOICE_ROWS:
            if where == "settings":
                with self.subTest(row=name, shown_at_start=values[self.left[name]]):
                    self.assertEqual(self.checked(picture, at, len(values)), [self.left[name]])
        start = dict(START)
        start.update({name: self.left[name] for name, _, _, (where, _, _) in CHOICE_ROWS + LIST_ROWS
                      if where == "settings"})
        kept = self.walk(program, "keys", start)
        self.close_and_check(program, kept)

    def test_a_number_row_takes_a_number_in_its_range_and_refuses_one_beyond_saying_why(self):
        program = self.open_options()
        kept = {}
        for name, at, (low, high), number, (where, key) in NUMBER_ROWS:
            with self.subTest(row=name):
                # Below a range that starts at 0 there is no number to type: the row takes no minus.
                below = [(str(low - 1), str(low))] if low > 0 else []
                for typed, held in [(str(high + 1), str(high))] + below + [(number, number)]:
                    program.click(*at)
                    self.desktop.settle(program.main)
                    self.desktop.key("ctrl+a")
                    self.desktop.type(typed)
                    program.click(*NUMBER_LEAVE)
                    if typed != number:
                        box = wait_until(lambda: [w for w in self.desktop.visible_windows(pid=program.process.pid)
                                                  if w != program.main], "the refusal")[-1]
                        self.assertIn("%s takes numbers from %d to %d: %s was not taken. The row now holds %s"
                                      % (name, low, high, typed, held), desktop.box_text(self.desktop, box))
                        self.desktop.key("Return", window=box)
                        wait_until(lambda: box not in self.desktop.visible_windows(pid=program.process.pid),
                                   "the refusal to close")
                    self.desktop.settle(program.main)
                self.apply(program)
                if where == "plan":
                    self.assertEqual(self.saved_general(program).get(key), number)
                kept[key] = (where, number)
        self.close_and_check(program, kept)


if __name__ == "__main__":
    desktop.main()
