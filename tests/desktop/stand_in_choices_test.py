"""The boxes of the stand-in dialog, which opens when a person who is free is dragged from the
timetable's list of people who fit onto a lesson of a dated plan: whom the stand-in replaces (a
choice of nobody and the members who are absent), the room and the fund (drop-downs; a text of
no list typed in). Each value, chosen with the mouse in one run and with the keys in the next, is
shown by its row once the row is left, and the replacement saved after OK and Ctrl+S holds it."""

import collections
import shutil
import tempfile

import desktop
from desktop import DesktopTest
from plan import Plan
import absence_edit_choices_test as absence_edit
import dialog_choices_test
import record_choices_test

SMALL_PLAN = desktop.shared_document("small-dated.xml")
# Sven Thiel (id 30) teaches 5a Drama and Latin in the first two hours of Monday and Tuesday; he
# is absent on both days, so each of these lessons misses him.
ABSENT, ABSENT_ID, DAYS = "Sven Thiel", "30", ["26/01/2026", "27/01/2026"]
# The timetable page (5a shown; the side list open): the lessons with their one room, the explorer
# bar's "People who fit", the close box of the message panel and the first person of the side list.
LESSONS = [((273, 144), DAYS[0], "07:00", "Drama studio 1"), ((273, 180), DAYS[0], "08:00", "A001"),
           ((404, 144), DAYS[1], "07:00", "Drama studio 1"), ((404, 180), DAYS[1], "08:00", "A001")]
PEOPLE_WHO_FIT = (74, 558)
CLOSE_MESSAGES = (7, 553)
FIRST_PERSON = (851, 177)
# In the dialog: OK, the label column, the glyphs of Replaces and a label clicked to leave a row.
OK = (-50, -26)
GLYPH_X = 142
LEAVE = (60, 48)
FUNDERS = ["Board", "County", "Trust"]
# The rows: kind, the height of the value (of the first option's glyph for a choice), the values
# offered, and the attribute of the saved replacement (None: not kept in it).
ROWS = {
    "Replaces": ("choice", 72, ["Nobody", ABSENT], "REPLACING"),
    "Room": ("list", 107, None, None),
    "Fund": ("list", 148, FUNDERS, "FUND"),
}
# For each lesson the value of each row: an index, or a text typed into a drop-down. Replaces
# starts at Nobody and the fund empty; the room is the lesson's one room.
STAND_INS = [
    {"Replaces": 1, "Room": 0, "Fund": 0},
    {"Replaces": 0, "Room": 0, "Fund": 1},
    {"Replaces": 1, "Room": 0, "Fund": 2},
    {"Replaces": 1, "Room": 0, "Fund": "Own means"},
]


def replacements(path):
    """The replacements of a plan as (day, start, replacing, fund), counted."""
    found = collections.Counter()
    for entry in Plan(path).root.iter("ENTRY"):
        for r in entry.iter("REPLACE"):
            found[entry.get("DAY"), entry.get("START"), r.get("REPLACING"), r.get("FUND")] += 1
    return found


class StandInChoices(DesktopTest):

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="vorn-stand-in-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.plan_path = absence_edit.with_absences(SMALL_PLAN, self.scratch, "stand-in.xml", ABSENT_ID, DAYS)
        self.config = absence_edit.settings_with(self.scratch, Funders=FUNDERS)
        self.shown = {}  # (row, value): the value cell's picture when first chosen

    # The record dialogs' way of choosing a value with the mouse or the keys.
    glyph_x = GLYPH_X
    choose = record_choices_test.RecordChoices.choose
    cell = record_choices_test.RecordChoices.cell
    looks_as_first_chosen = dialog_choices_test.DialogChoices.looks_as_first_chosen
    type_over = absence_edit.type_over

    def choose_replaces(self, program, dialog, way, current, target):
        if way == "mouse":
            self.desktop.click_in(dialog, GLYPH_X + 30, ROWS["Replaces"][1] + 16 * target)
            return
        self.choose(program, dialog, way, "choice", ROWS["Replaces"][1], current, target)

    def stand_in(self, program, way, number, values):
        point, day, start, room = LESSONS[number]
        program.click(*point)
        self.desktop.settle(program.main)
        x, y, _, _ = self.desktop.geometry(program.main)
        self.desktop.drag((x + FIRST_PERSON[0], y + FIRST_PERSON[1]), (x + point[0], y + point[1]), program.main,
                          watch=program.STATUS_TEXT)
        dialog = self.desktop.wait_window("^Stand-in$")
        self.desktop.settle(dialog)
        rows = list(ROWS) if way == "mouse" else list(reversed(ROWS))
        for row in rows:
            kind, y_row, offered, _ = ROWS[row]
            target = values[row]
            value = target if isinstance(target, str) else (offered[target] if offered else room)
            with self.subTest(way=way, lesson=number, row=row, value=value):
                if row == "Replaces":
                    if target == 0:
                        # Nobody, shown at first, is chosen after the absent member.
                        self.choose_replaces(program, dialog, way, 0, 1)
                        dialog_choices_test.leave_row(self.desktop, dialog, *LEAVE)
                        self.choose_replaces(program, dialog, way, 1, 0)
                    else:
                        self.choose_replaces(program, dialog, way, 0, target)
                elif isinstance(target, str):
                    self.type_over(dialog, way, y_row, target)
                else:
                    # The room's list starts at the lesson's room; the fund's at none.
                    self.choose(program, dialog, way, kind, y_row, 0 if row == "Room" else -1, target)
                self.desktop.settle(dialog)
                dialog_choices_test.leave_row(self.desktop, dialog, *LEAVE)
                picture = self.picture_showing(
                    "%s-%d-%s" % (way, number, row), dialog,
                    lambda p: kind != "choice" or desktop.checked_options(self.desktop, p, GLYPH_X, y_row, 2) == [target],
                    "%s to show %s" % (row, value))
                if kind == "choice":
                    self.assertEqual(desktop.checked_options(self.desktop, picture, GLYPH_X, y_row, 2), [target])
                else:
                    self.looks_as_first_chosen(self.cell(picture, y_row, "%s-%d-%s" % (way, number, row)), row, value)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Stand-in$")
        self.desktop.settle(program.main)
        fund = values["Fund"] if isinstance(values["Fund"], str) else FUNDERS[values["Fund"]]
        return day, start, ABSENT_ID if values["Replaces"] else None, fund

    def test_each_value_of_each_box_by_mouse_and_by_keys_is_shown_and_saved(self):
        before = replacements(self.plan_path)
        for way in ("mouse", "keys"):
            program = self.start(self.plan_path, config=self.config)
            program.wait_main("stand-in.xml")
            program.page("Timetable")
            self.desktop.settle(program.main)
            program.click(*CLOSE_MESSAGES)
            self.desktop.settle(program.main)
            program.click(*LESSONS[0][0])
            program.click(*PEOPLE_WHO_FIT)
            self.desktop.settle(program.main)
            expected = collections.Counter()
            for number, values in enumerate(STAND_INS):
                expected[self.stand_in(program, way, number, values)] += 1
            stamp = desktop.file_stamp(program.document)
            self.desktop.key("ctrl+s", window=program.main)
            desktop.wait_written(program.document, stamp)
            with self.subTest(way=way, saved="replacements"):
                self.assertEqual(replacements(program.document) - before, expected)


if __name__ == "__main__":
    desktop.main()
