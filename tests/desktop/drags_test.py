"""Moving a lesson by dragging it on the timetable and on the magnet board, then taking the
move back with Ctrl+Z. Saving ends the undo step, so the move and its undo are each checked in
the saved plan of a run of their own. A right-click on a lesson that is not selected opens that
lesson's menu: its states and its room pairs."""

import os

import desktop
from desktop import DesktopTest, box_text, sample
from plan import Plan

BUSY_TEACHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "busy_teacher.xml")


class DragLesson(DesktopTest):

    def lessons_after_drag(self, page, clicks, start, end, lesson, undo):
        """Drags on a page, presses Ctrl+Z when asked, saves and gives the saved entries of the
        lesson's activity on its day."""
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page(page)
        self.desktop.settle(program.main)
        for point in clicks:
            program.click(*point)
        x, y, _, _ = self.desktop.geometry(program.main)
        self.desktop.drag((x + start[0], y + start[1]), (x + end[0], y + end[1]), program.main)
        if undo:
            self.desktop.key("ctrl+z", window=program.main)
        self.desktop.settle(program.main)
        self.picture("%s-%s" % (page.replace(" ", "-"), "undone" if undo else "moved"))
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return [e for e in Plan(program.document).entries() if e[:2] == lesson[:2]]

    def check(self, page, clicks, start, end, before, after):
        for undo, expected in ((False, after), (True, before)):
            with self.subTest("undone" if undo else "moved"):
                self.assertEqual(self.lessons_after_drag(page, clicks, start, end, before, undo), [expected])

    def test_timetable(self):
        # 5a's Thursday Latin, dragged by its left edge (the grip) from the sixth hour to the
        # free seventh.
        self.check("Timetable", [], (656, 320), (656, 356),
                   ("84", "06/01/2000", "12:00", "1:00"), ("84", "06/01/2000", "13:00", "1:00"))

    def test_magnet_board(self):
        # 5a's Monday Latin: a click on the row's name makes the row current, a click on the
        # magnet selects it, and its left edge then drags it two hours on.
        self.check("Magnet board", [(190, 162), (565, 162)], (541, 162), (661, 162),
                   ("84", "03/01/2000", "12:00", "1:00"), ("84", "03/01/2000", "14:00", "1:00"))

    def test_refused_drop_shows_the_lesson_where_it_is(self):
        # 5a's Monday Mathematics at 08:00 dragged to 09:00, where its teacher has Science with
        # 5b: the drop is refused, and the grid shows the lesson back in its own hour, nothing
        # at the drop point; the message panel below the grid says why in a line of text.
        program = self.start(BUSY_TEACHER)
        program.wait_main("busy_teacher.xml")
        program.page("Timetable")
        self.desktop.settle(program.main)
        x, y, _, _ = self.desktop.geometry(program.main)
        self.desktop.drag((x + 218, y + 177), (x + 218, y + 214), program.main)
        self.desktop.settle(program.main)
        picture = self.picture("Timetable-refused")
        own_hour, drop_hour = (x + 230, y + 170, 100, 20), (x + 230, y + 205, 100, 20)
        self.assertGreater(self.desktop.colours_in(picture, own_hour), 8, "the lesson's text in its own hour")
        self.assertLessEqual(self.desktop.colours_in(picture, drop_hour), 4, "an empty grid at the drop point")
        # The panel's blank background beside the line, where the grid's hatched hours would be.
        self.assertEqual(self.desktop.colours_in(picture, (x + 600, y + 600, 300, 60)), 1, "the message panel")
        self.assertGreater(self.desktop.colours_in(picture, (x + 25, y + 582, 400, 16)), 8,
                           "the refusal's line in the message panel")
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        self.assertEqual(Plan(program.document).entries(), Plan(BUSY_TEACHER).entries())


# 5a's Thursday Latin on the timetable, in the main window's coordinates: right of the grip.
THURSDAY_LATIN = (700, 325)
ROOM_PAIRS_TITLES = "^(Rooms of the staff|Room pairs)$"


class RightClickLesson(DesktopTest):
    """A right-click on a lesson that is not selected opens the menu of that lesson."""

    def open_menu(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Timetable")
        self.desktop.settle(program.main)
        program.click(*THURSDAY_LATIN, button=3)
        menu = desktop.wait_until(
            lambda: [w for w in self.desktop.visible_windows(pid=program.process.pid) if w != program.main],
            "the lesson's menu to open")[-1]
        self.desktop.settle()
        self.picture("lesson-menu")
        return program, menu

    def test_the_menu_sets_the_lessons_state(self):
        # The first of the states, Fixed, applies to the lesson under the pointer.
        program, menu = self.open_menu()
        self.desktop.click_in(menu, 40, 11)
        self.desktop.settle(program.main)
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        states = [e.get("STATUS") for e in Plan(program.document).root.iter("ENTRY")
                  if (e.get("ACTIVITY"), e.get("DAY"), e.get("START")) == ("84", "06/01/2000", "12:00")]
        self.assertEqual(states, ["0"])

    def test_room_pairs_takes_the_lesson(self):
        # The menu's last command; a refusal, if any, is about the lesson, never a missing one.
        program, menu = self.open_menu()
        self.desktop.click_in(menu, 40, -12)
        window = self.desktop.wait_window(ROOM_PAIRS_TITLES)
        self.picture("room-pairs")
        if self.desktop.title(window) == "Room pairs":
            self.assertNotIn("Select one lesson", box_text(self.desktop, window))


if __name__ == "__main__":
    desktop.main()
