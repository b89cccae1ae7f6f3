"""Dates typed whole in the rows of dates of the plan and of its records: the plan's start date,
a class's dates (its own dialog and Edit several) and Select by's limits are kept as typed, from
whichever part of the row the typing starts, in the row's form or the short form 07/11/2025, into
an empty row too; a date that does not exist is refused with the reason, and the row keeps what
it had. (The balance of staff time has its own journey.)"""

import desktop
from date_forms import KEPT, forms, today, type_keys
from desktop import DesktopTest, box_text
from plan import Plan

DATED_PLAN = desktop.shared_document("school-dated.xml")

# The options page: the value of the Start date row (its year first; a second click there picks
# its month) and Apply.
START_DATE = (402, 192)
APPLY = (54, 108)
# The contacts page opens on the classes: New entry, Edit several, Select by, the cards of 5a
# and 5b.
NEW_ENTRY = (60, 108)
EDIT = (48, 129)
EDIT_SEVERAL = (70, 171)
SELECT_BY = (67, 286)
CARD_5A, CARD_5B = (297, 119), (297, 172)
# The class dialog, in its own coordinates: the values of Name, Registered and Completed, and OK.
NAME_VALUE = (300, 27)
REGISTERED_VALUE = (300, 315)
COMPLETED_VALUE = (300, 336)
OK = (-50, -26)
# Once a date row is open, the month and the day of the date it shows (a day of two digits).
REGISTERED_MONTH = (195, 315)
REGISTERED_DAY = (216, 315)
# Edit several, in its own coordinates: the values of Department, Registered and Completed.
SEVERAL_DEPARTMENT = (209, 66)
SEVERAL_REGISTERED = (209, 106)
SEVERAL_COMPLETED = (209, 127)
# The arrows that open the calendars of Registered and Completed (once the row is open).
REGISTERED_ARROW = (438, 318)
COMPLETED_ARROW = (438, 339)
# Select by, in its own coordinates: the years and the months of Registered from and Completed by.
FROM_YEAR, FROM_MONTH = (164, 75), (197, 75)
TO_YEAR = (164, 96)


class TypedDates(DesktopTest):

    def save(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return Plan(program.document)

    def apply_start_date(self, program):
        program.click(*APPLY)
        box = self.desktop.wait_window("^Vorn Scheduler$")
        self.desktop.key("Return", window=box)
        self.desktop.wait_no_window("^Vorn Scheduler$")

    def several_entries(self, program, rows):
        """Edit several on the cards selected: types into the rows (row, text) and presses OK."""
        program.click(*EDIT_SEVERAL)
        dialog = self.desktop.wait_window("^Several entries$")
        self.desktop.settle(dialog)
        for row, text in rows:
            self.desktop.click_in(dialog, *row)
            self.desktop.type(text)
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.settle(dialog)
        self.picture("several-%d" % len(rows), dialog)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Several entries$")
        self.desktop.settle(program.main)

    def test_whole_dates_from_a_middle_part_and_the_short_form_into_empty_rows(self):
        program = self.start(DATED_PLAN)
        program.wait_main("school-dated.xml")

        # The start date typed whole after a click on its month.
        program.page("Options")
        self.desktop.settle(program.main)
        program.click(*START_DATE)
        program.click(*START_DATE)
        self.desktop.type("2025, Nov 3")
        self.desktop.key("Return")
        self.desktop.settle(program.main)
        self.picture("start-date-from-its-month", program.main)
        self.apply_start_date(program)

        # A new class's empty rows take the short form the cards show.
        program.page("Contacts")
        self.desktop.settle(program.main)
        program.click(*NEW_ENTRY)
        dialog = self.desktop.wait_window("^Class")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.type("5z")
        self.desktop.key("Return")
        self.desktop.click_in(dialog, *REGISTERED_VALUE)
        self.desktop.type("07/11/2025")
        self.desktop.click_in(dialog, *COMPLETED_VALUE)
        self.desktop.type("31/07/2027")
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.settle(dialog)
        self.picture("short-form-into-empty-rows", dialog)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Class")
        self.desktop.settle(program.main)

        # 5a and 5b: their empty rows in Edit several, the short form and a date without separators.
        program.click(*CARD_5A)
        self.desktop.run(["xdotool", "keydown", "ctrl"])
        try:
            program.click(*CARD_5B)
        finally:
            self.desktop.run(["xdotool", "keyup", "ctrl"])
        self.several_entries(program, [(SEVERAL_REGISTERED, "15/09/2025"), (SEVERAL_COMPLETED, "2027Jul31")])

        # Select by: registered from 15 September 2025, typed after a click on the month, and
        # completed by 31 July 2027, typed from the year: 5a, 5b and 5z.
        program.click(*SELECT_BY)
        dialog = self.desktop.wait_window("^Select$")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *FROM_YEAR)
        self.desktop.click_in(dialog, *FROM_MONTH)
        self.desktop.type("2025, Sep 15")
        self.desktop.click_in(dialog, *TO_YEAR)
        self.desktop.type("2027, Jul 31")
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.settle(dialog)
        self.picture("select-by", dialog)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Select$")
        self.desktop.settle(program.main)
        # The classes selected are marked with a department.
        self.several_entries(program, [(SEVERAL_DEPARTMENT, "Typed")])
        self.picture("selected", program.main)

        # 5a's own dialog: its Registered typed whole after a click on the month, its Completed
        # from the year.
        program.click(*CARD_5A)
        program.click(*EDIT)
        dialog = self.desktop.wait_window("^Class")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *REGISTERED_VALUE)
        self.desktop.click_in(dialog, *REGISTERED_MONTH)
        self.desktop.type("2025, Sep 1")
        self.desktop.click_in(dialog, *COMPLETED_VALUE)
        self.desktop.type("2027, Aug 2")
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.settle(dialog)
        self.picture("set-dates-retyped", dialog)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Class")
        self.desktop.settle(program.main)

        plan = self.save(program)
        self.assertEqual(next(plan.root.iter("GENERAL")).attrib["DATE"], "03/11/2025")
        classes = {e.get("TAG"): e.attrib for e in plan.root.iter("ENTITY") if e.get("TYPE") == "0"}
        self.assertEqual((classes["5z"].get("REGISTRATION"), classes["5z"].get("COMPLETION")),
                         ("07/11/2025", "31/07/2027"))
        self.assertEqual((classes["5b"].get("REGISTRATION"), classes["5b"].get("COMPLETION")),
                         ("15/09/2025", "31/07/2027"))
        self.assertEqual((classes["5a"].get("REGISTRATION"), classes["5a"].get("COMPLETION")),
                         ("01/09/2025", "02/08/2027"))
        self.assertEqual(sorted(tag for tag, e in classes.items() if e.get("DEPARTMENT") == "Typed"),
                         ["5a", "5b", "5z"])

    def test_the_start_date_and_a_class_s_dates_typed_with_separators(self):
        program = self.start(DATED_PLAN)
        program.wait_main("school-dated.xml")

        # The plan's start date, typed as the row shows it; Apply moves the lessons with it.
        program.page("Options")
        self.desktop.settle(program.main)
        program.click(*START_DATE)
        self.desktop.type("2025, Nov 3")
        self.desktop.key("Return")
        self.apply_start_date(program)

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


    def test_a_day_typed_into_a_february_date_then_its_month(self):
        # 5a registered on 15 February 2026: 31 typed into the day, which February lacks, then 3
        # typed into the month after a click there, registers it on 31 March.
        program = self.start(DATED_PLAN)
        program.wait_main("school-dated.xml")
        program.page("Contacts")
        self.desktop.settle(program.main)
        program.click(*CARD_5A)
        program.click(*EDIT)
        dialog = self.desktop.wait_window("^Class")
        self.desktop.settle(dialog)
        for row, keys in ((REGISTERED_VALUE, "2026, Feb 15"), (NAME_VALUE, ""), (REGISTERED_VALUE, ""),
                          (REGISTERED_DAY, "31"), (REGISTERED_MONTH, "3")):
            self.desktop.click_in(dialog, *row)
            if keys:
                self.desktop.type(keys)
        self.desktop.settle(dialog)
        self.picture("31-then-march", dialog)
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Class")
        classes = {e.get("TAG"): e.attrib for e in self.save(program).root.iter("ENTITY") if e.get("TYPE") == "0"}
        self.assertEqual(classes["5a"].get("REGISTRATION"), "31/03/2026")


