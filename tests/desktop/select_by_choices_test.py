"""The boxes of Select by on the contacts page (classes: Department and Class teacher; teachers:
Company, Availability and Staff type): each value (the first, a middle one and the last of each
list, a text of no list typed into a drop-down), chosen with the mouse in one case and with the
keys in the other, is shown by its row once the row is left, and is in force: OK selects the cards
that match it (copied with Ctrl+C), or the dialog says that nothing would match."""

import os
import re
import shutil
import tempfile

import desktop
from desktop import DesktopTest, box_text, sample, wait_until
from plan import Plan
import dialog_choices_test
import record_choices_test

# The contacts page: the Teachers tab (the Classes tab is the one it opens on) and Select by.
TEACHERS_TAB = (166, 270)
SELECT_BY = (67, 286)
# In the dialog: OK, the label column, a value cell's crop and the glyphs of a choice row.
OK = (-50, -26)
LABEL_X = 60
GLYPH_X = 162

# The plan: the sample with departments on its classes, a class teacher or two changed and
# companies on some teachers, so that each value chosen below selects some cards.
DEPARTMENTS = {"5a": "Arts", "5b": "Arts", "6a": "Languages", "6b": "Languages", "7a": "Languages"}
DEPARTMENTS.update({tag: "Science" for tag in ("7b", "8a", "8b", "9a", "9b")})
EDUCATORS = {"5b": ("Dmitri Böhm", "Agnieszka Möller"), "9b": ("Viktor García", "Wanda Dahl")}
COMPANIES = {"Bianca Dubois": "Agency North", "Björn Jansen": "Agency North", "Carlos Otto": "City council"}


def fixture(folder):
    text = desktop.read_bytes(sample("sample.xml")).decode("utf-16")
    for tag, department in DEPARTMENTS.items():
        text = text.replace(' TAG="%s" TYPE="0"' % tag, ' TAG="%s" TYPE="0" DEPARTMENT="%s"' % (tag, department))
    for before, after in EDUCATORS.values():
        text = text.replace('EDUCATOR="%s"' % before, 'EDUCATOR="%s"' % after)
    for name, company in COMPANIES.items():
        text = text.replace(' TAG="%s" TYPE="1"' % name, ' TAG="%s" TYPE="1" COMPANY="%s"' % (name, company))
    path = os.path.join(folder, "select-by.xml")
    with open(path, "wb") as f:
        f.write(text.encode("utf-16"))
    return path


def classes(plan):
    return plan.entities(0)


def staff(plan):
    """The cards of the Teachers tab: teachers and other staff."""
    return [(tag, a) for tag, a in plan.entities() if a.get("TYPE") in ("1", "2")]


# The boxes: the tab, the row, its kind, the height of its value (a drop-down) or of its first
# option's glyph (a choice row), the values it offers (read from the plan), the values chosen
# (an index, or a text typed with the keys), and the cards a value selects.
BOXES = [
    ("Classes", "Department", "list", 27,
     lambda plan: sorted({a.get("DEPARTMENT") for _, a in classes(plan)}), [0, 1, -1],
     lambda plan, value: [t for t, a in classes(plan) if a.get("DEPARTMENT") == value]),
    ("Classes", "Class teacher", "list", 48,
     lambda plan: [t for t, _ in staff(plan)], [0, 8, -1, "Otto"],
     lambda plan, value: [t for t, a in classes(plan) if value in a.get("EDUCATOR", "")]),
    ("Teachers", "Company", "list", 27,
     lambda plan: sorted({a.get("COMPANY") for _, a in staff(plan) if a.get("COMPANY")}), [0, 1, -1, "City council"],
     lambda plan, value: [t for t, a in staff(plan) if a.get("COMPANY") == value]),
    ("Teachers", "Availability", "choice", 51,
     lambda plan: ["Any", "Not available", "Available"], [1, 2, 0],
     lambda plan, value: [t for t, a in staff(plan) if value != "Any" and
                          (a.get("AVAILABLE") == "FALSE") == (value == "Not available")]),
    ("Teachers", "Staff type", "choice", 101,
     lambda plan: ["Any", "Teaching staff", "Other staff"], [1, 2, 0],
     lambda plan, value: [t for t, a in staff(plan) if value != "Any" and
                          a.get("TYPE") == ("1" if value == "Teaching staff" else "2")]),
]


