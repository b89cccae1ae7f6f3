"""Every way a date reaches the plan, over the one table of forms (date_forms.py): typed into the
calendar that a date row's arrow opens and typed straight into the row, in Edit several, Select
by, the balance report's days, the options page's start date and the new plan's start; and a
date column of imported classes. Each date is taken as meant, or refused saying why with the
date kept, and the saved file, the report or the selection agrees."""

import os
import re
import shutil
import tempfile
from datetime import datetime

import desktop
from desktop import DesktopTest, box_text, sample
from date_forms import DATE_FORMS, KEPT, PART_ALONE, forms, today, type_keys, weekday
from plan import Plan

DATED_PLAN = desktop.shared_document("school-dated.xml")

# The contacts page opens on the classes: Edit several, Select all and Select by.
EDIT_SEVERAL = (70, 171)
SELECT_ALL = (62, 264)
SELECT_BY = (67, 286)
# Dialogs' OK, in their own coordinates.
OK = (-50, -26)
# Edit several: the label of Department, the values of Registered and Completed and the arrow of
# Registered's calendar.
SEVERAL_DEPARTMENT_LABEL = (60, 66)
SEVERAL_REGISTERED, SEVERAL_REGISTERED_ARROW = (209, 106), (438, 106)
SEVERAL_COMPLETED = (209, 127)
# Select by: the years of Registered from (and the arrow of its calendar) and of Completed by;
# the value of Class teacher.
FROM_YEAR, FROM_ARROW = (164, 75), (438, 75)
TO_YEAR = (164, 96)
TEACHER_VALUE = (300, 48)
# The reports page's explorer bar; the report wizard, in its own coordinates: the balance's
# choice, the days of From and To and the arrows of their calendars, Next and Finish.
REPORT_WIZARD = (78, 340)
BALANCE = (218, 160)
BALANCE_FROM, BALANCE_FROM_ARROW = (318, 67), (477, 67)
BALANCE_TO, BALANCE_TO_ARROW = (318, 100), (477, 100)
WIZARD_NEXT = (330, 324)
WIZARD_FINISH = (418, 324)
# The options page: the year of the Start date row (a click opens its editor), the arrow of its
# calendar, Apply and Import > Classes.
START_YEAR, START_ARROW = (372, 192), (927, 192)
APPLY = (54, 108)
IMPORT_CLASSES = (60, 379)
# Import classes, in its own coordinates: Read from File, the File row, and the columns of
# Registration, Completion and Room.
FROM_FILE = (161, 47)
FILE_ROW = (202, 64)
REGISTRATION_COLUMN, COMPLETION_COLUMN, ROOM_COLUMN = (202, 258), (202, 279), (202, 300)
# The new-plan wizard: its buttons, the choice of a week template, the template's path and the
# Monday of the second row of the start date's calendar.
NEW_PLAN_NEXT, NEW_PLAN_FINISH = (331, -22), (417, -22)
FROM_TEMPLATE = (369, 149)
TEMPLATE_PATH = (336, 277)
SECOND_MONDAY = (272, 149)


def later_or_same(a, b):
    return datetime.strptime(a, "%d/%m/%Y") >= datetime.strptime(b, "%d/%m/%Y")


