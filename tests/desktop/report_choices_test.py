"""The people chosen for the reports stay chosen while the plan is edited, and the report shows
the plan as it is after the edit."""

import re

import desktop
from desktop import DesktopTest, sample

# The reports page, in the main window's coordinates: the explorer bar's commands and, on the
# board that "Choose people and days" opens, the tick of the last class (9b; the current
# entity is 5a).
PAGES_PER_PERSON = (80, 108)
CHOOSE_PEOPLE = (82, 391)
TICK_9B = (806, 326)
# The report's size box, and in the list it opens on a fresh start (32 chosen, the list laid over
# the box) the row of 48.
SIZE_BOX = (480, 120)
SIZE_48_IN_LIST = (480, 275)
SIZES = [8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 48]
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

    def test_each_size_chosen_is_shown_and_the_report_s_own(self):
        """The size box takes a size chosen with the mouse, and with Down or Up and Return in its
        open list: the report is then in that size, and no longer in the size before."""
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.reports_page()
        program.click(*PAGES_PER_PERSON)
        self.desktop.settle(program.main)

        def report_size(name):
            """The sizes of the report's fonts in pixels."""
            html = program.save_report(name)
            return sorted({int(n) for n in re.findall(r"font(?:-size)?:\s*(?:[a-z]+\s+)*(\d+)px", html)})

        self.assertIn(32, report_size("32.html"))

        shown = 32
        ways = [("mouse", 48), ("keys in the list", 12), ("keys in the list", 36), ("keys in the list", 48)]
        for step, (way, size) in enumerate(ways):
            with self.subTest(way=way, size=size):
                if way == "mouse":
                    program.click(*SIZE_BOX)
                    self.desktop.settle()
                    program.click(*SIZE_48_IN_LIST)
                else:
                    program.click(*SIZE_BOX)
                    self.desktop.settle()
                    steps = SIZES.index(size) - SIZES.index(shown)
                    for _ in range(abs(steps)):
                        self.desktop.key("Down" if steps > 0 else "Up")
                    self.desktop.key("Return")
                self.desktop.settle(program.main)
                self.picture("size-%d-%d" % (step, size), program.main)
                # The keys of the next choice count from the size the box shows.
                sizes = report_size("size-%d-%d.html" % (step, size))
                self.assertIn(size, sizes)
                self.assertNotIn(shown, sizes)
                shown = size


if __name__ == "__main__":
    desktop.main()
