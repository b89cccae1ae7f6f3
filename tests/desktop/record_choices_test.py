"""The drop-downs and choice rows of the record dialogs (class, teacher, task): each value of each,
chosen with the mouse for one new record and with the keys for another, is shown by its row once
the row is left, and the record saved after OK and Ctrl+S holds the value chosen last."""

import os
import shutil
import tempfile

import desktop
from desktop import DesktopTest, sample, wait_until
from dialog_choices_test import leave_row
from plan import Plan

# The main frame: the contacts page's Teachers tab and New entry, the tasks page's New task.
TEACHERS_TAB = (166, 270)
NEW_ENTRY = (60, 108)
NEW_TASK = (62, 108)
# In a record dialog: the value of the first row, OK, the arrow of a drop-down (at the height of
# its row), the label column and the glyphs of a choice row's options (each 16 below the last).
NAME_VALUE = (300, 27)
OK = (-50, -26)
ARROW_X = 439
LABEL_X = 60
GLYPH_X = 162
# The activity names of the settings' word list, which the task dialog's Name row offers.
ACTIVITY_NAMES = ["Art", "Economics", "English", "French"]


def rooms():
    """The sample's rooms as the Home room row lists them: in the plan's order, each name once."""
    names = []
    for tag, attributes in Plan(sample("sample.xml")).entities(4):
        if tag not in names:
            names.append(tag)
    return names


# The dialogs: how a new record's dialog opens, its title, the row to write a marker into (to find
# the record in the saved plan), and a label to click to leave a row.
DIALOGS = {
    "Class": {"page": "Contacts", "tab": None, "new": NEW_ENTRY, "marker": NAME_VALUE, "leave": (LABEL_X, 48)},
    "Teacher": {"page": "Contacts", "tab": TEACHERS_TAB, "new": NEW_ENTRY, "marker": NAME_VALUE,
                "leave": (LABEL_X, 82)},
    "Task": {"page": "Tasks", "tab": None, "new": NEW_TASK, "marker": (300, 334), "leave": (LABEL_X, 355)},
}
# The boxes: the dialog, the row, its kind, the height of its value (a drop-down) or of its first
# option's glyph (a choice row), every value it offers, the ones chosen (first, middle, last of a
# long list), and the attribute of the saved record that holds the choice.
BOXES = [
    ("Class", "Home room", "list", 252, rooms, [0, 9, -1], "DEFAULT"),
    ("Class", "Bell schedule", "list", 273, lambda: ["Standard"], [0], "CHIME"),
    ("Teacher", "Staff type", "choice", 51, lambda: ["Teaching staff", "Other staff"], [0, 1], "TYPE"),
    ("Task", "Name", "list", 27, lambda: ACTIVITY_NAMES, [0, 1, 2, 3], "TAG"),
    ("Task", "Level", "list", 48, lambda: [str(n) for n in range(1, 11)], [0, 4, 9], "LEVEL"),
    ("Task", "Position", "choice", 213,
     lambda: ["Anywhere", "First of the day", "Last of the day", "First or last", "Inside the day"], [1, 2, 3, 4, 0],
     "POSITION"),
    ("Task", "Bell schedule", "list", 397, lambda: ["Standard"], [0], "CHIME"),
]
# What the saved record holds for the value at an index of a box's list.
STORED = {
    "DEFAULT": lambda plan, values, k: {t: a.get("ID") for t, a in plan_entities(plan, 4)}[values[k]],
    "CHIME": lambda plan, values, k: values[k],
    "TYPE": lambda plan, values, k: str(k + 1),
    "TAG": lambda plan, values, k: values[k],
    "LEVEL": lambda plan, values, k: values[k],
    "POSITION": lambda plan, values, k: None if k == 0 else str(k),
}


def plan_entities(plan, type_):
    """The entities of a type as (tag, attributes) with the ids the saved file gives them."""
    return [(e.get("TAG"), e.attrib) for e in plan.root.iter("ENTITY") if e.get("TYPE") == str(type_)]


