"""The balance of staff time over plan files: its dates read and show day first, open on the
plan's week, take a date typed whole with its separators or without, from whichever part the
typing starts, and the report names the dates it covers; over week templates it says that they
have no stand-ins or absences."""

import os
import re

import desktop
from desktop import DesktopTest

DATED_PLAN = desktop.shared_document("school-dated.xml")
WEEK_TEMPLATE = desktop.shared_document("small-template.xml")

# The reports page's explorer bar, in the main window's coordinates.
REPORT_WIZARD = (78, 340)
# The report wizard, in its own coordinates: the balance's choice, the starts of the From and To
# fields (their days; To's month and year), Next and Finish.
BALANCE = (218, 160)
FROM_DAY = (318, 67)
FROM_MONTH = (338, 67)
TO_DAY = (318, 100)
TO_MONTH = (338, 100)
TO_YEAR = (363, 100)
NEXT = (330, 324)
FINISH = (418, 324)
# The close box of the message panel, which a plan with problems opens below the page (in the
# main window's coordinates); it hides the explorer bar's Save as web page.
CLOSE_MESSAGES = (7, 554)


class Balance(DesktopTest):

    def balance_report(self, typed, picture, plan=DATED_PLAN, messages=False):
        """Runs the balance over the open plan with the dates typed into its fields (field, text)
        and gives the report's text."""
        program = self.start(plan)
        program.wait_main(os.path.basename(plan))
        program.reports_page()
        program.click(*REPORT_WIZARD)
        wizard = self.desktop.wait_window("^Report Wizard$")
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *BALANCE)
        self.desktop.click_in(wizard, *NEXT)
        self.desktop.settle(wizard)
        for field, text in typed:
            if field is None:  # a picture of the fields as they stand
                self.desktop.settle(wizard)
                self.picture(text, wizard)
                continue
            self.desktop.click_in(wizard, *field)
            self.desktop.type(text)
        self.desktop.settle(wizard)
        self.picture(picture, wizard)
        self.desktop.click_in(wizard, *NEXT)
        self.desktop.settle(wizard)
        # The plan files: the open plan, from the recent plans.
        self.desktop.click_in(wizard, *NEXT)
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *FINISH)
        self.desktop.wait_no_window("^Report Wizard$")
        self.desktop.settle(program.main)
        self.picture(picture + "-report")
        if messages:
            program.click(*CLOSE_MESSAGES)
            self.desktop.settle(program.main)
        return program.save_report("balance.html")

    def test_a_balance_over_the_days_typed_day_first(self):
        # The plan's week runs from Monday 5 to Friday 9 October 2026; its file holds absences
        # of September and of that week. From opens on the plan's Monday; To becomes the
        # Tuesday, typed day first.
        report = self.balance_report([(TO_DAY, "06/10/2026")], "dates")
        self.assertIn("Balance of staff time from 05/10/2026 to 06/10/2026", report)
        # Monday's and Tuesday's absences are listed; September's and Friday's are not.
        self.assertIn("05/10/2026", report)
        self.assertIn("06/10/2026", report)
        self.assertNotIn("/09/2026", report)
        self.assertNotIn("<td>09/10/2026</td>", report)

    def test_dates_of_another_month_and_year_typed_whole(self):
        # Each part of the dates differs from the plan's week, separators typed as shown.
        report = self.balance_report([(FROM_DAY, "03/11/2025"), (TO_DAY, "07/11/2025")], "typed-whole")
        heading = re.search(r"<h2[^>]*>(.*?)</h2>", report)
        self.assertEqual(heading and heading.group(1), "Balance of staff time from 03/11/2025 to 07/11/2025")

    def test_dates_typed_whole_from_the_month_and_the_year(self):
        # After a click on From's month, and on To's year, without separators.
        report = self.balance_report([(FROM_MONTH, "03/11/2025"), (TO_YEAR, "07112025")], "typed-from-the-middle")
        heading = re.search(r"<h2[^>]*>(.*?)</h2>", report)
        self.assertEqual(heading and heading.group(1), "Balance of staff time from 03/11/2025 to 07/11/2025")

    def test_parts_typed_into_a_february_date_after_clicks_on_them(self):
        # From on a February date: 31 typed into its day puts nothing into its month, and with 3
        # typed into the month after a click there From is 31 March. 30 fills To's day and moves
        # the typing to its month; 9 typed there after a click on it makes 30 September.
        report = self.balance_report([(FROM_DAY, "28/02/2026"), (TO_DAY, "09/10/2026"), (FROM_DAY, "31"),
                                      (None, "31-in-february"), (FROM_MONTH, "3"), (TO_DAY, "30"), (TO_MONTH, "9")],
                                     "parts-after-clicks")
        heading = re.search(r"<h2[^>]*>(.*?)</h2>", report)
        self.assertEqual(heading and heading.group(1), "Balance of staff time from 31/03/2026 to 30/09/2026")

    def test_a_balance_over_a_week_template_says_it_has_no_events(self):
        report = self.balance_report([], "week-template", WEEK_TEMPLATE, messages=True)
        self.assertIn("The plan files chosen are week templates, which have no substitutions or absences", report)
        self.assertNotIn("No substitution or absence of the people ticked falls between", report)


if __name__ == "__main__":
    desktop.main()