class DateRoutes(DesktopTest):

    def clear_clipboard(self):
        self.desktop.set_clipboard()

    def clipboard(self):
        return self.desktop.run(["xclip", "-o", "-selection", "clipboard"], check=False)

    def answer_refusal(self, keys, reason):
        """The date typed is refused with the reason; Return answers the box."""
        box = self.desktop.wait_window("^Date not taken$")
        self.desktop.settle(box)
        self.clear_clipboard()
        text = box_text(self.desktop, box)
        self.assertIn('The date "%s" was not taken: %s' % (keys, reason), text)
        self.desktop.key("Return", window=box)
        self.desktop.wait_no_window("^Date not taken$")

    def program_box(self, program, *windows):
        """The program's message box beside its main window and the windows given, drawn, with
        the clipboard emptied for its text."""
        box = desktop.wait_until(
            lambda: [w for w in self.desktop.visible_windows(pid=program.process.pid)
                     if w != program.main and w not in windows and self.desktop.title(w)],
            "the program's message")[-1]
        self.desktop.settle(box)
        self.clear_clipboard()
        return box

    def no_box(self, program, *titles):
        self.desktop.settle(program.main)
        for title in titles:
            self.assertFalse(self.desktop.visible_windows(title), title)

    def into_calendar(self, window, part, arrow, keys, reason):
        """A click on a part of the row, its calendar opened with the arrow, the keys typed there
        and Return."""
        self.desktop.click_in(window, *part)
        self.desktop.click_in(window, *arrow)
        self.desktop.settle()
        type_keys(self.desktop, keys)
        self.desktop.key("Return")
        if reason:
            self.answer_refusal(keys, reason)

    def straight(self, window, part, keys, reason, leave):
        """The keys typed from a part of the row, which is left with a click elsewhere."""
        self.desktop.click_in(window, *part)
        type_keys(self.desktop, keys)
        self.desktop.click_in(window, *leave)
        if reason:
            self.answer_refusal(keys, reason)

    def save(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return Plan(program.document)

    def test_edit_several(self):
        """Registered through its calendar (an empty row's opens on today), Completed straight,
        over every class: the classes' dates after each form."""
        program = self.start(DATED_PLAN)
        program.wait_main("school-dated.xml")
        program.page("Contacts")
        self.desktop.settle(program.main)
        registered = completed = None
        for number, (keys, date, reason) in enumerate(forms()):
            program.click(*SELECT_ALL)
            program.click(*EDIT_SEVERAL)
            dialog = self.desktop.wait_window("^Several entries$")
            self.desktop.settle(dialog)
            self.into_calendar(dialog, SEVERAL_REGISTERED, SEVERAL_REGISTERED_ARROW, keys, reason)
            self.straight(dialog, SEVERAL_COMPLETED, keys, reason, SEVERAL_DEPARTMENT_LABEL)
            self.desktop.settle(dialog)
            self.picture("several-%d" % number, dialog)
            self.desktop.click_in(dialog, *OK)
            self.desktop.wait_no_window("^Several entries$")
            self.desktop.settle(program.main)
            if date == KEPT:
                registered = today()
            elif date:
                registered = completed = date
            classes = dict(self.save(program).entities(0))
            self.assertEqual({(e.get("REGISTRATION"), e.get("COMPLETION")) for e in classes.values()},
                             {(registered, completed)}, keys)

    def test_select_by(self):
        """Registered from through its calendar and Completed by straight, the same form: the
        classes registered and completed within that day are selected."""
        dates = {"5a": ("28/01/2026", "28/01/2026"), "5b": ("07/11/2025", "07/11/2025"),
                 "5c": ("03/11/2025", "03/11/2025"), "5d": ("01/09/2025", "31/07/2027")}
        text = desktop.read_bytes(DATED_PLAN).decode("utf-16")
        for tag, (registered, completed) in dates.items():
            text = text.replace(' TAG="%s" TYPE="0"' % tag, ' TAG="%s" TYPE="0" REGISTRATION="%s" COMPLETION="%s"'
                                % (tag, registered, completed))
        folder = tempfile.mkdtemp(prefix="vorn-date-routes-")
        self.addCleanup(shutil.rmtree, folder, True)
        path = os.path.join(folder, "school-dated.xml")
        with open(path, "wb") as f:
            f.write(text.encode("utf-16"))
        program = self.start(path)
        program.wait_main("school-dated.xml")
        program.page("Contacts")
        self.desktop.settle(program.main)
        for number, (keys, date, reason) in enumerate(forms()):
            program.click(*SELECT_BY)
            dialog = self.desktop.wait_window("^Select$")
            self.desktop.settle(dialog)
            self.into_calendar(dialog, FROM_YEAR, FROM_ARROW, keys, reason)
            self.straight(dialog, TO_YEAR, keys, reason, TEACHER_VALUE)
            self.desktop.settle(dialog)
            self.picture("select-%d" % number, dialog)
            self.desktop.click_in(dialog, *OK)
            if date in (None, KEPT):
                # No limit is set: nothing would be selected, and the dialog says so.
                box = self.program_box(program, dialog)
                self.assertIn("Nothing matches what you filled in", box_text(self.desktop, box), keys)
                self.desktop.key("Return", window=box)
                self.desktop.settle(dialog)
                self.desktop.key("Escape", window=dialog)
                self.desktop.wait_no_window("^Select$")
                continue
            self.desktop.wait_no_window("^Select$")
            self.desktop.settle(program.main)
            self.clear_clipboard()
            self.desktop.key("ctrl+c", window=program.main)
            copied = desktop.wait_until(self.clipboard, "the selected classes on the clipboard")
            selected = sorted(set(re.findall(r'TAG="([^"]+)"', copied)))
            expected = sorted(tag for tag, (registered, completed) in dates.items()
                              if later_or_same(registered, date) and later_or_same(date, completed))
            self.assertEqual(selected, expected, keys)

    def balance_heading(self, program, typed, name):
        """Runs the balance with the keys typed into From and To (each through its calendar or
        straight, as typed gives); gives the report's heading."""
        program.click(*REPORT_WIZARD)
        wizard = self.desktop.wait_window("^Report Wizard$")
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *BALANCE)
        self.desktop.click_in(wizard, *WIZARD_NEXT)
        self.desktop.settle(wizard)
        fields = {"From": (BALANCE_FROM, BALANCE_FROM_ARROW, BALANCE_TO),
                  "To": (BALANCE_TO, BALANCE_TO_ARROW, BALANCE_FROM)}
        for field, route, keys, reason in typed:
            day, arrow, other = fields[field]
            if route == "calendar":
                self.into_calendar(wizard, day, arrow, keys, reason)
            else:
                self.straight(wizard, day, keys, reason, other)
        self.desktop.settle(wizard)
        self.picture(name, wizard)
        self.desktop.click_in(wizard, *WIZARD_NEXT)
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *WIZARD_NEXT)
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *WIZARD_FINISH)
        self.desktop.wait_no_window("^Report Wizard$")
        self.desktop.settle(program.main)
        report = program.save_report(name + ".html")
        heading = re.search(r"<h2[^>]*>(.*?)</h2>", report)
        return heading and heading.group(1)

    def test_balance_days(self):
        """The plan's week is Monday 5 to Friday 9 October 2026. From and To are typed in the
        short form, so the rows' own form is not a whole date there, and a day alone goes into
        that October. The dates taken go in pairs, the earlier into From and the later into To,
        by turns through the calendar and straight, and the report covers them; the forms
        refused, and nothing typed, leave the plan's week."""
        program = self.start(DATED_PLAN)
        program.wait_main("school-dated.xml")
        program.reports_page()
        rows = forms({"2026, Jan 28": (None, "it is not a whole date."), PART_ALONE: ("28/10/2026", None)})
        taken = sorted((datetime.strptime(date, "%d/%m/%Y"), keys, date)
                       for keys, date, reason in rows if date not in (None, KEPT))
        for number in range(0, len(taken), 2):
            (_, first, since), (_, last, until) = taken[number], taken[min(number + 1, len(taken) - 1)]
            routes = ("calendar", "straight") if number % 4 == 0 else ("straight", "calendar")
            typed = [("From", routes[0], first, None), ("To", routes[1], last, None)]
            self.assertEqual(self.balance_heading(program, typed, "balance-%d" % number),
                             "Balance of staff time from %s to %s" % (since, until), (first, last))
        kept = [(field, route, keys, reason) for keys, date, reason in rows if date in (None, KEPT)
                for field, route in (("From", "calendar"), ("To", "straight"), ("To", "calendar"),
                                     ("From", "straight"))]
        self.assertEqual(self.balance_heading(program, kept, "balance-kept"),
                         "Balance of staff time from 05/10/2026 to 09/10/2026")

    def test_options_start_date(self):
        """The start date through its calendar, then straight, and Apply: a date not read says
        why and Apply has nothing to do; a date read that is not a Monday is refused on Apply
        for the whole weeks; a Monday moves the plan."""
        program = self.start(DATED_PLAN)
        program.wait_main("school-dated.xml")
        program.page("Options")
        self.desktop.settle(program.main)
        start = "05/10/2026"
        for number, (keys, date, reason) in enumerate(forms()):
            for route in ("calendar", "straight"):
                if route == "calendar":
                    self.into_calendar(program.main, START_YEAR, START_ARROW, keys, reason)
                else:
                    program.click(*START_YEAR)
                    type_keys(self.desktop, keys)
                    self.desktop.key("Return")
                    if reason:
                        self.answer_refusal(keys, reason)
                self.desktop.settle(program.main)
                self.picture("start-%d-%s" % (number, route))
                program.click(*APPLY)
                if date in (None, KEPT) or date == start:
                    self.no_box(program, "^Apply options$", "^Vorn Scheduler$", "^Date not taken$")
                elif weekday(date) != 0:
                    box = self.desktop.wait_window("^Apply options$")
                    self.desktop.settle(box)
                    self.clear_clipboard()
                    self.assertIn("Start date: The start date can only move by whole weeks.",
                                  box_text(self.desktop, box), (keys, route))
                    self.desktop.key("Return", window=box)
                    self.desktop.wait_no_window("^Apply options$")
                else:
                    box = self.desktop.wait_window("^Vorn Scheduler$")
                    self.desktop.key("Return", window=box)
                    self.desktop.wait_no_window("^Vorn Scheduler$")
                    start = date
        self.assertEqual(next(self.save(program).root.iter("GENERAL")).get("DATE"), start)
        self.assertEqual(start, "03/11/2025")

    def new_plan_wizard(self, program, again):
        """The new-plan wizard (again: through File > New) up to the start date's calendar of a
        plan from the sample week template, whose weeks start on Monday; the calendar is given
        05/10/2026."""
        if again:
            program.menu("File", "New")
        wizard = self.desktop.wait_window("^New Plan$")
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *FROM_TEMPLATE)
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *TEMPLATE_PATH)
        self.desktop.type(sample("sample.xml"))
        self.desktop.click_in(wizard, *NEW_PLAN_NEXT)
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *SECOND_MONDAY)
        self.desktop.type("05/10/2026")
        self.desktop.key("Return")
        self.desktop.settle(wizard)
        return wizard

    def test_new_plan_start(self):
        """Each form typed into the calendar of the new plan's start date, and Finish: the
        calendar reads the short form, so the rows' own form is not a whole date there, and a
        day alone is that day of the month it shows. A Monday starts the plan; another day is
        refused naming the plan's first weekday, and the wizard stays."""
        program = self.start()
        program.wait_main()
        wizard = self.new_plan_wizard(program, False)
        selected = "05/10/2026"
        for number, (keys, date, reason) in enumerate(forms({"2026, Jan 28": (None, "it is not a whole date.")})):
            if keys == PART_ALONE:
                date, reason = "28" + selected[2:], None
            type_keys(self.desktop, keys)
            self.desktop.key("Return")
            if reason:
                self.answer_refusal(keys, reason)
                continue
            if date == KEPT:
                date = selected  # Return without keys is the wizard's Finish
            else:
                self.desktop.settle(wizard)
                self.picture("new-plan-%d" % number, wizard)
                self.desktop.click_in(wizard, *NEW_PLAN_FINISH)
            selected = date
            if weekday(date) != 0:
                # The box's title differs from the wizard's in case alone.
                box = self.program_box(program, wizard)
                self.assertIn("The weeks of this plan start on Monday: choose a Monday as the start date.",
                              box_text(self.desktop, box), keys)
                self.desktop.key("Return", window=box)
                desktop.wait_until(lambda: box not in self.desktop.visible_windows(), "the box to close")
                # The calendar takes the keys again, showing the date it had.
                self.desktop.click_in(wizard, *SECOND_MONDAY)
                self.desktop.type(selected)
                self.desktop.key("Return")
                self.desktop.settle(wizard)
                continue
            self.desktop.wait_no_window("^New Plan$")
            program.wait_main()
            target = os.path.join(program.work, "new-%d.xml" % number)
            self.desktop.key("ctrl+s", window=program.main)
            self.desktop.wait_dialog("^Save As$")
            self.desktop.type(target)
            self.desktop.key("Return")
            desktop.wait_written(target)
            self.assertEqual(Plan(target).root.find("GENERAL").get("DATE"), date, keys)
            if number + 1 < len(DATE_FORMS):
                wizard = self.new_plan_wizard(program, True)
                selected = "05/10/2026"

    def test_imported_class_dates(self):
        """A file of classes whose Registration and Completion columns hold each form (a file
        holds no Backspace; a cell holds the short form, as the cards show dates): a line whose
        date is taken gives a class with it, a line with a date refused is skipped, and an empty
        cell gives a class without a date."""
        program = self.start(DATED_PLAN)
        program.wait_main("school-dated.xml")
        rows = [(keys, date, reason) for keys, date, reason in forms({"2026, Jan 28": (None, "it is not a whole date.")})
                if "\b" not in keys]
        lines = "".join("i%d\t%s\t%s\n" % (number, keys, keys) for number, (keys, _, _) in enumerate(rows))
        path = program.write_in("classes.txt", lines.encode("utf-8"))
        program.page("Options")
        self.desktop.settle(program.main)
        program.click(*IMPORT_CLASSES)
        dialog = self.desktop.wait_window("^Import classes")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *FROM_FILE)
        self.desktop.click_in(dialog, *FILE_ROW)
        self.desktop.wait_dialog("^Open$")
        self.desktop.type(path)
        self.desktop.key("Return")
        self.desktop.wait_no_window("^Open$")
        for column, value in ((REGISTRATION_COLUMN, "2"), (COMPLETION_COLUMN, "3"), (ROOM_COLUMN, "0")):
            self.desktop.click_in(dialog, *column)
            self.desktop.key("End", "BackSpace", "BackSpace")
            self.desktop.type(value + "\t")
        self.desktop.settle(dialog)
        self.picture("import", dialog)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Import classes")
        self.desktop.settle(program.main)
        self.picture("imported")
        classes = dict(self.save(program).entities(0))
        for number, (keys, date, reason) in enumerate(rows):
            tag = "i%d" % number
            if date is None:
                self.assertNotIn(tag, classes, keys)
                continue
            date = None if date == KEPT else date
            self.assertEqual((classes[tag].get("REGISTRATION"), classes[tag].get("COMPLETION")), (date, date), keys)


if __name__ == "__main__":
    desktop.main()
