"""Where a lesson may go: the day ends with the last lesson of a bell schedule made in the
program's own dialog, a class given another bell schedule keeps to it from that edit on, and a
swap refused on the timetable or the magnet board says why in the message panel."""

import os

import desktop
from desktop import DesktopTest
from plan import Plan

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
# Eight lessons from 08:00 to 15:00 and the closing bell at 16:00, as the bell-schedule dialog
# stores them; 5a's working time runs to 18:00, past the last lesson.
EIGHT_LESSONS = os.path.join(FIXTURES, "eight_lessons.xml")
# The same plan with a second bell schedule of five lessons, whose long name makes a line that
# names it plainly longer than one that names "Standard".
TWO_BELL_SCHEDULES = os.path.join(FIXTURES, "two_bell_schedules.xml")
SHORT_WEEK = "Short week with five lessons"
# 5a has Mathematics with Anna Weber at 08:00 and English with Ben Kraus at 09:00, when Anna
# teaches Science to 5b: the two lessons of 5a cannot exchange places.
BLOCKED_SWAP = os.path.join(FIXTURES, "blocked_swap.xml")

# The contacts page's first card and the explorer bar's Edit; in the class's record dialog, the
# value of the bell schedule row, the arrow of its list, the list's second entry and OK.
FIRST_CARD = (298, 119)
EDIT_RECORD = (49, 129)
BELL_SCHEDULE_VALUE = (295, 273)
BELL_SCHEDULE_ARROW = (437, 278)
SECOND_BELL_SCHEDULE = (224, 308)
DIALOG_OK = (-50, -26)


class WhereLessonsGo(DesktopTest):

    def assert_refusal_line(self, picture, x, y):
        """The message panel below the page (its blank background where the grid's hours would
        be) holds a line of text."""
        self.assertEqual(self.desktop.colours_in(picture, (x + 600, y + 600, 300, 60)), 1, "the message panel")
        self.assertGreater(self.desktop.colours_in(picture, (x + 25, y + 582, 400, 16)), 8,
                           "the refusal's line in the message panel")

    def refusal_line_end(self, picture, x, y):
        """Where the text of the message panel's first line ends, from the panel's left edge."""
        out = self.desktop.run(["convert", picture, "-crop", "900x16+%d+%d" % (x + 25, y + 582), "+repage",
                                "-trim", "-format", "%w %X", "info:"])
        width, offset = out.split()
        return int(width) + int(offset)

    def drag_mathematics_to_row(self, program, row, name):
        """Drags 5a's Monday Mathematics (second row) by its grip to a row of the grid and gives
        the picture of the screen after it."""
        x, y, _, _ = self.desktop.geometry(program.main)
        self.desktop.drag((x + 218, y + 177), (x + 218, y + 177 + 36 * (row - 2)), program.main)
        self.desktop.settle(program.main)
        return self.picture(name)

    def saved_entries(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return sorted(Plan(program.document).named_entries())

    def start_on_page(self, document, page):
        """The program on a copy of the plan, showing a page; gives it with the main window's
        position on the screen."""
        program = self.start(document)
        program.wait_main(os.path.basename(document))
        program.page(page)
        self.desktop.settle(program.main)
        x, y, _, _ = self.desktop.geometry(program.main)
        return program, x, y

    def test_no_lesson_after_the_last_bell(self):
        # 5a's Monday Mathematics, the first lesson, dragged by its grip to the ninth row, the
        # one after the eighth lesson: it is no lesson of the bell schedule, so the lesson stays
        # where it was, the message panel says why and the saved plan is unchanged.
        program, x, y = self.start_on_page(EIGHT_LESSONS, "Timetable")
        self.assert_refusal_line(self.drag_mathematics_to_row(program, 9, "after-the-last-bell"), x, y)
        self.assertEqual(self.saved_entries(program), sorted(Plan(EIGHT_LESSONS).named_entries()))

    def test_a_class_given_a_shorter_bell_schedule_keeps_to_it_at_once(self):
        # Before: a drop on the ninth row, after Standard's eight lessons, is refused naming
        # Standard. 5a then gets the five-lesson bell schedule in its record dialog: the same
        # drop is refused naming the new schedule, and so is one on the seventh row, which
        # Standard has and the new schedule does not. The saved plan keeps the lesson where it
        # was and 5a's new bell schedule.
        program, x, y = self.start_on_page(TWO_BELL_SCHEDULES, "Timetable")
        before = self.drag_mathematics_to_row(program, 9, "standard-ninth-row")
        self.assert_refusal_line(before, x, y)

        program.page("Contacts")
        self.desktop.settle(program.main)
        program.click(*FIRST_CARD)
        program.click(*EDIT_RECORD)
        dialog = self.desktop.wait_window("^Class 5a$")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *BELL_SCHEDULE_VALUE)
        self.desktop.click_in(dialog, *BELL_SCHEDULE_ARROW)
        self.desktop.settle()
        self.desktop.click_in(dialog, *SECOND_BELL_SCHEDULE)
        self.desktop.settle(dialog)
        self.picture("short-week-chosen", dialog)
        self.desktop.click_in(dialog, *DIALOG_OK)
        self.desktop.wait_no_window("^Class 5a$")

        program.page("Timetable")
        self.desktop.settle(program.main)
        after = self.drag_mathematics_to_row(program, 9, "short-week-ninth-row")
        self.assert_refusal_line(after, x, y)
        # The line differs from the one before only in the name of the bell schedule.
        self.assertGreater(self.refusal_line_end(after, x, y), self.refusal_line_end(before, x, y) + 60,
                           "the refusal names the five-lesson bell schedule")
        seventh = self.drag_mathematics_to_row(program, 7, "short-week-seventh-row")
        self.assert_refusal_line(seventh, x, y)

        self.assertEqual(self.saved_entries(program), sorted(Plan(TWO_BELL_SCHEDULES).named_entries()))
        chimes = {tag: attributes.get("CHIME") for tag, attributes in Plan(program.document).entities(0)}
        self.assertEqual(chimes["5a"], SHORT_WEEK)

    def refused_swap(self, page, clicks, start, end, name):
        """Drags 5a's Monday Mathematics onto its English an hour later on a page, checks that
        the message panel says why they stay, and gives the saved entries."""
        program, x, y = self.start_on_page(BLOCKED_SWAP, page)
        for point in clicks:
            program.click(*point)
        self.desktop.drag((x + start[0], y + start[1]), (x + end[0], y + end[1]), program.main)
        self.desktop.settle(program.main)
        self.assert_refusal_line(self.picture(name), x, y)
        return self.saved_entries(program)

    def test_refused_swaps_say_why(self):
        # Mathematics cannot take English's hour, where Anna Weber teaches Science: the lessons
        # stay where they were and the message panel names her. On the magnet board a click on
        # the row's name makes 5a's row current and a click on the magnet selects it.
        for page, clicks, start, end in (("Timetable", [], (218, 177), (218, 214)),
                                         ("Magnet board", [(190, 162), (330, 162)], (305, 162), (365, 162))):
            with self.subTest(page):
                entries = self.refused_swap(page, clicks, start, end, page.replace(" ", "-") + "-swap")
                self.assertEqual(entries, sorted(Plan(BLOCKED_SWAP).named_entries()))


if __name__ == "__main__":
    desktop.main()