class SelectByChoices(DesktopTest):

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="vorn-select-by-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.plan_path = fixture(self.scratch)
        self.plan = Plan(self.plan_path)
        self.shown = {}  # (row, value): the value cell's picture when first chosen

    # The record dialogs' way of choosing a value with the mouse or the keys.
    glyph_x = record_choices_test.GLYPH_X
    choose = record_choices_test.RecordChoices.choose
    checked = record_choices_test.RecordChoices.checked
    cell = record_choices_test.RecordChoices.cell
    looks_as_first_chosen = dialog_choices_test.DialogChoices.looks_as_first_chosen

    def clipboard(self):
        return self.desktop.run(["xclip", "-o", "-selection", "clipboard"], check=False)

    def clear_clipboard(self):
        self.desktop.set_clipboard()


    def select(self, program, way, row, kind, y, values, chosen):
        """Opens Select by, chooses the value and leaves the row; gives the value's name."""
        program.click(*SELECT_BY)
        dialog = self.desktop.wait_window("^Select$")
        self.desktop.settle(dialog)
        if isinstance(chosen, str):
            # Typed into the drop-down's text, which is left with a click elsewhere.
            if way == "mouse":
                self.desktop.click_in(dialog, 300, y)
            else:
                self.desktop.click_in(dialog, LABEL_X, y)
                self.desktop.settle(dialog)
                self.desktop.key("Return")
            self.desktop.settle(dialog)
            self.desktop.type(chosen)
            value = chosen
        else:
            k = chosen % len(values)
            value = values[k]
            if kind == "choice" and k == 0:
                # The rows start at Any: the last option is chosen first and Any after it.
                self.choose(program, dialog, way, kind, y, 0, len(values) - 1)
                self.desktop.settle(dialog)
                self.choose(program, dialog, way, kind, y, len(values) - 1, 0)
            else:
                self.choose(program, dialog, way, kind, y, 0 if kind == "choice" else -1, k)
        self.desktop.settle(dialog)
        dialog_choices_test.leave_row(self.desktop, dialog, LABEL_X, 101 if y != 101 else 27)  # another row's label
        picture = self.picture("%s-%s-%s" % (way, row.replace(" ", "-"), re.sub(r"\W", "-", value)), dialog)
        if kind == "choice":
            self.assertEqual(self.checked(picture, y, len(values)), [values.index(value)], "the row shows " + value)
        else:
            self.looks_as_first_chosen(self.cell(picture, y, "%s-%s-%s" % (way, row, value)), row, value)
        return dialog, value

    def selected(self, program, dialog, expected):
        """OK: the cards selected, or the dialog's word that nothing would be."""
        self.desktop.click_in(dialog, *OK)
        if not expected:
            box = wait_until(lambda: [w for w in self.desktop.visible_windows(pid=program.process.pid)
                                      if w not in (program.main, dialog)], "the dialog's refusal")[-1]
            self.desktop.settle(box)
            self.clear_clipboard()
            self.assertIn("Nothing matches what you filled in", box_text(self.desktop, box))
            self.desktop.key("Return", window=box)
            self.desktop.settle(dialog)
            self.desktop.key("Escape", window=dialog)
            self.desktop.wait_no_window("^Select$")
            return []
        self.desktop.wait_no_window("^Select$")
        self.desktop.settle(program.main)
        self.clear_clipboard()
        self.desktop.key("ctrl+c", window=program.main)
        copied = wait_until(self.clipboard, "the selected cards on the clipboard")
        return sorted(set(re.findall(r'TAG="([^"]+)"', copied)))

    def test_each_value_chosen_by_mouse_is_shown_and_selects(self):
        self.selections("mouse")

    def test_each_value_chosen_by_keys_is_shown_and_selects(self):
        self.selections("keys")

    def selections(self, way):
        program = self.start(self.plan_path)
        program.wait_main("select-by.xml")
        tab = "Classes"
        for box_tab, row, kind, y, offered, chosen, selects in BOXES:
            if box_tab != tab:
                program.click(*TEACHERS_TAB)
                self.desktop.settle(program.main)
                tab = box_tab
            values = offered(self.plan)
            order = chosen if way == "mouse" else list(reversed(chosen))
            for k in order:
                with self.subTest(way=way, row=row, value=k):
                    dialog, value = self.select(program, way, row, kind, y, values, k)
                    expected = sorted(selects(self.plan, value))
                    self.assertEqual(self.selected(program, dialog, expected), expected)


if __name__ == "__main__":
    desktop.main()
