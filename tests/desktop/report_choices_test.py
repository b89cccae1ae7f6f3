"""The people chosen for the reports stay chosen while the plan is edited, and the report shows
the plan as it is after the edit."""

import os

import desktop
from desktop import DesktopTest, sample

# The reports page, in the main window's coordinates: the explorer bar's commands and, on the
# board that "Choose people and days" opens, the tick of the first class (9b; the current
# entity is 5a).
PAGES_PER_PERSON = (80, 108)
CHOOSE_PEOPLE = (82, 391)
SAVE_AS_WEB_PAGE = (80, 570)
TICK_9B = (806, 165)
# The contacts page and the teacher dialog (as in the records journey).
TEACHERS_TAB = (166, 270)
NEW_ENTRY = (60, 108)
NAME_VALUE = (300, 27)
OK = (-50, -26)


class ReportChoices(DesktopTest):

    def reports_page(self, program):
        program.page("Reports")
        # The browser starts with the page; Qt then makes the main window afresh for its
        # OpenGL drawing, under a new window id.
        desktop.wait_until(lambda: "qt.webenginecontext" in program.output(), "the browser to start")
        before = program.main
        program.main = desktop.wait_until(
            lambda: [w for w in self.desktop.visible_windows(name="sample.xml") if w != before],
            "the main window made afresh")[-1]
        self.desktop.settle()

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

    def save_report(self, program, name):
        """Saves the report on show through "Save as web page" and gives its text."""
        path = os.path.join(program.work, name)
        program.click(*SAVE_AS_WEB_PAGE)
        self.desktop.wait_window("^Save As$")
        self.desktop.type(path)
        self.desktop.key("Return")
        self.desktop.wait_no_window("^Save As$")
        desktop.wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, "the report file")
        return desktop.read_bytes(path).decode("utf-8", "replace")

    def test_people_chosen_stay_chosen_after_an_edit(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        self.reports_page(program)
        program.click(*CHOOSE_PEOPLE)
        self.desktop.settle(program.main)
        program.click(*TICK_9B)
        program.click(*PAGES_PER_PERSON)
        self.desktop.settle(program.main)
        self.assertIn("Plan - 9b", self.save_report(program, "before.html"))

        # An edit elsewhere: a new teacher on the contacts page.
        self.add_teacher(program, "Zora Quist")
        program.page("Reports")
        self.desktop.settle(program.main)
        program.click(*PAGES_PER_PERSON)
        self.desktop.settle(program.main)
        self.picture("pages-after-edit")
        after = self.save_report(program, "after.html")
        self.assertIn("Plan - 9b", after)
        self.assertNotIn("Plan - 5a", after)


if __name__ == "__main__":
    desktop.main()
