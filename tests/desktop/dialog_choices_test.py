"""The boxes of the palette dialog, the automatic placement's settings, the absence wizard's
details and the options page's plan kind: each value (the first, a middle one and the last of
each box; texts of no list typed into a drop-down), chosen with the mouse in one run and with the
keys in the next, is shown by its row once the row is left and is in force: the saved plan after
OK or Finish and Ctrl+S holds the colours, pattern, absence, settings or start date given, and the
placement's settings come back when its wizard opens again."""

import os
import shutil
import tempfile

import desktop
from desktop import DesktopTest, sample, wait_until
from plan import Plan
from solver_test import FIXTURE as OPEN_LESSONS, enabled_button, wizard_point

OK = (-50, -26)
# The options page's side panel: Tools > Place lessons and Activity colours.
PLACE_LESSONS = (74, 516)
ACTIVITY_COLOURS = (76, 537)

# The palette dialog (its own coordinates): the label column, the glyphs of a choice row's
# options (each 16 below the last), the value cells and the arrow of the name's drop-down.
LABEL_X = 60
GLYPH_X = 162
VALUE_X = 300
ARROW_X = 439
SWATCH_X = 162
# The activity names of the settings' word list, which Name contains offers.
NAMES = ["Chemistry", "English", "Latin"]
# The rows: label, kind, the height of the value (of the first option's glyph for a choice).
ROWS = {
    "Name contains": ("list", 27),
    "First colour": ("choice", 51),
    "Background": ("colour", 85),
    "Second colour": ("choice", 106),
    "Foreground": ("colour", 140),
    "Pattern": ("choice", 161),
    "Fill": ("image", 203),
}
# A row's label clicked to leave another row, and the one to leave that row itself.
LEAVE = ("First colour", "Pattern")
# The colour popup's table (the program's own 40 colours, 8 a row): the first, a middle one and
# the last chosen; and the patterns (11, 3 a row) with the names their rows show.
TABLE_COLOURS = {0: "#000000", 20: "#7FFFD4", 39: "#FFFFFF"}
PATTERNS = 11
# The sessions of the dialog: for each row the index of the value chosen (a choice row: 0 gives
# the colour or pattern, 1 leaves it). Together they take each row's first, middle and last value.
SESSIONS = [
    {"Name contains": 0, "First colour": 0, "Background": 0, "Second colour": 0, "Foreground": 20, "Pattern": 0,
     "Fill": 0},
    {"Name contains": 1, "First colour": 0, "Background": 20, "Second colour": 1, "Foreground": 39, "Pattern": 0,
     "Fill": 5},
    {"Name contains": 2, "First colour": 1, "Background": 39, "Second colour": 0, "Foreground": 0, "Pattern": 1,
     "Fill": 10},
]
# What the rows start at in a new dialog: both colours given, white on black, the plain fill.
START = {"First colour": 0, "Background": 39, "Second colour": 0, "Foreground": "auto", "Pattern": 0, "Fill": 6}
# What the saved activity holds for no colour or pattern of its own.
WINDOW, TEXT, PLAIN = "#FFFFFF", "#000000", 6

# The automatic placement wizard (its own coordinates): Next and Finish, the run page's start
# button; on its settings page the label column, the glyphs of the choice rows' options, the
# value of Limit and the arrows of its spin box.
WIZARD = "^Automatic Placement$"
NEXT, FINISH = (331, -22), (417, -22)
START_RUN = (523, 285)
SOLVER_LABEL_X = 230
# A point of the label column clear of the labels that are clicked to leave a row.
SOLVER_SELECTED_X = 275
SOLVER_GLYPH_X = 298
LIMIT = (400, 147)
LIMIT_UP, LIMIT_DOWN = (547, 141), (547, 152)
# The rows: label, kind, the height of the first option's glyph or of the value, the options.
SOLVER_ROWS = {
    "Method": ("choice", 30, 3),
    "Population": ("choice", 80, 4),
    "Limit": ("number", 147, None),
    "Position rules": ("choice", 167, 2),
}
POPULATIONS = [100, 250, 500, 1000]
# Each run of the wizard: the option of each choice row and the limit. A limit is typed one
# beside it and stepped there with the spin box's arrow (the mouse) or Up and Down (the keys),
# or typed as it is.
SOLVER_SESSIONS = [
    {"Method": 0, "Population": 3, "Limit": 1000, "Position rules": 0},
    {"Method": 1, "Population": 2, "Limit": 5, "Position rules": 1},
    {"Method": 2, "Population": 0, "Limit": 500, "Position rules": 0},
]
# How a limit is reached: typed, then stepped up or down.
LIMIT_STEPS = {1000: ("999", "up"), 5: ("6", "down"), 500: ("500", None)}
# What a new plan's wizard starts at: the fixture's stored settings.
SOLVER_START = {"Method": 0, "Population": 0, "Limit": 100, "Position rules": 1}

