"""The boxes of the dialog that edits an existing absence (an absent day of the timetable chosen,
then "Absence or remark"): Category and Fund (drop-downs of the settings' word lists, or a text of no list typed
in) and the Paid and Approved choices. Each value, chosen with the mouse in one run and with the
keys in the next, is shown by its row once the row is left, and the absence saved after OK and
Ctrl+S holds it."""

import os
import shutil
import tempfile

import desktop
from desktop import DesktopTest
from plan import Plan
import dialog_choices_test
import record_choices_test

DATED_PLAN = desktop.shared_document("school-dated.xml")
# The class shown first (10a, id 1) is absent on four days of its week, with no fund, unpaid and
# not approved; each absence is edited once.
DAYS = ["05/10/2026", "06/10/2026", "07/10/2026", "08/10/2026"]
# The timetable page: an empty hour (09) of each day's column, and the explorer bar's "Absence or
# remark", which edits the absence of the day chosen.
DAY_CELLS = [(281, 432), (426, 432), (573, 432), (718, 432)]
ABSENCE_OR_REMARK = (72, 192)
# In the dialog: OK and the label of Reason, clicked to leave a row.
OK = (-50, -26)
LEAVE = (60, 48)
CATEGORIES = ["Illness", "Training", "Trip"]
FUNDERS = ["Board", "County", "Trust"]
# The rows: kind, the height of the value (of the first option's glyph for a choice), the values
# offered and the attribute of the saved absence.
ROWS = {
    "Category": ("list", 27, CATEGORIES, "CATEGORY"),
    "Fund": ("list", 69, FUNDERS, "FUND"),
    "Paid": ("choice", 168, ["No", "Yes"], "PAID"),
    "Approved": ("choice", 202, ["No", "Yes"], "APPROVED"),
}
# For each day the value of each row: an index into its list, or a text typed into a drop-down.
# The category starts at Illness and the fund empty.
EDITS = [
    {"Category": 2, "Fund": 0, "Paid": 1, "Approved": 0},
    {"Category": 1, "Fund": 2, "Paid": 0, "Approved": 1},
    {"Category": 0, "Fund": 1, "Paid": 1, "Approved": 1},
    {"Category": "Jury duty", "Fund": "Own means", "Paid": 0, "Approved": 0},
]


def with_absences(source, folder, name, entity, days):
    """A copy of a plan in which the entity of that id is absent all day on the days given."""
    text = desktop.read_bytes(source).decode("utf-16")
    absences = "".join('<ABSENCE ENTITY="%s" DAY="%s" CATEGORY="Illness" REASON="" FUND="" REMARK=""/>\r\n'
                       % (entity, day) for day in days)
    at = text.index("<ABSENCE ")
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write((text[:at] + absences + text[at:]).encode("utf-16"))
    return path


def settings_with(folder, **lists):
    """A settings folder whose word lists are the ones given."""
    config = os.path.join(folder, "config")
    os.makedirs(os.path.join(config, "VornScheduler"))
    with open(os.path.join(config, "VornScheduler", "settings.ini"), "w", encoding="utf-8") as f:
        f.write("[Settings]\n" + "".join("%s=%s;\n" % (name, ";".join(words)) for name, words in lists.items()))
    return config


def type_over(test, dialog, way, y, text):
    """Types a text over a drop-down's, opened with a click on its value (the mouse) or with
    Return on its label (the keys)."""
    if way == "mouse":
        test.desktop.click_in(dialog, 300, y)
    else:
        test.desktop.click_in(dialog, record_choices_test.LABEL_X, y)
        test.desktop.settle(dialog)
        test.desktop.key("Return")
    test.desktop.settle(dialog)
    test.desktop.key("ctrl+a")
    test.desktop.type(text)


class AbsenceEditChoices(DesktopTest):

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="vorn-absence-edit-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.plan_path = with_absences(DATED_PLAN, self.scratch, "absent.xml", "1", DAYS)
        self.config = settings_with(self.scratch, Categories=CATEGORIES, Funders=FUNDERS)
        self.shown = {}  # (row, value): the value cell's picture when first chosen

    # The record dialogs' way of choosing a value with the mouse or the keys.
    glyph_x = record_choices_test.GLYPH_X
    choose = record_choices_test.RecordChoices.choose
    checked = record_choices_test.RecordChoices.checked
    cell = record_choices_test.RecordChoices.cell
    looks_as_first_chosen = dialog_choices_test.DialogChoices.looks_as_first_chosen
    type_over = type_over

    def edit(self, program, way, day, values):
        program.click(*DAY_CELLS[day])
        self.desktop.settle(program.main)
        program.click(*ABSENCE_OR_REMARK)
        dialog = self.desktop.wait_window("^Absence$")
        self.desktop.settle(dialog)
        rows = list(ROWS) if way == "mouse" else list(reversed(ROWS))
        for row in rows:
            kind, y, offered, _ = ROWS[row]
            target = values[row]
            value = target if isinstance(target, str) else offered[target]
            with self.subTest(way=way, day=DAYS[day], row=row, value=value):
                if isinstance(target, str):
                    self.type_over(dialog, way, y, target)
                else:
                    # A drop-down's keys walk from its value (Illness for Category, none for Fund);
                    # a choice row's from No.
                    current = {"Category": 0, "Fund": -1}.get(row, 0)
                    self.choose(program, dialog, way, kind, y, current, target)
                self.desktop.settle(dialog)
                dialog_choices_test.leave_row(self.desktop, dialog, *LEAVE)
                picture = self.picture("%s-%d-%s" % (way, day, row), dialog)
                if kind == "choice":
                    self.assertEqual(self.checked(picture, y, 2), [target])
                else:
                    self.looks_as_first_chosen(self.cell(picture, y, "%s-%d-%s" % (way, day, row)), row, value)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Absence$")
        self.desktop.settle(program.main)

    def test_each_value_of_each_box_by_mouse_and_by_keys_is_shown_and_saved(self):
        for way in ("mouse", "keys"):
            program = self.start(self.plan_path, config=self.config)
            program.wait_main("absent.xml")
            program.page("Timetable")
            self.desktop.settle(program.main)
            for day, values in enumerate(EDITS):
                self.edit(program, way, day, values)
            stamp = desktop.file_stamp(program.document)
            self.desktop.key("ctrl+s", window=program.main)
            desktop.wait_written(program.document, stamp)
            saved = {a.get("DAY"): a.attrib for a in Plan(program.document).root.iter("ABSENCE")
                     if a.get("ENTITY") == "1"}
            for day, values in enumerate(EDITS):
                for row, (kind, _, offered, attribute) in ROWS.items():
                    target = values[row]
                    with self.subTest(way=way, saved=DAYS[day], row=row):
                        self.assertIn(DAYS[day], saved)
                        if kind == "list":
                            expected = target if isinstance(target, str) else offered[target]
                        else:
                            expected = "YES" if target else None
                        self.assertEqual(saved[DAYS[day]].get(attribute), expected)


if __name__ == "__main__":
    desktop.main()
