"""Work the program must not lose: a plan it saved opens again with every record, and a task
given a location keeps its rooms unless the user lets them go."""

import os
import re
import shutil
import tempfile

import desktop
from desktop import DesktopTest, box_button, sample, wait_until
from plan import Plan

# On the tasks page, in the main window's coordinates: the title row of the first task (Lab group
# 1 of 5a, whose room is Chemistry lab 1) and the explorer bar's Edit.
FIRST_TASK_TITLE = (250, 190)
EDIT_TASK = (48, 129)

# The task dialog, in its own coordinates: the value of the Location row, and OK.
LOCATION_VALUE = (300, 378)
OK = (-50, -26)

# The buttons of a Yes/No question, counted from the right.
YES, NO = 1, 0


def emptied_activity_plan():
    """The sample plan with the class and teacher of Lab group 1 taken out of it, as the program
    writes a task whose members were all taken out: the task keeps its room and its lessons."""
    with open(sample("sample.xml"), "rb") as f:
        text = f.read().decode("utf-16")
    start = text.index('TAG="Lab group 1"')
    end = text.index("</ACTIVITY>", start)
    body = re.sub(r'<ENROLEMENT ID="[^"]*" TYPE="[0-3]">\d+</ENROLEMENT>\r?\n', "", text[start:end])
    return (text[:start] + body + text[end:]).encode("utf-16")


class LostWork(DesktopTest):

    def save(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        self.desktop.settle(program.main)

    def other_windows(self, program, known=()):
        return [w for w in self.desktop.visible_windows(pid=program.process.pid)
                if w != program.main and w not in known]

    def lessons_of(self, plan, activity):
        ids = [a.get("ID") for a in plan.root.iter("ACTIVITY") if a.get("TAG") == activity and a.get("LEVEL") == "5a"]
        return [e for e in plan.entries() if e[0] in ids]

    def test_a_task_without_members_opens_again_with_its_lessons(self):
        """The plan opens without a word, and saving it writes the task, its room and its lessons
        again."""
        folder = tempfile.mkdtemp(prefix="vorn-lost-work-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        path = os.path.join(folder, "emptied.xml")
        with open(path, "wb") as f:
            f.write(emptied_activity_plan())
        before = Plan(path)
        lessons = self.lessons_of(before, "Lab group 1")
        self.assertEqual(before.members("Lab group 1", "5a"), ["Chemistry lab 1"])
        self.assertTrue(lessons)

        program = self.start(path)
        program.wait_main("emptied.xml")
        self.desktop.settle(program.main)
        self.picture("opened-without-members")
        self.assertEqual(self.other_windows(program), [], "opening the plan said something")
        self.save(program)
        after = Plan(program.document)
        self.assertEqual(after.members("Lab group 1", "5a"), ["Chemistry lab 1"])
        self.assertCountEqual(self.lessons_of(after, "Lab group 1"), lessons)
        self.assertEqual(after.count("ACTIVITY"), before.count("ACTIVITY"))
        self.assertEqual(after.count("ENTRY"), before.count("ENTRY"))

    def edit_first_task_location(self, program, location):
        """Opens the task dialog on Lab group 1, types the location and presses OK; gives the
        dialog."""
        program.page("Tasks")
        self.desktop.settle(program.main)
        program.click(*FIRST_TASK_TITLE)
        self.desktop.settle(program.main)
        program.click(*EDIT_TASK)
        dialog = self.desktop.wait_window("^Task")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *LOCATION_VALUE)
        self.desktop.type(location)
        self.desktop.key("Return")
        self.desktop.click_in(dialog, *OK)
        return dialog

    def test_a_location_takes_the_rooms_only_when_the_user_agrees(self):
        """OK on a location asks first, naming the room; No keeps the dialog open and the plan as
        it was; Yes sets the location and takes the room off."""
        before = Plan(sample("sample.xml"))
        self.assertIn("Chemistry lab 1", before.members("Lab group 1", "5a"))
        for answer in ("no", "yes"):
            with self.subTest(answer):
                program = self.start(sample("sample.xml"))
                program.wait_main("sample.xml")
                dialog = self.edit_first_task_location(program, "Main hall")
                box = wait_until(lambda: self.other_windows(program, known=[dialog]), "the question on the rooms")[-1]
                self.desktop.settle(box)
                self.picture("location-question-" + answer)
                box_button(self.desktop, box, YES if answer == "yes" else NO)
                wait_until(lambda: box not in self.desktop.visible_windows(pid=program.process.pid),
                           "the question to close")
                if answer == "no":
                    # The dialog stays for another location; Cancel leaves the task alone.
                    self.assertIn(dialog, self.desktop.visible_windows(pid=program.process.pid))
                    self.desktop.key("Escape", window=dialog)
                self.desktop.wait_no_window("^Task")
                self.save(program)
                plan = Plan(program.document)
                task = [a for a in plan.root.iter("ACTIVITY") if a.get("TAG") == "Lab group 1" and a.get("LEVEL") == "5a"]
                self.assertEqual(len(task), 1)
                if answer == "no":
                    self.assertEqual(task[0].get("LOCATION"), "")
                    self.assertIn("Chemistry lab 1", plan.members("Lab group 1", "5a"))
                else:
                    self.assertEqual(task[0].get("LOCATION"), "Main hall")
                    self.assertNotIn("Chemistry lab 1", plan.members("Lab group 1", "5a"))


if __name__ == "__main__":
    desktop.main()
