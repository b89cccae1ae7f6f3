"""Adding a person to a task on the tasks page by dragging them from the side list of the people
who fit onto the task's row; the hours of two selected tasks, whose rows visited without typing
change nothing."""

import desktop
from desktop import DesktopTest, sample
from plan import Plan

# In the main window's coordinates: the first task row (Lab group 1 of 5a), the side bar's
# "People who fit", and the side list's first teacher (Björn Takács) once the list is shown.
FIRST_TASK = (200, 202)
PEOPLE_WHO_FIT = (68, 463)
FIRST_TEACHER = (853, 177)
FIRST_TASK_MEMBER = (216, 224)


class DropPerson(DesktopTest):

    def test_a_teacher_dropped_on_a_task_joins_it(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Tasks")
        self.desktop.settle(program.main)
        program.click(*FIRST_TASK)
        program.click(*PEOPLE_WHO_FIT)
        self.desktop.settle(program.main)
        self.picture("people-who-fit")
        x, y, _, _ = self.desktop.geometry(program.main)
        self.desktop.drag((x + FIRST_TEACHER[0], y + FIRST_TEACHER[1]),
                          (x + FIRST_TASK_MEMBER[0], y + FIRST_TASK_MEMBER[1]), program.main,
                          watch=program.STATUS_TEXT)
        self.desktop.settle(program.main)
        self.picture("joined")
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        before = Plan(sample("sample.xml")).members("Lab group 1", "5a")
        self.assertNotIn("Björn Takács", before)
        self.assertCountEqual(Plan(program.document).members("Lab group 1", "5a"), before + ["Björn Takács"])


# In the main window: the rows of Computer science 5a and Economics 5a, "Hours of the tasks". In
# the dialog's own coordinates: the Meeting value, the Spread label and OK.
SECOND_TASKS = ((300, 478), (300, 550))
HOURS_OF_THE_TASKS = (80, 170)
MEETING = (344, 94)
SPREAD_LABEL = (72, 210)
HOURS_OK = (430, 441)


class HoursOfTheTasks(DesktopTest):

    def test_a_meeting_row_visited_without_typing_changes_nothing(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Tasks")
        self.desktop.settle(program.main)
        program.click(*SECOND_TASKS[0])
        x, y, _, _ = self.desktop.geometry(program.main)
        self.desktop.run(["xdotool", "keydown", "ctrl", "mousemove", str(x + SECOND_TASKS[1][0]),
                          str(y + SECOND_TASKS[1][1]), "click", "1", "keyup", "ctrl"])
        program.click(*HOURS_OF_THE_TASKS)
        dialog = self.desktop.wait_window("^Hours of the tasks")
        self.desktop.settle(dialog)
        # Meeting shows 0, "each keeps their own": clicked into and left for another row.
        self.desktop.click_in(dialog, *MEETING)
        self.desktop.click_in(dialog, *SPREAD_LABEL)
        self.desktop.settle(dialog)
        self.picture("meeting-visited", dialog)
        self.assertEqual([w for w in self.desktop.visible_windows(pid=program.process.pid)
                          if w not in (program.main, dialog)], [], "nothing is said")
        self.desktop.click_in(dialog, *HOURS_OK)
        self.desktop.wait_no_window("^Hours of the tasks")
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        self.assertEqual(desktop.read_bytes(program.document), desktop.read_bytes(sample("sample.xml")))


if __name__ == "__main__":
    desktop.main()
