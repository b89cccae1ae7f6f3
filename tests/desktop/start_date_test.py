"""A dated plan's start date moved one week on the options page: Yes moves the lessons with the
absences they answer, so the cancelled lessons stay cancelled and the stand-in records keep their
absent colleagues; one Undo gives the plan back as it was, and Cancel changes nothing."""

from collections import Counter
from datetime import datetime, timedelta

import desktop
from desktop import DesktopTest, box_button
from plan import Plan

PLAN = desktop.shared_document("school-dated.xml")

# On the options page, in the main window's coordinates: the value of the Start date row (a click
# opens its editor) and the day of the date in the editor ("2026, Oct 5, Mon"); the explorer
# bar's Apply.
START_DATE = (460, 193)
START_DAY = (422, 193)
APPLY = (54, 108)

# The buttons of the Yes/No/Cancel question, counted from the right.
YES, CANCEL = 2, 0


def day(text):
    return datetime.strptime(text, "%d/%m/%Y")


def later(text, days):
    return (day(text) + timedelta(days=days)).strftime("%d/%m/%Y")


def summary(plan):
    """The start date, the days of the lessons and absences, and how many lessons have each
    state (cancelled, stood in for...)."""
    general = next(plan.root.iter("GENERAL"))
    return {
        "start": general.get("DATE"),
        "lessons": Counter(e.get("DAY") for e in plan.root.iter("ENTRY")),
        "absences": Counter(a.get("DAY") for a in plan.root.iter("ABSENCE")),
        "states": Counter(e.get("STATUS") for e in plan.root.iter("ENTRY")),
    }


class StartDate(DesktopTest):

    def move_one_week(self, answer):
        """Opens the plan, moves its start date from Monday 5 to Monday 12 October and applies,
        answering the question with the button given."""
        program = self.start(PLAN)
        program.wait_main("school-dated.xml")
        program.page("Options")
        self.desktop.settle(program.main)
        program.click(*START_DATE)
        program.click(*START_DAY)
        self.desktop.type("12")
        self.desktop.key("Return")
        program.click(*APPLY)
        box = self.desktop.wait_window("^Vorn Scheduler$")
        self.desktop.settle(box)
        self.picture("question", box)
        box_button(self.desktop, box, answer)
        self.desktop.wait_no_window("^Vorn Scheduler$")
        self.desktop.settle(program.main)
        return program

    def saved(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return summary(Plan(program.document))

    def test_yes_moves_the_absences_with_their_lessons(self):
        before = summary(Plan(PLAN))
        program = self.move_one_week(YES)
        after = self.saved(program)
        self.assertEqual(after["start"], "12/10/2026")
        self.assertEqual(after["lessons"], Counter({later(d, 7): n for d, n in before["lessons"].items()}))
        # The absences of the plan period move with the lessons; those before it were outside
        # the period already and go.
        moved = {later(d, 7): n for d, n in before["absences"].items() if day(d) >= day(before["start"])}
        self.assertEqual(after["absences"], Counter(moved))
        self.assertEqual(after["states"], before["states"], "cancelled and stood-in lessons stay as they were")

    def test_undo_gives_back_the_plan_and_cancel_changes_nothing(self):
        before = summary(Plan(PLAN))
        for name, answer, undo in (("undo", YES, True), ("cancel", CANCEL, False)):
            with self.subTest(name):
                program = self.move_one_week(answer)
                if undo:
                    program.menu("Edit", "Undo")
                    self.desktop.settle(program.main)
                self.assertEqual(self.saved(program), before)


if __name__ == "__main__":
    desktop.main()