class CalendarDates(DesktopTest):

    def type_into_calendar(self, dialog, row, arrow, keys, refusal, read_refusal=True):
        """Opens the row's calendar with its arrow, types the keys there and Return; answers a
        refusal after checking its reason (unless it is the one read just before, which the
        clipboard cannot tell from it)."""
        self.desktop.click_in(dialog, *row)
        self.desktop.click_in(dialog, *arrow)
        self.desktop.settle()
        type_keys(self.desktop, keys)
        self.desktop.key("Return")
        if refusal is None:
            return
        box = self.desktop.wait_window("^Date not taken$")
        self.desktop.settle(box)
        if read_refusal:
            text = box_text(self.desktop, box)
            self.assertIn('The date "%s" was not taken: %s' % (keys, refusal), text)
            self.assertIn("The field keeps no date.", text)
        self.desktop.key("Return", window=box)
        self.desktop.wait_no_window("^Date not taken$")

    def test_dates_typed_into_the_calendars_of_a_class_s_dates(self):
        """Each form of the table typed into the calendars of a new class's empty rows; Return
        with nothing typed takes the day an empty row's calendar opens on, today."""
        program = self.start(DATED_PLAN)
        program.wait_main("school-dated.xml")
        program.page("Contacts")
        self.desktop.settle(program.main)
        for number, (keys, saved, refusal) in enumerate(forms()):
            program.click(*NEW_ENTRY)
            dialog = self.desktop.wait_window("^Class")
            self.desktop.settle(dialog)
            self.desktop.click_in(dialog, *NAME_VALUE)
            self.desktop.type("c%d" % number)
            self.desktop.key("Return")
            if number == 0:
                # An empty row's calendar opens on today, not on the lowest date it takes.
                self.desktop.click_in(dialog, *REGISTERED_VALUE)
                self.desktop.click_in(dialog, *REGISTERED_ARROW)
                self.desktop.settle()
                self.picture("calendar-of-an-empty-row")
                self.desktop.key("Escape")
            self.type_into_calendar(dialog, REGISTERED_VALUE, REGISTERED_ARROW, keys, refusal)
            self.type_into_calendar(dialog, COMPLETED_VALUE, COMPLETED_ARROW, keys, refusal, read_refusal=False)
            self.desktop.click_in(dialog, *NAME_VALUE)
            self.desktop.settle(dialog)
            self.picture("calendar-typed-%d" % number, dialog)
            self.desktop.click_in(dialog, *OK)
            self.desktop.wait_no_window("^Class")
            self.desktop.settle(program.main)

        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        classes = {e.get("TAG"): e.attrib for e in Plan(program.document).root.iter("ENTITY") if e.get("TYPE") == "0"}
        for number, (keys, saved, refusal) in enumerate(forms()):
            with self.subTest(keys):
                added = classes["c%d" % number]
                saved = today() if saved == KEPT else saved
                self.assertEqual((added.get("REGISTRATION"), added.get("COMPLETION")), (saved, saved))


if __name__ == "__main__":
    desktop.main()
