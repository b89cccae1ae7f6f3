"""Where a lesson may go: the day ends with the last lesson of a bell schedule made in the
program's own dialog, and a swap refused on the timetable or the magnet board says why in the
message panel."""

import os

import desktop
from desktop import DesktopTest
from plan import Plan

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
# Eight lessons from 08:00 to 15:00 and the closing bell at 16:00, as the bell-schedule dialog
# stores them; 5a's working time runs to 18:00, past the last lesson.
EIGHT_LESSONS = os.path.join(FIXTURES, "eight_lessons.xml")
# 5a has Mathematics with Anna Weber at 08:00 and English with Ben Kraus at 09:00, when Anna
# teaches Science to 5b: the two lessons of 5a cannot exchange places.
BLOCKED_SWAP = os.path.join(FIXTURES, "blocked_swap.xml")


class WhereLessonsGo(DesktopTest):

    def assert_refusal_line(self, picture, x, y):
        """The message panel below the page (its blank background where the grid's hours would
        be) holds a line of text."""
        self.assertEqual(self.desktop.colours_in(picture, (x + 600, y + 600, 300, 60)), 1, "the message panel")
        self.assertGreater(self.desktop.colours_in(picture, (x + 25, y + 582, 400, 16)), 8,
                           "the refusal's line in the message panel")

    def saved_entries(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return sorted(Plan(program.document).named_entries())

    def test_no_lesson_after_the_last_bell(self):
        # 5a's Monday Mathematics, the first lesson, dragged by its grip to the ninth row, the
        # one after the eighth lesson: it is no lesson of the bell schedule, so the lesson stays
        # where it was, the message panel says why and the saved plan is unchanged.
        program = self.start(EIGHT_LESSONS)
        program.wait_main("eight_lessons.xml")
        program.page("Timetable")
        self.desktop.settle(program.main)
        x, y, _, _ = self.desktop.geometry(program.main)
        self.desktop.drag((x + 218, y + 177), (x + 218, y + 429))
        self.desktop.settle(program.main)
        self.assert_refusal_line(self.picture("after-the-last-bell"), x, y)
        self.assertEqual(self.saved_entries(program), sorted(Plan(EIGHT_LESSONS).named_entries()))

    def refused_swap(self, page, clicks, start, end, name):
        """Drags 5a's Monday Mathematics onto its English an hour later on a page, checks that
        the message panel says why they stay, and gives the saved entries."""
        program = self.start(BLOCKED_SWAP)
        program.wait_main("blocked_swap.xml")
        program.page(page)
        self.desktop.settle(program.main)
        x, y, _, _ = self.desktop.geometry(program.main)
        for point in clicks:
            program.click(*point)
        self.desktop.drag((x + start[0], y + start[1]), (x + end[0], y + end[1]))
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
