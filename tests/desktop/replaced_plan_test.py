"""Another plan in place of the open one: every page and side list shows the plan that is now
open, as the program started on that plan shows it, whichever way it came; nothing of the plan
before can be seen, dragged or chosen."""

import os

import desktop
from desktop import DesktopTest, box_button, sample, wait_until

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
NO_RECORDS = os.path.join(FIXTURES, "no_records.xml")

# The pages' own area in the main window's coordinates (x, y, width, height): right of the
# explorer bar, under the tabs, above the status bar.
PAGE_AREA = (185, 100, 770, 600)
PAGES = ("Timetable", "Magnet board", "Tasks")

# The magnet board's explorer bar: "Choose rows and days", and the first row of the side list
# it opens.
CHOOSE_ROWS_AND_DAYS = (90, 222)
FIRST_LIST_ROW = (805, 163)

# The new-plan wizard's "A new, empty plan" button, in the wizard's coordinates.
NEW_EMPTY_PLAN = (369, 60)
# Where each page shows its lessons, class rows or tasks, in the main window's coordinates: the
# grid's hours, the board's rows with their names, the task rows with their names. Without any,
# the area holds the grid's few plain colours; a single lesson's text brings dozens.
# The reports page: the explorer bar's Report wizard, a part of the browser's area, and the
# wizard's balance of staff time with its Next and Finish (in the wizard's coordinates).
REPORT_WIZARD = (78, 340)
BROWSER = (170, 150, 700, 300)
BALANCE = (218, 160)
WIZARD_NEXT = (330, 324)
WIZARD_FINISH = (418, 324)
RECORD_AREAS = {"Timetable": (215, 135, 715, 590), "Magnet board": (160, 150, 780, 570),
                "Tasks": (160, 170, 780, 540)}


class ReplacedPlan(DesktopTest):

    def pages_of(self, program, name):
        """A digest of each page's area as the program shows it."""
        digests = {}
        for page in PAGES:
            program.page(page)
            self.desktop.settle(program.main)
            picture = self.picture("%s-%s" % (name, page.replace(" ", "-")), program.main)
            digests[page] = self.desktop.region_digest(picture, PAGE_AREA)
        return digests

    def as_started_on(self, plan):
        """The pages of the program started on a copy of the plan."""
        program = self.start(plan)
        program.wait_main(os.path.basename(plan))
        return self.pages_of(program, "started")

    def open_plan(self, program, path):
        self.desktop.key("ctrl+o", window=program.main)
        self.desktop.wait_dialog("^Open$")
        self.desktop.type(path)
        self.desktop.key("Return")
        self.desktop.wait_no_window("^Open$")
        program.wait_main_title(os.path.basename(path))
        self.desktop.settle(program.main)

    def work_on_the_sample(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        self.pages_of(program, "sample")
        return program

    def test_a_plan_without_records_opened_after_one_with_lessons_shows_none_of_them(self):
        fresh = self.as_started_on(NO_RECORDS)
        program = self.work_on_the_sample()
        empty = program.copy_in(NO_RECORDS, "other.xml")
        self.open_plan(program, empty)
        self.assertEqual(self.pages_of(program, "opened"), fresh)

    def test_the_rows_and_days_list_of_the_board_is_the_open_plans(self):
        fresh = self.as_started_on(sample("sample.xml"))
        program = self.start(desktop.shared_document("small-dated.xml"))
        program.wait_main("small-dated.xml")
        program.page("Magnet board")
        self.desktop.settle(program.main)
        program.click(*CHOOSE_ROWS_AND_DAYS)
        self.desktop.settle(program.main)
        program.click(*FIRST_LIST_ROW)
        self.desktop.settle(program.main)
        self.picture("list-open", program.main)
        self.open_plan(program, program.copy_in(sample("sample.xml")))
        self.assertEqual(self.pages_of(program, "list-after-open"), fresh)

    def test_a_new_empty_plan_after_one_with_lessons_shows_none_of_them(self):
        # The grid keeps its scroll position, so the pages are not compared with a fresh start's:
        # no page may show a lesson's, class row's or task's text.
        program = self.work_on_the_sample()
        self.desktop.key("ctrl+n", window=program.main)
        wizard = self.desktop.wait_window("^New Plan$")
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *NEW_EMPTY_PLAN)
        self.desktop.wait_no_window("^New Plan$")
        program.wait_main_title("Untitled")
        self.desktop.settle(program.main)
        for page in PAGES:
            with self.subTest(page):
                program.page(page)
                self.desktop.settle(program.main)
                picture = self.picture("new-" + page.replace(" ", "-"), program.main)
                self.assertLessEqual(self.desktop.colours_in(picture, RECORD_AREAS[page]), 16)


    def report_area(self, program, name):
        """A picture of the reports page and the browser's area in it."""
        program.reports_page()
        picture = self.picture(name)
        x, y, _, _ = self.desktop.geometry(program.main)
        return picture, (x + BROWSER[0], y + BROWSER[1]) + BROWSER[2:]

    def report_colours(self, program, name):
        """How many colours the browser's area of the reports page shows: one while it is blank."""
        return self.desktop.colours_in(*self.report_area(program, name))

    def report_shown(self, program, name):
        return self.desktop.shows_report(*self.report_area(program, name))

    def test_the_report_wizards_report_goes_with_its_plan(self):
        # The wizard's report is built from the plan open when it ran; no plan in its place may
        # show, print or save it. A cancelled New leaves the plan, and the report with it.
        dated = desktop.shared_document("school-dated.xml")

        def opened(program):
            self.open_plan(program, program.copy_in(desktop.shared_document("small-dated.xml")))

        def new_plan(program):
            self.desktop.key("ctrl+n", window=program.main)
            wizard = self.desktop.wait_window("^New Plan$")
            self.desktop.settle(wizard)
            self.desktop.click_in(wizard, *NEW_EMPTY_PLAN)
            self.desktop.wait_no_window("^New Plan$")
            program.wait_main_title("Untitled")

        def cancelled_new(program):
            self.desktop.key("ctrl+n", window=program.main)
            wizard = self.desktop.wait_window("^New Plan$")
            self.desktop.settle(wizard)
            self.desktop.key("Escape", window=wizard)
            box = self.desktop.wait_window("^Vorn Scheduler$")
            box_button(self.desktop, box, 1)  # Yes, leave the wizard
            self.desktop.wait_no_window("^New Plan$")
            program.wait_main_title("school-dated.xml")

        for way, replace, kept in (("open", opened, False), ("new", new_plan, False),
                                   ("cancelled-new", cancelled_new, True)):
            with self.subTest(way):
                program = self.start(dated)
                program.wait_main("school-dated.xml")
                program.reports_page()
                program.click(*REPORT_WIZARD)
                wizard = self.desktop.wait_window("^Report Wizard$")
                self.desktop.settle(wizard)
                self.desktop.click_in(wizard, *BALANCE)
                for _ in range(3):
                    self.desktop.click_in(wizard, *WIZARD_NEXT)
                    self.desktop.settle(wizard)
                self.desktop.click_in(wizard, *WIZARD_FINISH)
                self.desktop.wait_no_window("^Report Wizard$")
                wait_until(lambda: self.report_shown(program, way + "-report"), "the report to show", interval=1)
                program.page("Contacts")
                self.desktop.settle(program.main)
                replace(program)
                colours = self.report_colours(program, way + "-after")
                if kept:
                    self.assertGreater(colours, 16, "the report of the plan still open went")
                else:
                    self.assertEqual(colours, 1, "the closed plan's report is still on show")


if __name__ == "__main__":
    desktop.main()
