"""The balance of staff time over plan files: its dates read and show day first, open on the
plan's week, and the report names the dates it covers."""

import desktop
from desktop import DesktopTest

DATED_PLAN = desktop.shared_document("school-dated.xml")

# The reports page's explorer bar, in the main window's coordinates.
REPORT_WIZARD = (78, 340)
# The report wizard, in its own coordinates: the balance's choice, the start of the To field
# (its day), Next and Finish.
BALANCE = (218, 160)
TO_DAY = (318, 100)
NEXT = (330, 324)
FINISH = (418, 324)


class Balance(DesktopTest):

    def test_a_balance_over_the_days_typed_day_first(self):
        # The plan's week runs from Monday 5 to Friday 9 October 2026; its file holds absences
        # of September and of that week.
        program = self.start(DATED_PLAN)
        program.wait_main("school-dated.xml")
        program.reports_page()
        program.click(*REPORT_WIZARD)
        wizard = self.desktop.wait_window("^Report Wizard$")
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *BALANCE)
        self.desktop.click_in(wizard, *NEXT)
        self.desktop.settle(wizard)
        # From opens on the plan's Monday; To becomes the Tuesday, typed day first.
        self.desktop.click_in(wizard, *TO_DAY)
        self.desktop.type("06/10/2026")
        self.desktop.settle(wizard)
        self.picture("dates", wizard)
        self.desktop.click_in(wizard, *NEXT)
        self.desktop.settle(wizard)
        # The plan files: the open plan, from the recent plans.
        self.desktop.click_in(wizard, *NEXT)
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *FINISH)
        self.desktop.wait_no_window("^Report Wizard$")
        self.desktop.settle(program.main)
        self.picture("report")

        report = program.save_report("balance.html")
        self.assertIn("Balance of staff time from 05/10/2026 to 06/10/2026", report)
        # Monday's and Tuesday's absences are listed; September's and Friday's are not.
        self.assertIn("05/10/2026", report)
        self.assertIn("06/10/2026", report)
        self.assertNotIn("/09/2026", report)
        self.assertNotIn("<td>09/10/2026</td>", report)


if __name__ == "__main__":
    desktop.main()
