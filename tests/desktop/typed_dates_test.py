"""Dates typed whole, with the separators their rows show, in the rows of dates of the plan and
of its records: the plan's start date and a class's dates are kept as typed; a date that does
not exist is refused with the reason, and the row keeps what it had. (The balance of staff time
has its own journey.)"""

import desktop
from desktop import DesktopTest, box_text
from plan import Plan

DATED_PLAN = desktop.shared_document("school-dated.xml")

# The options page: the value of the Start date row (its year first) and Apply.
START_DATE = (402, 192)
APPLY = (54, 108)
# The contacts page opens on the classes: New entry.
NEW_ENTRY = (60, 108)
# The class dialog, in its own coordinates: the values of Name, Registered and Completed, and OK.
NAME_VALUE = (300, 27)
REGISTERED_VALUE = (300, 315)
COMPLETED_VALUE = (300, 336)
OK = (-50, -26)


class TypedDates(DesktopTest):

    def save(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return Plan(program.document)

    def test_the_start_date_and_a_class_s_dates_typed_with_separators(self):
        program = self.start(DATED_PLAN)
        program.wait_main("school-dated.xml")

        # The plan's start date, typed as the row shows it; Apply moves the lessons with it.
        program.page("Options")
        self.desktop.settle(program.main)
        program.click(*START_DATE)
        self.desktop.type("2025, Nov 3")
        self.desktop.key("Return")
        program.click(*APPLY)
        box = self.desktop.wait_window("^Vorn Scheduler$")
        self.desktop.key("Return", window=box)
        self.desktop.wait_no_window("^Vorn Scheduler$")

        # A new class registered on a date typed whole; its completion on a day that November
        # does not have is refused, saying why, and the row stays empty.
        program.page("Contacts")
        self.desktop.settle(program.main)
        program.click(*NEW_ENTRY)
        dialog = self.desktop.wait_window("^Class")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.type("5z")
        self.desktop.key("Return")
        self.desktop.click_in(dialog, *REGISTERED_VALUE)
        self.desktop.type("2025, Nov 7")
        self.desktop.click_in(dialog, *COMPLETED_VALUE)
        self.desktop.type("2025, Nov 31")
        self.desktop.click_in(dialog, *NAME_VALUE)
        refusal = self.desktop.wait_window("^Date not taken$")
        self.desktop.settle(refusal)
        self.picture("refused", refusal)
        text = box_text(self.desktop, refusal)
        self.assertIn('The date "2025, Nov 31" was not taken: November 2025 has 30 days.', text)
        self.assertIn("The field keeps no date.", text)
        self.desktop.key("Return", window=refusal)
        self.desktop.wait_no_window("^Date not taken$")
        self.desktop.settle(dialog)
        self.picture("class-dates", dialog)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Class")

        plan = self.save(program)
        general = next(plan.root.iter("GENERAL")).attrib
        self.assertEqual(general["DATE"], "03/11/2025")
        added = [e.attrib for e in plan.root.iter("ENTITY") if e.get("TAG") == "5z"]
        self.assertEqual(len(added), 1)
        self.assertEqual(added[0].get("REGISTRATION"), "07/11/2025")
        self.assertNotIn("COMPLETION", added[0])


if __name__ == "__main__":
    desktop.main()
