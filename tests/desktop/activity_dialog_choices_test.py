"""The boxes of the activity group dialog (a group's heading on the tasks page, double-clicked),
of the dialog that asks which activity an imported timetable line means, and of the one that
asks which activities of a group dropped on the timetable take the hour. Each value (the first,
a middle one and the last of each box, every option where there are few; a name typed; each tick
taken off and left on), chosen with the mouse in one run and with the keys in the next, is shown
by its row once the row is left, and is in force: the tasks page shows the group in its new
background, the plan saved after OK and Ctrl+S holds the group's name, colours and pattern, an
imported line becomes a lesson of the activity chosen (none when the question is cancelled), and
the dropped group's ticked activities, and only they, have a lesson at the hour."""

import os
import re
import shutil
import tempfile

import desktop
from desktop import DesktopTest, sample
from dialog_choices_test import DialogChoices, colour_walk, image_walk, leave_row, pixel, TABLE_COLOURS

OK = (-50, -26)
CANCEL = (-130, -26)
# The dialogs' label column and value cells.
LABEL_X = 60
VALUE_X = 300
SWATCH_X = 162

# The tasks page opens on 5a, whose first group (5a Science lab, id 1) heads its tasks: the
# heading (double-clicked to edit the group) and a point of it in the group's background, between
# its key and its name. Saving orders the groups by name and numbers them afresh: the group edited
# is the one that is none of the others.
GROUP_HEADING = (210, 170)
HEADING_BACKGROUND = (174, 176)
OTHER_GROUPS = {"5b Electives", "6a Arts", "6b Arts"}
# The rows of the group dialog: kind and the height of the value.
GROUP_ROWS = {
    "Name": ("text", 31),
    "Background": ("colour", 51),
    "Foreground": ("colour", 72),
    "Pattern": ("image", 101),
}
# What the group starts at: a background of no box of the colour table, white text, the diagonal
# cross-hatch (the patterns are numbered as their popup lays them out, 3 a row).
GROUP_START = {"Name": "5a Science lab", "Background": None, "Foreground": 39, "Pattern": 5}
# The edits of the group, one after another: the colour table's first, a middle and the last
# colour, the first, a middle and the last pattern, and names typed.
GROUP_SESSIONS = [
    {"Name": "Lab block", "Background": 0, "Foreground": 20, "Pattern": 10},
    {"Name": "Science wing", "Background": 20, "Foreground": 39, "Pattern": 0},
    {"Name": "Labs 5a", "Background": 39, "Foreground": 0, "Pattern": 5},
]
# What the saved group holds for the text colour and the pattern it was not given.
TEXT, PLAIN = "#000000", "6"

# Options > Import > Timetable, and in the question (its own coordinates) a label clicked to
# leave the Activity row and the glyph of its first option (each next one 16 below).
IMPORT_TIMETABLE = (64, 464)
QUESTION = "^Which activity[?]$"
RESOLVE_LABEL_X = 50
DETAILS_LABEL = (50, 72)
RESOLVE_GLYPH = (111, 93)
# Mia Otto teaches Mathematics to 8b, 9a and 9b: a line that names all three classes fits each.
STAFF = "Mia Otto"
CANDIDATES = ["8b", "9a", "9b"]
# The lines of the import, one a day at the hour given, and the option chosen for each (None:
# the question is cancelled).
LINES = [("Monday", 1, 0), ("Tuesday", 2, 1), ("Wednesday", 3, 2), ("Thursday", 4, None)]
DAYS = {"Monday": "03/01/2000", "Tuesday": "04/01/2000", "Wednesday": "05/01/2000", "Thursday": "06/01/2000"}
# The plan's day starts at 07:00; hour n of an imported line starts n hours later.
DAY_START = 7


