"""The boxes of Options > Import > Classes: where the text comes from, the lines to skip, the
separator and the field of each column. Each value (the first, a middle one and the last of each),
chosen with the mouse in one case and with the keys in the other, is shown by its row once the rows
are left, and is in force: a small text of classes written for the answers (from the clipboard or
a file) gives the classes it holds with the values of the columns read, and the skipped lines give
none, in the plan saved after the import."""

import os
import shutil
import subprocess
import tempfile

import desktop
import dialog_choices_test
from desktop import DesktopTest, sample

# The options page: Import > Classes.
IMPORT_CLASSES = (60, 379)
# In the dialog (its own coordinates): OK, the label column, the glyphs of a choice row, the
# value cells and the arrows of a number row (5 above and below the row's middle).
OK = (-50, -26)
LABEL_X = 60
GLYPH_X = 162
VALUE_X = 250
ARROW_X = 380
# The rows: kind, the height of the value (of the first option's glyph for a choice), options.
ROWS = {
    "Read from": ("choice", 30, 2),
    "Lines to skip": ("number", 86, None),
    "Separator": ("choice", 106, 4),
    "Name": ("number", 194, None),
    "Department": ("number", 215, None),
    "Code": ("number", 236, None),
    "Registration": ("number", 258, None),
    "Completion": ("number", 279, None),
    "Room": ("number", 300, None),
}
FILE_ROW = (202, 64)
SEPARATORS = ["\t", ",", ";", "#"]
# What a new dialog shows: the clipboard, no line skipped, tabs, the name in field 1, the room in 2.
START = {"Read from": 0, "Lines to skip": 0, "Separator": 0, "Name": 1, "Department": 0, "Code": 0,
         "Registration": 0, "Completion": 0, "Room": 2}
# The imports, one after another, each starting from the answers of the last: together they take
# each box's first, a middle and its last value (fields up to 99). The first reads the clipboard:
# the dialog keeps the file chosen last, and a chosen file is read whatever the source says.
SESSIONS = [
    {"Read from": 0, "Lines to skip": 3, "Separator": 1, "Name": 2, "Department": 1, "Code": 3,
     "Registration": 0, "Completion": 0, "Room": 0},
    {"Read from": 1, "Lines to skip": 0, "Separator": 3, "Name": 99, "Department": 0, "Code": 1,
     "Registration": 2, "Completion": 3, "Room": 4},
    {"Read from": 1, "Lines to skip": 99, "Separator": 2, "Name": 1, "Department": 50, "Code": 0,
     "Registration": 3, "Completion": 2, "Room": 0},
    {"Read from": 1, "Lines to skip": 1, "Separator": 0, "Name": 3, "Department": 2, "Code": 4,
     "Registration": 0, "Completion": 0, "Room": 1},
]
COLUMNS = ["Name", "Department", "Code", "Registration", "Completion", "Room"]
# The attributes of a saved class that the columns fill.
ATTRIBUTES = {"Department": "DEPARTMENT", "Code": "CODE", "Registration": "REGISTRATION",
              "Completion": "COMPLETION", "Room": "DEFAULT"}
ROOM = "A001"


def same_picture(a, b):
    """Whether two pictures of a value cell match pixel for pixel (a digit differs from another
    by fewer pixels than a name does, so the loose comparison of names does not tell them apart)."""
    r = subprocess.run(["compare", "-metric", "AE", "-fuzz", "10%", a, b, "null:"], capture_output=True, text=True)
    try:
        return int(float(r.stderr.split()[0])) == 0
    except (ValueError, IndexError):
        return False


def values_of(number, way, name_prefix):
    return {"Name": "%s%d%s" % (name_prefix, number, way[0]), "Department": "Dept %d" % number,
            "Code": "K%d" % number, "Registration": "01/09/2025", "Completion": "31/07/2027", "Room": ROOM}


def line(session, values):
    """A line of the text with each value in the field its column names, the others filled."""
    count = max(session[c] for c in COLUMNS)
    fields = ["f%d" % k for k in range(1, count + 1)]
    for column in COLUMNS:
        if session[column]:
            fields[session[column] - 1] = values[column]
    return SEPARATORS[session["Separator"]].join(fields)


def text_of(session, number, way):
    lines = [line(session, values_of(number, way, "skip%d-" % k)) for k in range(session["Lines to skip"])]
    lines.append(line(session, values_of(number, way, "imp")))
    return "\n".join(lines) + "\n"


