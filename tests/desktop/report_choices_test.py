"""The people chosen for the reports stay chosen while the plan is edited, and the report shows
the plan as it is after the edit."""

import desktop
from desktop import DesktopTest, sample

# The reports page, in the main window's coordinates: the explorer bar's commands and, on the
# board that "Choose people and days" opens, the tick of the last class (9b; the current
# entity is 5a).
PAGES_PER_PERSON = (80, 108)
CHOOSE_PEOPLE = (82, 391)
TICK_9B = (806, 326)
# The contacts page and the teacher dialog (as in the records journey).
TEACHERS_TAB = (166, 270)
NEW_ENTRY = (60, 108)
NAME_VALUE = (300, 27)
OK = (-50, -26)


class ReportChoices(DesktopTest):

    def add_teacher(self, program, name):
        program.page("Contacts")
        self.desktop.settle(program.main)
        program.click(*TEACHERS_TAB)
        self.desktop.settle(program.main)
        program.click(*NEW_ENTRY)
        dialog = self.desktop.wait_window("^Teacher")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.type(name)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Teacher")

    def test_people_chosen_stay_chosen_after_an_edit(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.reports_page()
        program.click(*CHOOSE_PEOPLE)
        self.desktop.settle(program.main)
        program.click(*TICK_9B)
        program.click(*PAGES_PER_PERSON)
        self.desktop.settle(program.main)
        self.assertIn("Plan - 9b", program.save_report("before.html"))

        # An edit elsewhere: a new teacher on the contacts page.
        self.add_teacher(program, "Zora Quist")
        program.page("Reports")
        self.desktop.settle(program.main)
        program.click(*PAGES_PER_PERSON)
        self.desktop.settle(program.main)
        self.picture("pages-after-edit")
        after = program.save_report("after.html")
        self.assertIn("Plan - 9b", after)
        self.assertNotIn("Plan - 5a", after)


if __name__ == "__main__":
    desktop.main()