# The timetable page's side bar: Activity groups, which lists the groups in the side list at the
# right (a column of the list beside its names; the group's line is the first coloured band in
# it), and the first hour of each day's column.
ACTIVITY_GROUPS = (72, 684)
SIDE_LIST_X = 952
SIDE_LIST_TOP, SIDE_LIST_BOTTOM = 140, 300
FIRST_HOURS = {"Monday": (260, 144), "Tuesday": (377, 144), "Wednesday": (491, 144), "Thursday": (605, 144)}
# The dialog that lists the group's activities (5a Science lab: its three lab groups, all able
# to take the hour, each ticked), in its own coordinates: the height of each row, the x of the
# ticks and of the labels, and the label of the group over them, clicked to leave a row.
CHOOSER = "^Activities for this hour$"
CHOOSER_ROWS = [50, 72, 93]
TICK_X = 431
CHOOSER_LABEL_X = 100
CHOOSER_LEAVE = (60, 27)
LAB_GROUPS = ["Lab group 1", "Lab group 2", "Lab group 3"]
# Each drop of the group: the day whose first hour it falls on, the rows whose tick is clicked
# (or walked to and toggled with the space bar), in order, and the lab groups then ticked. Each
# lab group takes the hour twice at most, short of its time until the last drop, so the dialog
# lists all three each time.
DROPS = [
    ("Monday", [0, 1, 2], []),
    ("Tuesday", [0], [1, 2]),
    ("Wednesday", [1], [0, 2]),
    ("Thursday", [2, 0, 0], [0, 1]),
]


def without_lessons(source, folder):
    """A copy of a plan with no lesson placed, so that every imported line can be placed."""
    text = desktop.read_bytes(source).decode("utf-16")
    kept = "".join(line for line in text.splitlines(True) if not line.startswith("<ENTRY "))
    path = os.path.join(folder, "no-lessons.xml")
    with open(path, "wb") as f:
        f.write(kept.encode("utf-16"))
    return path


def timetable_text():
    """The timetable of the import: a marker line, a line the import skips, the staff member's
    name and the lesson lines."""
    lessons = "".join("%s Hr. %d: Mathematics %s\n" % (day, hour, " ".join(CANDIDATES)) for day, hour, _ in LINES)
    return "Timetable\nWeek A\n%s\n%s" % (STAFF, lessons)