# The absence wizard of the timetable page (New absence), its own coordinates: the days' ticks
# (each 18 below the last) and, on its details page, the label column, the value cells, the
# drop-downs' arrow and the glyphs of the choice rows.
DATED_PLAN = desktop.shared_document("school-dated.xml")
NEW_ABSENCE = (70, 401)
FIRST_DAY_TICK = (207, 72)
DAYS = ["05/10/2026", "06/10/2026", "07/10/2026", "08/10/2026", "09/10/2026"]
ABSENCE_LABEL_X = 230
ABSENCE_VALUE_X = 440
ABSENCE_ARROW_X = 546
ABSENCE_GLYPH_X = 348
# The word lists the drop-downs offer, from the settings.
CATEGORIES = ["Illness", "Training", "Trip"]
FUNDERS = ["Board", "County", "Trust"]
# The rows: kind, height, the values offered and the attribute of the saved absence.
ABSENCE_ROWS = {
    "Category": ("list", 27, CATEGORIES, "CATEGORY"),
    "Fund": ("list", 69, FUNDERS, "FUND"),
    "Paid": ("choice", 168, ["No", "Yes"], "PAID"),
    "Approved": ("choice", 202, ["No", "Yes"], "APPROVED"),
}
# One absence of the class shown (10a) for each day of the table, with the index of each row's value.
ABSENCES = [
    (0, {"Category": 0, "Fund": 2, "Paid": 1, "Approved": 0}),
    (2, {"Category": 1, "Fund": 0, "Paid": 0, "Approved": 1}),
    (4, {"Category": 2, "Fund": 1, "Paid": 1, "Approved": 1}),
    # Texts of no list, typed into the drop-downs.
    (3, {"Category": "Jury duty", "Fund": "Own means", "Paid": 0, "Approved": 0}),
]

# The options page: Plan kind (the first option's glyph; its label), the year of the Start date
# row, a label clicked to leave a row, and Apply.
PLAN_KIND_GLYPH = (368, 137)
PLAN_KIND_LABEL = (220, 139)
START_YEAR = (372, 192)
FIRST_WEEKDAY_LABEL = (220, 168)
APPLY = (54, 108)
PLAN_KINDS = ["Week template", "Dated plan"]
# A dated plan starts on a Monday of its own; a week template on its reference week.
DATED_START, TEMPLATE_START = "05/10/2026", "03/01/2000"

# The wizard's choice of what to place (a drop-down on its own page, below it the list of what
# may be chosen) and its values; the second and third fill the list, the others leave it empty.
WHAT_TO_PLACE = (370, 22)
PLACE_LIST = (200, 60, 340, 150)
WHAT_TO_PLACE_VALUES = ["the open entries", "the chosen activities", "the chosen people", "every activity"]


def colour_walk(start, target):
    """The arrow keys that walk the colour popup from the colour in force to another: the
    automatic box (black) leads on to the first colour, then rows with Down and Up, columns
    with Right and Left."""
    keys = []
    if start == "auto":
        keys.append("Right")
        start = 0
    rows = target // 8 - start // 8
    keys += ["Down" if rows > 0 else "Up"] * abs(rows)
    columns = target % 8 - start % 8
    keys += ["Right" if columns > 0 else "Left"] * abs(columns)
    return keys


def image_walk(start, target, columns=3):
    keys = []
    rows = target // columns - start // columns
    keys += ["Down" if rows > 0 else "Up"] * abs(rows)
    steps = target % columns - start % columns
    keys += ["Right" if steps > 0 else "Left"] * abs(steps)
    return keys


