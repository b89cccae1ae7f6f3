"""Side lists as a user works beside them: the first press and move of a few pixels on a list
just opened starts a drag, and the timetable's list stays open while lessons are dragged on the
grid, so the grid keeps its columns and the next drag lands where it was aimed."""

import os

import desktop
from desktop import DesktopTest, sample
from plan import Plan

# In the main window's coordinates: 5a's Monday Mathematics, the explorer bar's "People who fit",
# and, with the side list open, the left edges (the grips) of 5a's Thursday Economics (third
# hour) and Latin (sixth hour) and the grid's hours three, six and seven on that edge.
MONDAY_MATHEMATICS = (300, 180)
PEOPLE_WHO_FIT = (70, 558)
THURSDAY_GRIP_X = 558
HOUR_Y = {3: 216, 6: 324, 7: 360}
# The days' title strip: its columns move when the side list closes and the grid widens.
DAY_TITLES = (155, 105, 630, 20)
# The tasks page: its first task (Lab group 1 of 5a), the explorer bar's "People who fit", the
# side list's first teacher (Björn Takács) once the list is shown, and the task's first member.
FIRST_TASK = (200, 202)
TASKS_PEOPLE_WHO_FIT = (68, 463)
FIRST_TEACHER = (853, 177)
FIRST_TASK_MEMBER = (216, 224)
# The magnet board page: the explorer bar's "Choose rows and days" and "Problems", and the
# inside of the tick box of each day of the side list it opens.
CHOOSE_ROWS_AND_DAYS = (80, 223)
BOARD_PROBLEMS = (80, 401)
DAY_TICKS = [(803, y - 4, 8, 8) for y in (177, 195, 213, 231, 249)]


class SideList(DesktopTest):

    def test_the_first_press_and_move_on_a_list_just_opened_drags(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Tasks")
        self.desktop.settle(program.main)
        program.click(*FIRST_TASK)
        x, y, _, _ = self.desktop.geometry(program.main)
        # The list opens, and as soon as it is drawn the press on its first teacher and a move
        # of a few pixels, with no pause in between; then on to the task's row and let go there.
        program.click(*TASKS_PEOPLE_WHO_FIT)
        self.desktop.settle(program.main)
        teacher = (x + FIRST_TEACHER[0], y + FIRST_TEACHER[1])
        self.desktop.run(["xdotool", "mousemove", str(teacher[0]), str(teacher[1]), "mousedown", "1",
                          "mousemove", str(teacher[0] - 3), str(teacher[1]),
                          "mousemove", str(teacher[0] - 6), str(teacher[1] + 1)])
        try:
            target = (x + FIRST_TASK_MEMBER[0], y + FIRST_TASK_MEMBER[1])
            for i in range(1, 9):
                self.desktop.move(teacher[0] + (target[0] - teacher[0]) * i // 8,
                                  teacher[1] + (target[1] - teacher[1]) * i // 8)
            # Only the start is hurried: the program takes the move onto the row before the release,
            # as it does from a hand however busy the machine is.
            self.desktop.settle(program.main)
        finally:
            self.desktop.run(["xdotool", "mouseup", "1"])
        self.desktop.settle(program.main)
        self.picture("first-drag")
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        self.assertIn("Björn Takács", Plan(program.document).members("Lab group 1", "5a"))

    def test_the_side_list_stays_open_while_lessons_are_dragged_on_the_grid(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Timetable")
        self.desktop.settle(program.main)
        program.click(*MONDAY_MATHEMATICS)
        program.click(*PEOPLE_WHO_FIT)
        self.desktop.settle(program.main)
        before = self.picture("open", program.main)
        x, y, _, _ = self.desktop.geometry(program.main)

        def drag(from_hour, to_hour):
            self.desktop.drag((x + THURSDAY_GRIP_X, y + HOUR_Y[from_hour]), (x + THURSDAY_GRIP_X, y + HOUR_Y[to_hour]),
                              program.main)
            self.desktop.settle(program.main)

        # Latin from the sixth hour to the free seventh, then Economics into the sixth, aimed at
        # Thursday where the grid stood when the side list was opened.
        drag(6, 7)
        after = self.picture("after-a-drag", program.main)
        self.assertEqual(self.desktop.region_digest(before, DAY_TITLES), self.desktop.region_digest(after, DAY_TITLES),
                         "the days' columns where they were")
        drag(3, 6)
        self.picture("after-two-drags")
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        thursday = sorted((name, start) for name, day, start, _ in Plan(program.document).named_entries()
                          if day == "06/01/2000" and name and name[1] == "5a")
        self.assertIn((("Latin", "5a"), "13:00"), thursday)
        self.assertIn((("Economics", "5a"), "12:00"), thursday)

    def test_the_board_list_ticks_the_days_of_a_plan_without_records(self):
        """A plan without records that starts on a day of its own: after a plan check the
        board's list of what is shown ticks each of the days the board shows."""
        program = self.start(os.path.join(desktop.SOURCE_DIR, "tests", "desktop", "fixtures",
                                          "no_records_own_start.xml"))
        program.wait_main("no_records_own_start.xml")
        program.page("Magnet board")
        self.desktop.settle(program.main)
        program.click(*BOARD_PROBLEMS)
        box = self.desktop.wait_window("^Show problems$")
        self.desktop.key("Return", window=box)
        self.desktop.wait_no_window("^Show problems$")
        program.click(*CHOOSE_ROWS_AND_DAYS)
        self.desktop.settle(program.main)
        picture = self.picture("board-days", program.main)
        for day, tick in enumerate(DAY_TICKS):
            self.assertGreater(self.desktop.colours_in(picture, tick), 1, "day %d is not ticked" % (day + 1))


if __name__ == "__main__":
    desktop.main()