class ActivityDialogChoices(DesktopTest):

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="vorn-activity-dialogs-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.shown = {}  # (row, value): the value cell's picture when first chosen

    looks_as_first_chosen = DialogChoices.looks_as_first_chosen
    saved = DialogChoices.saved
    new_popup = DialogChoices.new_popup

    def open_row(self, dialog, way, y):
        """Opens a row's editor: a click on its value (the mouse) or Return on its label (the keys)."""
        if way == "mouse":
            self.desktop.click_in(dialog, VALUE_X, y)
        else:
            self.desktop.click_in(dialog, LABEL_X, y)
            self.desktop.settle(dialog)
            self.desktop.key("Return")
        self.desktop.settle(dialog)

    # The group dialog

    def choose_group(self, program, dialog, way, row, current, target):
        kind, y = GROUP_ROWS[row]
        if kind == "text":
            self.open_row(dialog, way, y)
            self.desktop.key("ctrl+a")
            self.desktop.type(target)
            return
        windows = set(self.desktop.visible_windows(pid=program.process.pid))
        if way == "mouse":
            self.desktop.click_in(dialog, VALUE_X, y)
            x0, y0, _, height = self.desktop.geometry(self.new_popup(program, windows))
            if kind == "colour":
                # The grid sits between the automatic box above and the box of more colours below.
                top = (height - 94) // 2
                self.desktop.click(x0 + 2 + 18 * (target % 8) + 9, y0 + top + 18 * (target // 8) + 9)
            else:
                self.desktop.click(x0 + 10 + 26 * (target % 3) + 8, y0 + 10 + 26 * (target // 3) + 8)
            return
        # Return on the label opens the row, Return again its popup; the arrows walk from the
        # value in force (black is the automatic box's colour, and from a colour of no box Left
        # leads to that box) and Return takes the value.
        self.open_row(dialog, way, y)
        self.desktop.key("Return")
        self.new_popup(program, windows)
        if kind == "colour":
            start = "auto" if current in (None, 0) else current
            keys = (["Left"] if current is None else []) + colour_walk(start, target)
        else:
            keys = image_walk(current, target)
        if keys:
            self.desktop.key(*keys)
        self.desktop.key("Return")

    def check_group_row(self, picture, way, number, row, value):
        kind, y = GROUP_ROWS[row]
        if kind == "colour":
            self.assertEqual(pixel(self.desktop, picture, SWATCH_X, y), TABLE_COLOURS[value])
            return
        height = 30 if kind == "image" else 14
        path = os.path.join(self.scratch, "group-%s-%d-%s.png" % (way, number, row))
        self.desktop.run(["convert", picture, "-crop", "280x%d+154+%d" % (height, y - height // 2), "+repage", path])
        self.looks_as_first_chosen(path, row, value)

    def test_group(self):
        for way in ("mouse", "keys"):
            program = self.start(sample("sample.xml"))
            program.wait_main("sample.xml")
            program.page("Tasks")
            self.desktop.settle(program.main)
            current = dict(GROUP_START)
            sessions = GROUP_SESSIONS if way == "mouse" else list(reversed(GROUP_SESSIONS))
            for number, session in enumerate(sessions):
                program.click(*GROUP_HEADING, repeat=2)
                dialog = self.desktop.wait_window("^Activity group$")
                self.desktop.settle(dialog)
                rows = list(GROUP_ROWS) if way == "mouse" else list(reversed(GROUP_ROWS))
                for row in rows:
                    value = session[row]
                    with self.subTest(way=way, session=number, row=row, value=value):
                        self.choose_group(program, dialog, way, row, current[row], value)
                        self.desktop.settle(dialog)
                        leave = "Name" if row != "Name" else "Pattern"
                        leave_row(self.desktop, dialog, LABEL_X, GROUP_ROWS[leave][1])
                        picture = self.picture("group-%s-%d-%s" % (way, number, row), dialog)
                        self.check_group_row(picture, way, number, row, value)
                self.desktop.click_in(dialog, *OK)
                self.desktop.wait_no_window("^Activity group$")
                self.desktop.settle(program.main)
                current = dict(session)
                colour = TABLE_COLOURS[session["Background"]]
                with self.subTest(way=way, session=number, shown="heading"):
                    # The page draws the group's heading anew once the dialog has gone: on a busy
                    # machine that may come after the window has looked still for a moment.
                    desktop.wait_until(
                        lambda: "#%02X%02X%02X" % self.desktop.colour_at(program.main, *HEADING_BACKGROUND) == colour,
                        "the heading to show %s" % colour)
                    page = self.picture("group-%s-%d-page" % (way, number), program.main)
                    self.assertEqual(pixel(self.desktop, page, *HEADING_BACKGROUND), colour)
                plan = self.saved(program)
                groups = [g.attrib for g in plan.root.iter("GROUP") if g.get("TAG") not in OTHER_GROUPS]
                with self.subTest(way=way, session=number, saved="GROUP"):
                    self.assertEqual([(g.get("TAG"), g.get("BACKGROUND"), g.get("FOREGROUND", TEXT),
                                       g.get("HATCH", PLAIN)) for g in groups],
                                     [(session["Name"], colour, TABLE_COLOURS[session["Foreground"]],
                                       str(session["Pattern"]))])
                    # The group keeps its activities.
                    self.assertCountEqual([a.get("TAG") for a in plan.root.iter("ACTIVITY")
                                           if a.get("GROUP") == groups[0].get("ID")], LAB_GROUPS)

    # The question of which activity an imported line means

    def answer(self, program, way, question, target, number):
        """Chooses an option of the question's Activity row (one other than the first shown is
        chosen before the first, so that the first is a choice of its own) and presses OK, or
        presses Cancel."""
        y0 = RESOLVE_GLYPH[1]
        if target is None:
            self.desktop.click_in(question, *CANCEL)
            return
        steps = [1, target] if target == 0 else [target]
        if way == "mouse":
            for k in steps:
                self.desktop.click_in(question, RESOLVE_GLYPH[0] + 30, y0 + 16 * k)
                self.desktop.settle(question)
        else:
            self.desktop.click_in(question, RESOLVE_LABEL_X, y0 + 2)
            self.desktop.settle(question)
            self.desktop.key("Return")
            # Each arrow moves the dot: once it has moved the program has read the key (and the
            # Return that opened the row, as the arrows move the dot only in the open row).
            glyphs = (RESOLVE_GLYPH[0] - 12, y0 - 1, 24, 16 * (max(steps) + 1))
            current = 0
            for k in steps:
                for _ in range(abs(k - current)):
                    self.desktop.key_seen(question, "Down" if k > current else "Up", glyphs,
                                          "the dot of the Activity row to move")
                current = k
            self.desktop.key("Return")
        self.desktop.settle(question)
        self.desktop.click_in(question, *DETAILS_LABEL)
        self.desktop.settle(question)
        picture = self.picture_showing(
            "resolve-%s-%d" % (way, number), question,
            lambda p: desktop.checked_options(self.desktop, p, RESOLVE_GLYPH[0], y0, len(CANDIDATES)) == [target],
            "the question to show the choice")
        try:
            self.assertEqual(desktop.checked_options(self.desktop, picture, RESOLVE_GLYPH[0], y0, len(CANDIDATES)),
                             [target])
        finally:
            self.desktop.click_in(question, *OK)  # on to the next line's question

    def test_resolver(self):
        plan_path = without_lessons(sample("sample.xml"), self.scratch)
        for way in ("mouse", "keys"):
            lines = LINES if way == "mouse" else [(day, hour, None if k is None else len(CANDIDATES) - 1 - k)
                                                 for day, hour, k in LINES]
            program = self.start(plan_path)
            program.wait_main("no-lessons.xml")
            program.page("Options")
            self.desktop.settle(program.main)
            self.desktop.set_clipboard(timetable_text().encode("utf-8"))
            program.click(*IMPORT_TIMETABLE)
            dialog = self.desktop.wait_window("^Import a timetable$")
            self.desktop.settle(dialog)
            self.desktop.click_in(dialog, *OK)
            asked = set()
            for number, (day, hour, target) in enumerate(lines):
                # One question a line, each a window of its own.
                question = desktop.wait_until(
                    lambda: [w for w in self.desktop.visible_windows(name=QUESTION) if w not in asked],
                    "the question on %s" % day)[-1]
                asked.add(question)
                self.desktop.settle(question)
                with self.subTest(way=way, line=day, option=target):
                    self.answer(program, way, question, target, number)
            self.desktop.wait_no_window(QUESTION)
            self.desktop.settle(program.main)
            plan = self.saved(program)
            lessons = {day: (activity, start) for activity, day, start, _ in plan.named_entries()}
            for day, hour, target in lines:
                with self.subTest(way=way, saved=day, option=target):
                    expected = None
                    if target is not None:
                        expected = (("Mathematics", CANDIDATES[target]), "%02d:00" % (DAY_START + hour))
                    self.assertEqual(lessons.get(DAYS[day]), expected)

    # The activities of a group dropped on the timetable

    def group_line(self, program):
        """The middle of the group's line in the side list: the first band of colour in it."""
        picture = self.picture("side-list", program.main)
        out = self.desktop.run(["convert", picture, "-crop", "1x%d+%d+%d" % (SIDE_LIST_BOTTOM - SIDE_LIST_TOP,
                                                                             SIDE_LIST_X, SIDE_LIST_TOP),
                                "+repage", "txt:-"])
        rows = [int(y) for y, colour in re.findall(r"^0,(\d+): .*(#[0-9A-F]{6})", out, re.M) if colour != "#FFFFFF"]
        band = []
        for y in rows:
            if band and y != band[-1] + 1:
                if len(band) >= 10:
                    break
                band = []
            band.append(y)
        self.assertGreaterEqual(len(band), 10, "the group's line in the side list")
        return SIDE_LIST_X - 70, SIDE_LIST_TOP + (band[0] + band[-1]) // 2

    def ticked(self, picture):
        """Which rows of the chooser show a tick: dark pixels inside the box."""
        shown = []
        for k, y in enumerate(CHOOSER_ROWS):
            out = self.desktop.run(["convert", picture, "-crop", "8x8+%d+%d" % (TICK_X - 2, y - 3), "+repage", "txt:-"])
            dark = [1 for r, g, b in re.findall(r"\((\d+),(\d+),(\d+)", out) if int(r) + int(g) + int(b) < 200]
            if len(dark) >= 4:
                shown.append(k)
        return shown

    def toggle(self, chooser, way, rows):
        if way == "mouse":
            for k in rows:
                self.desktop.click_in(chooser, TICK_X, CHOOSER_ROWS[k])
                self.desktop.settle(chooser)
            return
        # Return on the first row's label opens it; Up and Down walk the rows, the space bar
        # toggles the one reached.
        self.desktop.click_in(chooser, CHOOSER_LABEL_X, CHOOSER_ROWS[0])
        self.desktop.settle(chooser)
        self.desktop.key("Return")
        current = 0
        for k in rows:
            steps = ["Down" if k > current else "Up"] * abs(k - current)
            self.desktop.key(*(steps + ["space"]))
            current = k
        self.desktop.settle(chooser)

    def test_chooser(self):
        plan_path = without_lessons(sample("sample.xml"), self.scratch)
        for way in ("mouse", "keys"):
            program = self.start(plan_path)
            program.wait_main("no-lessons.xml")
            program.page("Timetable")
            self.desktop.settle(program.main)
            program.click(*ACTIVITY_GROUPS)
            self.desktop.settle(program.main)
            for day, rows, expected in DROPS:
                x, y, _, _ = self.desktop.geometry(program.main)
                line = self.group_line(program)
                hour = FIRST_HOURS[day]
                self.desktop.drag((x + line[0], y + line[1]), (x + hour[0], y + hour[1]), program.main,
                                  watch=program.STATUS_TEXT)
                chooser = self.desktop.wait_window(CHOOSER)
                self.desktop.settle(chooser)
                with self.subTest(way=way, day=day, rows=rows):
                    start = self.picture_showing("chooser-%s-%s-start" % (way, day), chooser,
                                                 lambda p: self.ticked(p) == [0, 1, 2], "every line ticked")
                    self.assertEqual(self.ticked(start), [0, 1, 2])
                    self.toggle(chooser, way, rows)
                    self.desktop.click_in(chooser, *CHOOSER_LEAVE)
                    self.desktop.settle(chooser)
                    toggled = self.picture_showing("chooser-%s-%s" % (way, day), chooser,
                                                   lambda p: self.ticked(p) == expected, "the lines toggled")
                    self.assertEqual(self.ticked(toggled), expected)
                self.desktop.click_in(chooser, *OK)
                self.desktop.wait_no_window(CHOOSER)
                self.desktop.settle(program.main)
                placed = [activity[0] for activity, on, start, _ in self.saved(program).named_entries()
                          if on == DAYS[day]]
                with self.subTest(way=way, saved=day):
                    self.assertCountEqual(placed, [LAB_GROUPS[k] for k in expected])


if __name__ == "__main__":
    desktop.main()