# A selected row's label in a dialog's grid, and a place in the label column clear of its text.
SELECTED = (10, 36, 106)
SELECTED_X = 120


def leave_row(desktop_, dialog, x, y, selected_x=SELECTED_X):
    """Clicks a row's label, leaving the row edited before, and waits until the row clicked shows
    selected (at selected_x, clear of the label's text) and the dialog is still: on a busy machine
    the dialog may look unchanged for a while after the click, and a picture taken then shows the
    row left still being edited."""
    desktop_.click_in(dialog, x, y)
    wait_until(lambda: desktop_.colour_at(dialog, selected_x, y) == SELECTED, "the row at %d to be selected" % y)
    desktop_.settle(dialog)


def pixel(desktop_, picture, x, y):
    out = desktop_.run(["convert", picture, "-crop", "1x1+%d+%d" % (x, y), "+repage", "-format",
                        "%[hex:u.p{0,0}]", "info:"]).strip()
    return "#" + out[:6].upper()


class DialogChoices(DesktopTest):

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="vorn-dialog-choices-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.config = os.path.join(self.scratch, "config")
        os.makedirs(os.path.join(self.config, "VornScheduler"))
        with open(os.path.join(self.config, "VornScheduler", "settings.ini"), "w", encoding="utf-8") as f:
            f.write("[Settings]\nActivities=%s;\n" % ";".join(NAMES))
        self.shown = {}  # (row, value): the value cell's picture when the mouse chose it

    def cell(self, picture, y, name, height=14):
        path = os.path.join(self.scratch, name.replace(" ", "-") + ".png")
        self.desktop.run(["convert", picture, "-crop", "280x%d+154+%d" % (height, y - height // 2), "+repage", path])
        return path

    def looks_as_first_chosen(self, path, row, value):
        """A value's picture looks as it did when first chosen, and unlike the row's other values."""
        if (row, value) in self.shown:
            self.assertTrue(desktop.pictures_alike(path, self.shown[row, value]),
                            "%s shows %s as it did when first chosen" % (row, value))
            return
        for (r, other), seen in self.shown.items():
            if r == row:
                self.assertFalse(desktop.pictures_alike(path, seen), "%s looks like %s" % (value, other))
        self.shown[row, value] = path

    def saved(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return Plan(program.document)

    def new_popup(self, program, before):
        popup = wait_until(lambda: set(self.desktop.visible_windows(pid=program.process.pid)) - before,
                           "the popup to open").pop()
        self.desktop.settle(popup)
        return popup

    # The palette dialog

    def choose_palette(self, program, dialog, way, row, current, target):
        """Chooses the value at an index of a row of the palette dialog, with the mouse or the keys."""
        kind, y = ROWS[row]
        windows = set(self.desktop.visible_windows(pid=program.process.pid))
        if way == "mouse":
            if kind == "choice":
                self.desktop.click_in(dialog, GLYPH_X + 30, y + 16 * target)
            elif kind == "list":
                self.desktop.click_in(dialog, VALUE_X, y)
                self.desktop.settle(dialog)
                self.desktop.click_in(dialog, ARROW_X, y)
                x0, y0, _, _ = self.desktop.geometry(self.new_popup(program, windows))
                self.desktop.click(x0 + 30, y0 + 7 + 13 * target)
            elif kind == "colour":
                self.desktop.click_in(dialog, VALUE_X, y)
                x0, y0, _, height = self.desktop.geometry(self.new_popup(program, windows))
                # The grid sits between the automatic box above and the box of more colours below.
                top = (height - 94) // 2
                self.desktop.click(x0 + 2 + 18 * (target % 8) + 9, y0 + top + 18 * (target // 8) + 9)
            else:
                self.desktop.click_in(dialog, VALUE_X, y)
                x0, y0, _, _ = self.desktop.geometry(self.new_popup(program, windows))
                self.desktop.click(x0 + 10 + 26 * (target % 3) + 8, y0 + 10 + 26 * (target // 3) + 8)
            return
        # From the keyboard: Return on the row's label opens its editor; a choice or a list walks
        # with Up and Down and Return takes the value; a colour or pattern row opens its popup
        # with Return, the arrows walk it and Return takes the value.
        self.desktop.click_in(dialog, LABEL_X, y)
        self.desktop.settle(dialog)
        self.desktop.key("Return")
        self.desktop.settle(dialog)
        if kind in ("choice", "list"):
            steps = target - current
            keys = ["Down" if steps > 0 else "Up"] * abs(steps)
        else:
            self.desktop.key("Return")
            self.new_popup(program, windows)
            keys = colour_walk(current, target) if kind == "colour" else image_walk(current, target)
        if keys:
            self.desktop.key(*keys)
        self.desktop.key("Return")

    def shows_palette_value(self, row, value):
        """The test of a picture of the palette dialog that a row shows a value: a choice's option
        checked, a colour's swatch, a list's or pattern's value as when first chosen."""
        kind, y = ROWS[row]
        if kind == "choice":
            return lambda p: desktop.checked_options(self.desktop, p, GLYPH_X, y, 2) == [value]
        if kind == "colour":
            return lambda p: pixel(self.desktop, p, SWATCH_X, y) == TABLE_COLOURS[value]
        if (row, value) not in self.shown:
            return lambda p: True
        return lambda p: desktop.pictures_alike(self.cell(p, y, "palette-now", 30 if kind == "image" else 14),
                                                self.shown[row, value])

    def check_palette_row(self, dialog, way, row, value, picture):
        kind, y = ROWS[row]
        if kind == "choice":
            self.assertEqual(desktop.checked_options(self.desktop, picture, GLYPH_X, y, 2), [value])
        elif kind == "colour":
            self.assertEqual(pixel(self.desktop, picture, SWATCH_X, y), TABLE_COLOURS[value])
        else:
            looks = self.cell(picture, y, "%s-%s-%s" % (way, row, value), 30 if kind == "image" else 14)
            self.looks_as_first_chosen(looks, row, value)

    def palette_session(self, program, way, session, number):
        program.click(*ACTIVITY_COLOURS)
        dialog = self.desktop.wait_window("^Colours by name$")
        self.desktop.settle(dialog)
        current = dict(START)
        current["Name contains"] = -1  # an empty text: Down takes the first name
        rows = list(ROWS) if way == "mouse" else list(reversed(ROWS))
        for row in rows:
            value = session[row]
            with self.subTest(way=way, session=number, row=row, value=value):
                self.choose_palette(program, dialog, way, row, current[row], value)
                self.desktop.settle(dialog)
                leave = LEAVE[0] if row != LEAVE[0] else LEAVE[1]
                leave_row(self.desktop, dialog, LABEL_X, ROWS[leave][1])
                picture = self.picture_showing("palette-%s-%d-%s" % (way, number, row.replace(" ", "-")), dialog,
                                               self.shows_palette_value(row, value), "%s to show %s" % (row, value))
                self.check_palette_row(dialog, way, row, value, picture)
        self.desktop.click_in(dialog, *OK)
        # The program says how many activities it coloured.
        box = wait_until(lambda: [w for w in self.desktop.visible_windows(pid=program.process.pid)
                                  if w not in (program.main, dialog)], "the palette's answer")[-1]
        self.assertIn(NAMES[session["Name contains"]], desktop.box_text(self.desktop, box))
        self.desktop.key("Return", window=box)
        self.desktop.wait_no_window("^Colours by name$")
        self.desktop.settle(program.main)

    @staticmethod
    def looks(plan):
        return [(a.get("TAG"), a.get("BACKGROUND", WINDOW), a.get("FOREGROUND", TEXT),
                 int(a.get("HATCH", PLAIN))) for a in plan.root.iter("ACTIVITY")]

    def test_palette(self):
        for way in ("mouse", "keys"):
            program = self.start(sample("sample.xml"), config=self.config)
            program.wait_main("sample.xml")
            program.page("Options")
            self.desktop.settle(program.main)
            before = self.looks(self.saved(program))
            sessions = SESSIONS if way == "mouse" else list(reversed(SESSIONS))
            for number, session in enumerate(sessions):
                self.palette_session(program, way, session, number)
                after = self.looks(self.saved(program))
                name = NAMES[session["Name contains"]]
                for k, (tag, background, foreground, hatch) in enumerate(before):
                    expected = (tag, background, foreground, hatch)
                    if name in tag:
                        expected = (tag,
                                    TABLE_COLOURS[session["Background"]] if session["First colour"] == 0 else background,
                                    TABLE_COLOURS[session["Foreground"]] if session["Second colour"] == 0 else foreground,
                                    session["Fill"] if session["Pattern"] == 0 else hatch)
                    with self.subTest(way=way, session=number, activity=tag):
                        self.assertEqual(after[k], expected)
                before = after

    # The automatic placement's settings

    def choose_solver(self, wizard, way, row, current, target):
        kind, y, count = SOLVER_ROWS[row]
        if kind == "choice":
            if way == "mouse":
                self.desktop.click_in(wizard, SOLVER_GLYPH_X + 30, y + 16 * target)
                return
            self.desktop.click_in(wizard, SOLVER_LABEL_X, y + 2)
            self.desktop.settle(wizard)
            self.desktop.key("Return")
            # Each arrow moves the dot: once it has moved the program has read the key (and the
            # Return that opened the row, as the arrows move the dot only in the open row).
            glyphs = (SOLVER_GLYPH_X - 12, y - 1, 24, 16 * count)
            steps = target - current
            for _ in range(abs(steps)):
                self.desktop.key_seen(wizard, "Down" if steps > 0 else "Up", glyphs,
                                      "the dot of the row at %d to move" % y)
            self.desktop.key("Return")
            return
        typed, step = LIMIT_STEPS[target]
        if way == "mouse":
            self.desktop.click_in(wizard, *LIMIT)
        else:
            self.desktop.click_in(wizard, SOLVER_LABEL_X, y)
            self.desktop.settle(wizard)
            self.desktop.key("Return")
        self.desktop.settle(wizard)
        self.desktop.key("ctrl+a")
        self.desktop.type(typed)
        if step and way == "mouse":
            self.desktop.click_in(wizard, *(LIMIT_UP if step == "up" else LIMIT_DOWN))
        elif step:
            self.desktop.key("Up" if step == "up" else "Down")

    def check_solver_page(self, wizard, way, values, name):
        """The settings page shows the values given."""
        self.desktop.move(5, 1010)
        self.desktop.settle(wizard)
        choices = [(SOLVER_ROWS[row][1], SOLVER_ROWS[row][2], value) for row, value in values.items()
                   if SOLVER_ROWS[row][0] == "choice"]
        picture = self.picture_showing(name, wizard, lambda p: all(
            desktop.checked_options(self.desktop, p, SOLVER_GLYPH_X, y, count) == [value] for y, count, value in choices),
            "the settings page to show its choices")
        for row, value in values.items():
            kind, y, count = SOLVER_ROWS[row]
            with self.subTest(page=name, row=row, value=value):
                if kind == "choice":
                    self.assertEqual(desktop.checked_options(self.desktop, picture, SOLVER_GLYPH_X, y, count), [value])
                    continue
                path = os.path.join(self.scratch, "%s-limit.png" % name)
                self.desktop.run(["convert", picture, "-crop", "200x14+290+%d" % (y - 7), "+repage", path])
                self.looks_as_first_chosen(path, row, value)

    def open_settings(self, program):
        """The wizard opened on its settings page."""
        program.click(*PLACE_LESSONS)
        wizard = self.desktop.wait_window(WIZARD)
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *NEXT)
        # The page is drawn once each choice row shows one option chosen: on a busy machine the
        # wizard may look still, with what lay under it, for a while before it draws at all.
        choices = [(y, count) for kind, y, count in SOLVER_ROWS.values() if kind == "choice"]

        def drawn():
            picture = self.picture("solver-settings", wizard)
            return all(len(desktop.checked_options(self.desktop, picture, SOLVER_GLYPH_X, y, count)) == 1
                       for y, count in choices)
        wait_until(drawn, "the placement settings to be drawn", interval=0.5)
        self.desktop.settle(wizard)
        return wizard

    def placement_wizard(self):
        """A program on the plan of open lessons with the wizard open on its settings page."""
        program = self.start(OPEN_LESSONS)
        program.wait_main("open_lessons.xml")
        program.page("Options")
        self.desktop.settle(program.main)
        return program, self.open_settings(program)

    def test_placement_settings(self):
        for way in ("mouse", "keys"):
            program, wizard = self.placement_wizard()
            current = dict(SOLVER_START)
            self.check_solver_page(wizard, way, current, "solver-%s-start" % way)
            sessions = SOLVER_SESSIONS if way == "mouse" else list(reversed(SOLVER_SESSIONS))
            for number, session in enumerate(sessions):
                rows = list(SOLVER_ROWS) if way == "mouse" else list(reversed(SOLVER_ROWS))
                for row in rows:
                    with self.subTest(way=way, session=number, row=row, value=session[row]):
                        self.choose_solver(wizard, way, row, current[row], session[row])
                        self.desktop.settle(wizard)
                        leave = "Method" if row != "Method" else "Population"
                        leave_row(self.desktop, wizard, SOLVER_LABEL_X, SOLVER_ROWS[leave][1] + 2, SOLVER_SELECTED_X)
                current = dict(session)
                self.check_solver_page(wizard, way, current, "solver-%s-%d-chosen" % (way, number))
                # On through the choice of what to place (the open entries) to the run, and Finish.
                self.desktop.click_in(wizard, *NEXT)
                self.desktop.settle(wizard)
                self.desktop.click_in(wizard, *NEXT)
                self.desktop.settle(wizard)
                self.desktop.click_in(wizard, *START_RUN)
                finish = wizard_point(self.desktop, wizard, FINISH)
                wait_until(lambda: enabled_button(self.desktop, finish), "the run to end", timeout=300)
                self.desktop.click_in(wizard, *FINISH)
                self.desktop.wait_no_window(WIZARD)
                for w in self.desktop.visible_windows(pid=program.process.pid):
                    if w != program.main:
                        self.fail("the run ended with: " + desktop.box_text(self.desktop, w))
                general = self.saved(program).root.find("GENERAL").attrib
                with self.subTest(way=way, session=number, saved="GENERAL"):
                    self.assertEqual((general.get("POPULATION"), general.get("DURATION")),
                                     (str(POPULATIONS[session["Population"]]), str(session["Limit"])))
                # The wizard opens again on the settings in force.
                wizard = self.open_settings(program)
                self.check_solver_page(wizard, way, current, "solver-%s-%d-again" % (way, number))

    # The absence wizard

    def choose_absence(self, program, wizard, way, row, target):
        kind, y, values, _ = ABSENCE_ROWS[row]
        if isinstance(target, str):
            if way == "mouse":
                self.desktop.click_in(wizard, ABSENCE_VALUE_X, y)
            else:
                self.desktop.click_in(wizard, ABSENCE_LABEL_X, y + 2)
                self.desktop.settle(wizard)
                self.desktop.key("Return")
            self.desktop.settle(wizard)
            self.desktop.type(target)
            return
        if way == "mouse":
            if kind == "choice":
                self.desktop.click_in(wizard, ABSENCE_GLYPH_X + 30, y + 16 * target)
                return
            windows = set(self.desktop.visible_windows(pid=program.process.pid))
            self.desktop.click_in(wizard, ABSENCE_VALUE_X, y)
            self.desktop.settle(wizard)
            self.desktop.click_in(wizard, ABSENCE_ARROW_X, y + 4)
            x0, y0, _, _ = self.desktop.geometry(self.new_popup(program, windows))
            self.desktop.click(x0 + 30, y0 + 7 + 13 * target)
            return
        self.desktop.click_in(wizard, ABSENCE_LABEL_X, y + 2)
        self.desktop.settle(wizard)
        self.desktop.key("Return")
        self.desktop.settle(wizard)
        # An empty drop-down takes the first value with Down; a choice row starts at No.
        steps = target + 1 if kind == "list" else target
        if steps:
            self.desktop.key(*["Down"] * steps)
        self.desktop.key("Return")

    def test_absence_details(self):
        config = os.path.join(self.scratch, "absence-config")
        os.makedirs(os.path.join(config, "VornScheduler"))
        with open(os.path.join(config, "VornScheduler", "settings.ini"), "w", encoding="utf-8") as f:
            f.write("[Settings]\nCategories=%s;\nFunders=%s;\n" % (";".join(CATEGORIES), ";".join(FUNDERS)))
        for way in ("mouse", "keys"):
            program = self.start(DATED_PLAN, config=config)
            program.wait_main("school-dated.xml")
            program.page("Timetable")
            self.desktop.settle(program.main)
            for day, values in ABSENCES:
                program.click(*NEW_ABSENCE)
                wizard = self.desktop.wait_window("^Absence of 10a$")
                self.desktop.settle(wizard)
                self.desktop.click_in(wizard, FIRST_DAY_TICK[0], FIRST_DAY_TICK[1] + 18 * day)
                for _ in range(2):  # past the days and the others absent
                    self.desktop.click_in(wizard, *NEXT)
                    self.desktop.settle(wizard)
                rows = list(ABSENCE_ROWS) if way == "mouse" else list(reversed(ABSENCE_ROWS))
                for row in rows:
                    kind, y, offered, _ = ABSENCE_ROWS[row]
                    value = values[row] if isinstance(values[row], str) else offered[values[row]]
                    with self.subTest(way=way, day=DAYS[day], row=row, value=value):
                        self.choose_absence(program, wizard, way, row, values[row])
                        self.desktop.settle(wizard)
                        self.desktop.click_in(wizard, ABSENCE_LABEL_X, 50)  # the label of Reason
                        self.desktop.settle(wizard)
                        picture = self.picture_showing(
                            "absence-%s-%d-%s" % (way, day, row), wizard,
                            lambda p: kind != "choice" or
                            desktop.checked_options(self.desktop, p, ABSENCE_GLYPH_X, y, 2) == [values[row]],
                            "%s to show %s" % (row, value))
                        if kind == "choice":
                            self.assertEqual(desktop.checked_options(self.desktop, picture, ABSENCE_GLYPH_X, y, 2),
                                             [values[row]])
                            continue
                        path = os.path.join(self.scratch, "absence-%s-%d-%s.png" % (way, day, row))
                        self.desktop.run(["convert", picture, "-crop", "200x14+340+%d" % (y - 7), "+repage", path])
                        self.looks_as_first_chosen(path, row, value)
                self.desktop.click_in(wizard, *NEXT)
                self.desktop.settle(wizard)
                self.picture("absence-%s-%d-summary" % (way, day), wizard)
                self.desktop.click_in(wizard, *FINISH)
                self.desktop.wait_no_window("^Absence of 10a$")
                self.desktop.settle(program.main)
            plan = self.saved(program)
            ids = {tag: a.get("ID") for tag, a in plan.entities()}
            saved = {a.get("DAY"): a.attrib for a in plan.root.iter("ABSENCE") if a.get("ENTITY") == ids["10a"]}
            for day, values in ABSENCES:
                for row, (kind, _, offered, attribute) in ABSENCE_ROWS.items():
                    with self.subTest(way=way, saved=DAYS[day], row=row):
                        self.assertIn(DAYS[day], saved)
                        value = values[row] if isinstance(values[row], str) else offered[values[row]]
                        expected = value if kind == "list" else ("YES" if values[row] else None)
                        self.assertEqual(saved[DAYS[day]].get(attribute), expected)

    # The plan's kind on the options page

    def plan_kind_shown(self, program, name):
        self.desktop.settle(program.main)
        picture = self.picture(name, program.main)
        return desktop.checked_options(self.desktop, picture, PLAN_KIND_GLYPH[0], PLAN_KIND_GLYPH[1], 2)

    def test_plan_kind(self):
        for way in ("mouse", "keys"):
            program = self.start(sample("sample.xml"))
            program.wait_main("sample.xml")
            program.page("Options")
            current = 0
            self.assertEqual(self.plan_kind_shown(program, "kind-%s-start" % way), [current])
            for kind in (1, 0):
                with self.subTest(way=way, kind=PLAN_KINDS[kind]):
                    if way == "mouse":
                        program.click(PLAN_KIND_GLYPH[0] + 30, PLAN_KIND_GLYPH[1] + 16 * kind)
                    else:
                        program.click(*PLAN_KIND_LABEL)
                        self.desktop.settle(program.main)
                        self.desktop.key("Return")
                        self.desktop.settle(program.main)
                        self.desktop.key("Down" if kind > current else "Up", "Return")
                    self.desktop.settle(program.main)
                    program.click(*FIRST_WEEKDAY_LABEL)
                    self.assertEqual(self.plan_kind_shown(program, "kind-%s-%d-chosen" % (way, kind)), [kind])
                    if kind == 1:
                        # A dated plan needs a start date of its own: typed into the row.
                        program.click(*START_YEAR)
                        self.desktop.type(DATED_START)
                        program.click(*FIRST_WEEKDAY_LABEL)
                        self.desktop.settle(program.main)
                    program.click(*APPLY)
                    if kind == 1:
                        # Moving the start asks whether the lessons move with it: Yes.
                        box = self.desktop.wait_window("^Vorn Scheduler$")
                        self.assertIn("Move the start date from %s to %s?" % (TEMPLATE_START, DATED_START),
                                      desktop.box_text(self.desktop, box))
                        self.desktop.key("Return", window=box)
                        self.desktop.wait_no_window("^Vorn Scheduler$")
                    self.desktop.settle(program.main)
                    others = [w for w in self.desktop.visible_windows(pid=program.process.pid) if w != program.main]
                    self.assertEqual(others, [], others and desktop.box_text(self.desktop, others[-1]))
                    self.assertEqual(self.plan_kind_shown(program, "kind-%s-%d-applied" % (way, kind)), [kind])
                    plan = self.saved(program)
                    general = plan.root.find("GENERAL").attrib
                    self.assertEqual((general.get("FIRST_WEEKDAY"), general.get("DATE")),
                                     (TEMPLATE_START, DATED_START if kind == 1 else TEMPLATE_START))
                    # The lessons go with the plan's week.
                    days = {e.get("DAY")[-4:] for e in plan.root.iter("ENTRY")}
                    self.assertEqual(days, {(DATED_START if kind == 1 else TEMPLATE_START)[-4:]})
                    current = kind

    def test_what_to_place(self):
        for way in ("mouse", "keys"):
            program, wizard = self.placement_wizard()
            self.desktop.click_in(wizard, *NEXT)
            self.desktop.settle(wizard)
            current = 0
            order = [1, 2, 3, 0] if way == "mouse" else [3, 2, 1, 0]
            if way == "keys":
                # The keys walk the box once it has the focus: a click opens it, Escape shuts it.
                windows = set(self.desktop.visible_windows(pid=program.process.pid))
                self.desktop.click_in(wizard, *WHAT_TO_PLACE)
                self.new_popup(program, windows)
                self.desktop.key("Escape")
                wait_until(lambda: set(self.desktop.visible_windows(pid=program.process.pid)) <= windows,
                           "the list to shut")
            for k in order:
                value = WHAT_TO_PLACE_VALUES[k]
                with self.subTest(way=way, value=value):
                    if way == "mouse":
                        windows = set(self.desktop.visible_windows(pid=program.process.pid))
                        self.desktop.click_in(wizard, *WHAT_TO_PLACE)
                        popup = self.new_popup(program, windows)
                        x0, y0, _, height = self.desktop.geometry(popup)
                        row = height // len(WHAT_TO_PLACE_VALUES)
                        self.desktop.click(x0 + 40, y0 + row * k + row // 2)
                    else:
                        steps = k - current
                        self.desktop.key(*["Down" if steps > 0 else "Up"] * abs(steps))
                    # Filling the list weighs the plan: wait until the page holds still.
                    self.desktop.move(5, 1010)
                    self.desktop.settle(wizard)
                    picture = self.picture("place-%s-%d" % (way, k), wizard)
                    x, y, w, h = PLACE_LIST
                    filled = self.desktop.colours_in(picture, (x, y, w, h)) > 8
                    self.assertEqual(filled, k in (1, 2), "the list is filled for " + value)
                    path = os.path.join(self.scratch, "place-%s-%d.png" % (way, k))
                    self.desktop.run(["convert", picture, "-crop", "300x16+%d+%d" % (WHAT_TO_PLACE[0] - 150,
                                                                                   WHAT_TO_PLACE[1] - 8), "+repage", path])
                    self.looks_as_first_chosen(path, "What to place", value)
                    current = k


if __name__ == "__main__":
    desktop.main()