class RecordChoices(DesktopTest):
    # Where the dialog draws its options' glyphs: the classes that borrow choose() set their own.
    glyph_x = GLYPH_X

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="vorn-choices-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.config = os.path.join(self.scratch, "config")
        os.makedirs(os.path.join(self.config, "VornScheduler"))
        with open(os.path.join(self.config, "VornScheduler", "settings.ini"), "w", encoding="utf-8") as f:
            f.write("[Settings]\nActivities=%s;\n" % ";".join(ACTIVITY_NAMES))
        self.shown = {}  # (dialog, row, value): the value cell's picture when the mouse chose it

    def checked(self, picture, y0, count):
        return desktop.checked_options(self.desktop, picture, GLYPH_X, y0, count)

    def cell(self, picture, y, name):
        path = os.path.join(self.scratch, name.replace(" ", "-") + ".png")
        self.desktop.run(["convert", picture, "-crop", "280x14+154+%d" % (y - 7), "+repage", path])
        return path

    def shows_chosen(self, dialog, kind, y, values, current, k, label, key):
        """The test of a picture of the dialog that it shows value k chosen in a row: a choice
        row's option checked; a drop-down's value as when the mouse first chose it, and, at that
        first time, unlike what the row showed before."""
        if kind == "choice":
            return lambda p: self.checked(p, y, len(values)) == [k]
        if key in self.shown:
            return lambda p: desktop.pictures_alike(self.cell(p, y, label + "-now"), self.shown[key])
        if k == current:
            return lambda p: True
        before = self.cell(self.picture(label + "-before", dialog), y, label + "-before")
        return lambda p: not desktop.pictures_alike(self.cell(p, y, label + "-now"), before)

    def choose(self, program, dialog, way, kind, y, current, target):
        if kind == "choice":
            if way == "mouse":
                self.desktop.click_in(dialog, self.glyph_x + 30, y + 16 * target)
                return
            self.desktop.click_in(dialog, LABEL_X, y + 2)
        elif way == "mouse":
            self.desktop.click_in(dialog, 300, y)
            self.desktop.settle(dialog)
            windows = set(self.desktop.visible_windows(pid=program.process.pid))
            self.desktop.click_in(dialog, ARROW_X, y)
            popup = wait_until(lambda: set(self.desktop.visible_windows(pid=program.process.pid)) - windows,
                               "the list to open").pop()
            self.desktop.settle()
            x0, y0, _, _ = self.desktop.geometry(popup)
            self.desktop.click(x0 + 30, y0 + 7 + 13 * target)
            return
        else:
            self.desktop.click_in(dialog, LABEL_X, y)
        # From the keyboard: Return opens the row's editor, Up or Down walk to the value (from
        # an empty drop-down Down takes the first), Return takes it. The row looks otherwise once
        # its editor is open: an arrow read before would go to the dialog, which would move on to
        # another row. Each arrow moves a choice row's dot or shows another value in a drop-down's
        # box: once it has, the program has read the key.
        self.desktop.settle(dialog)
        if kind == "choice":
            box = (self.glyph_x - 12, y - 1, 24, 16 * (max(current, target) + 1))
        else:
            box = (154, y - 7, 280, 14)
        row = (0, y - 7, self.desktop.geometry(dialog)[2], box[3])
        self.desktop.key_seen(dialog, "Return", row, "the row at %d to open its editor" % y)
        steps = target - current
        for _ in range(abs(steps)):
            self.desktop.key_seen(dialog, "Down" if steps > 0 else "Up", box,
                                  "the row at %d to show the %s value" % (y, "next" if steps > 0 else "previous"))
        self.desktop.key("Return")

    def new_record(self, program, name, way, marker):
        """A new record of the dialog chosen with its boxes' values, the mouse's in the order of
        the table and the keys' the other way round; gives the index each box was left at."""
        spec = DIALOGS[name]
        program.page(spec["page"])
        self.desktop.settle(program.main)
        if spec["tab"]:
            program.click(*spec["tab"])
            self.desktop.settle(program.main)
        program.click(*spec["new"])
        dialog = self.desktop.wait_window("^" + name)
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *spec["marker"])
        self.desktop.type(marker)
        self.desktop.key("Return")
        self.desktop.settle(dialog)
        left = {}
        for box, row, kind, y, offered, chosen, attribute in BOXES:
            if box != name:
                continue
            values = offered()
            if kind == "choice":
                start = self.checked(self.picture("%s-%s-%s-start" % (way, name, row.replace(" ", "-")), dialog), y,
                                     len(values))
                self.assertEqual(len(start), 1, "%s shows one option checked" % row)
                current = start[0]
            else:
                current = -1
            order = [k % len(values) for k in chosen]
            if way == "keys":
                order.reverse()
            for k in order:
                value = values[k]
                with self.subTest(dialog=name, row=row, way=way, value=value):
                    label = "%s-%s-%s-%s" % (way, name, row.replace(" ", "-"), value.replace(" ", "-"))
                    shows = self.shows_chosen(dialog, kind, y, values, current, k, label, (name, row, value))
                    self.choose(program, dialog, way, kind, y, current, k)
                    self.desktop.settle(dialog)
                    leave_row(self.desktop, dialog, *spec["leave"])
                    picture = self.picture_showing(label, dialog, shows, "the row to show " + value)
                    if kind == "choice":
                        self.assertEqual(self.checked(picture, y, len(values)), [k], "the row shows " + value)
                    else:
                        looks = self.cell(picture, y, "%s-%s-%s-%s" % (way, name, row, value))
                        if way == "mouse":
                            for (d, r, other), seen in self.shown.items():
                                if (d, r) == (name, row) and other != value:
                                    self.assertFalse(desktop.pictures_alike(looks, seen), "%s looks like %s" % (value, other))
                            self.shown[name, row, value] = looks
                        else:
                            self.assertTrue(desktop.pictures_alike(looks, self.shown[name, row, value]),
                                            "the row shows %s as when the mouse chose it" % value)
                    current = k
            left[row] = (values, current, attribute)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^" + name)
        self.desktop.settle(program.main)
        return left

    def saved(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return Plan(program.document)

    def test_each_value_of_each_box_by_mouse_and_by_keys_is_shown_and_saved(self):
        for way in ("mouse", "keys"):
            # A program of its own for each way: the contacts page opens on the classes.
            program = self.start(sample("sample.xml"), config=self.config)
            program.wait_main("sample.xml")
            for name in DIALOGS:
                marker = "Quist %s %s" % (name, way) if name != "Class" else "5%s" % way[0]
                left = self.new_record(program, name, way, marker)
                plan = self.saved(program)
                if name == "Task":
                    record = next(a.attrib for a in plan.root.iter("ACTIVITY") if a.get("SUPERVISOR") == marker)
                else:
                    record = dict(plan.entities())[marker]
                for row, (values, k, attribute) in left.items():
                    with self.subTest(dialog=name, row=row, way=way, saved=values[k]):
                        self.assertEqual(record.get(attribute), STORED[attribute](plan, values, k))


if __name__ == "__main__":
    desktop.main()