class ImportChoices(DesktopTest):

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="vorn-import-choices-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.shown = {}  # (row, value): the value cell's picture when first shown

    def looks_as_first_shown(self, path, row, value):
        if (row, value) in self.shown:
            self.assertTrue(same_picture(path, self.shown[row, value]),
                            "%s shows %s as it did before" % (row, value))
            return
        for (r, other), seen in self.shown.items():
            if r == row:
                self.assertFalse(same_picture(path, seen), "%s looks like %s" % (value, other))
        self.shown[row, value] = path

    def choose(self, dialog, way, row, current, target):
        kind, y, _ = ROWS[row]
        if kind == "choice":
            if way == "mouse":
                self.desktop.click_in(dialog, GLYPH_X + 30, y + 16 * target)
                return
            # Return opens the row, the arrows walk it and a click elsewhere leaves it (Return
            # there would move on to the next row, and open File's dialog from Read from).
            self.desktop.click_in(dialog, LABEL_X, y + 2)
            self.desktop.settle(dialog)
            self.desktop.key("Return")
            # Each arrow moves the dot: once it has moved the program has read the key (and the
            # Return that opened the row, as the arrows move the dot only in the open row).
            glyphs = (GLYPH_X - 12, y - 1, 24, 16 * (max(current, target) + 1))
            steps = target - current
            for _ in range(abs(steps)):
                self.desktop.key_seen(dialog, "Down" if steps > 0 else "Up", glyphs,
                                      "the dot of the row at %d to move" % y)
            return
        # A number next to the one shown is stepped to with an arrow (the mouse) or Up or Down
        # (the keys); one further off is typed one beside it and stepped there.
        if way == "mouse":
            self.desktop.click_in(dialog, VALUE_X, y)
        else:
            self.desktop.click_in(dialog, LABEL_X, y)
            self.desktop.settle(dialog)
            self.desktop.key("Return")
        self.desktop.settle(dialog)
        if abs(target - current) > 1:
            current = target - 1 if target > current else target + 1
            self.desktop.key("ctrl+a")
            self.desktop.type(str(current))
        steps = target - current
        for _ in range(abs(steps)):
            if way == "mouse":
                self.desktop.click_in(dialog, ARROW_X, y - 5 if steps > 0 else y + 5)
            else:
                self.desktop.key("Up" if steps > 0 else "Down")

    def check_rows(self, dialog, session, name):
        self.desktop.move(5, 1010)
        self.desktop.settle(dialog)
        choices = [(ROWS[row][1], ROWS[row][2], value) for row, value in session.items() if ROWS[row][0] == "choice"]
        picture = self.picture_showing(name, dialog, lambda p: all(
            desktop.checked_options(self.desktop, p, GLYPH_X, y, count) == [value] for y, count, value in choices),
            "the dialog to show its choices")
        for row, value in session.items():
            kind, y, count = ROWS[row]
            with self.subTest(shown=name, row=row, value=value):
                if kind == "choice":
                    self.assertEqual(desktop.checked_options(self.desktop, picture, GLYPH_X, y, count), [value])
                    continue
                path = os.path.join(self.scratch, "%s-%s.png" % (name, row.replace(" ", "-")))
                self.desktop.run(["convert", picture, "-crop", "200x14+155+%d" % (y - 7), "+repage", path])
                self.looks_as_first_shown(path, row, value)

    def test_each_value_chosen_by_mouse_is_shown_and_read(self):
        self.imports("mouse")

    def test_each_value_chosen_by_keys_is_shown_and_read(self):
        self.imports("keys")

    def imports(self, way):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Options")
        self.desktop.settle(program.main)
        current = dict(START)
        for number, session in enumerate(SESSIONS):
            text = text_of(session, number, way)
            if session["Read from"] == 0:
                self.desktop.set_clipboard(text.encode("utf-8"))
            program.click(*IMPORT_CLASSES)
            dialog = self.desktop.wait_window("^Import classes")
            self.desktop.settle(dialog)
            self.check_rows(dialog, current, "%s-%d-start" % (way, number))
            rows = list(ROWS) if way == "mouse" else list(reversed(ROWS))
            for row in rows:
                kind, target = ROWS[row][0], session[row]
                if target == current[row] and kind == "number":
                    continue
                with self.subTest(way=way, session=number, row=row, value=target):
                    if target == current[row]:
                        # A choice already shown is chosen after another one.
                        other = 1 - target if target < 2 else 0
                        self.choose(dialog, way, row, current[row], other)
                        dialog_choices_test.leave_row(self.desktop, dialog, LABEL_X, ROWS["Name"][1])
                        current[row] = other
                    self.choose(dialog, way, row, current[row], target)
                    dialog_choices_test.leave_row(self.desktop, dialog, LABEL_X,
                                                  ROWS["Separator"][1] if row != "Separator" else 194)
            if session["Read from"] == 1:
                path = program.write_in("import-%d.txt" % number, text.encode("utf-8"))
                self.desktop.click_in(dialog, *FILE_ROW)
                self.desktop.wait_dialog("^Open$")
                self.desktop.type(path)
                self.desktop.key("Return")
                self.desktop.wait_no_window("^Open$")
                self.desktop.settle(dialog)
            self.check_rows(dialog, session, "%s-%d-chosen" % (way, number))
            current = dict(session)
            self.desktop.click_in(dialog, *OK)
            self.desktop.wait_no_window("^Import classes")
            self.desktop.settle(program.main)
            plan = dialog_choices_test.DialogChoices.saved(self, program)
            classes = dict(plan.entities(0))
            rooms = {tag: a.get("ID") for tag, a in plan.entities(4)}
            values = values_of(number, way, "imp")
            with self.subTest(way=way, session=number, saved="classes"):
                # The skipped lines' names end as the imported one's does.
                self.assertEqual([t for t in classes if t.endswith("%d%s" % (number, way[0]))], [values["Name"]])
            record = classes.get(values["Name"], {})
            for column, attribute in ATTRIBUTES.items():
                expected = None
                if session[column]:
                    expected = rooms[ROOM] if column == "Room" else values[column]
                with self.subTest(way=way, session=number, saved=column):
                    self.assertEqual(record.get(attribute), expected)


if __name__ == "__main__":
    desktop.main()
