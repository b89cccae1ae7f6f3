"""A task copied in one running program and pasted in a second one on another plan, through the
desktop's clipboard: the members the second plan lacks are left out, and the message panel opens
with the line that names them."""

import desktop
from desktop import DesktopTest, Program
from plan import Plan

SMALL_DATED = desktop.shared_document("small-dated.xml")
SCHOOL_DATED = desktop.shared_document("school-dated.xml")

# In the main window's coordinates: the close box of the message panel, which the plan's problems
# open below the page; on the tasks page, 5a's Chemistry row by its caption line and the side bar's
# Copy and Paste.
CLOSE_MESSAGES = (7, 554)
CHEMISTRY_ROW = (230, 442)
COPY = (55, 244)
PASTE = (55, 265)
# The icon of the message panel's first line, once a paste opened the panel.
FIRST_MESSAGE_ICON = (2, 582, 18, 16)


def tasks_named(plan, tag):
    """(members, lessons) of each task of that name: its enrolled tags and its lesson count."""
    found = []
    for a in plan.root.iter("ACTIVITY"):
        if a.get("TAG") == tag:
            lessons = sum(1 for e in plan.root.iter("ENTRY") if e.get("ACTIVITY") == a.get("ID"))
            found.append((sorted(e.get("ID") for e in a.iter("ENROLEMENT")), lessons))
    return sorted(found)


class PastedFromAnotherPlan(DesktopTest):

    def open_plan(self, document=SMALL_DATED, program=None):
        """The plan with the message panel closed."""
        program = program or self.start(document)
        program.wait_main(document.rsplit("/", 1)[-1])
        program.click(*CLOSE_MESSAGES)
        self.desktop.settle(program.main)
        return program

    def save(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return Plan(program.document)

    def copy_chemistry(self, program):
        """5a's Chemistry selected on the tasks page and copied."""
        program.page("Tasks")
        self.desktop.settle(program.main)
        program.click(*CHEMISTRY_ROW)
        self.desktop.settle(program.main)
        program.click(*COPY)
        self.desktop.settle(program.main)

    def test_a_task_pasted_from_another_plan_names_whom_it_left_out(self):
        first = self.open_plan()
        self.copy_chemistry(first)
        # A second program on another plan, which has no Quinn Eriksen.
        second = Program(self.desktop, SCHOOL_DATED)
        self.addCleanup(second.__exit__, None, None, None)
        self.open_plan(SCHOOL_DATED, second)
        second.page("Tasks")
        self.desktop.settle(second.main)
        before = Plan(second.document)
        self.assertNotIn("Quinn Eriksen", before.entity_tags())
        second.click(*PASTE)
        self.desktop.settle(second.main)
        # The pasted task is added, without the teacher this plan lacks.
        plan = self.save(second)
        pasted = [t for t in tasks_named(plan, "Chemistry") if t not in tasks_named(before, "Chemistry")]
        self.assertEqual(len(pasted), 1)
        self.assertNotIn("Quinn Eriksen", pasted[0][0])
        self.assertIn("Chemistry lab 1", pasted[0][0])
        # The message panel opens below the page, its first line the warning that names him (the
        # plan's own problems are notes).
        self.desktop.settle(second.main)
        picture = self.picture("left-out", second.main)
        icon = self.desktop.region(picture, FIRST_MESSAGE_ICON)
        yellow = any(icon[i] > 200 and icon[i + 1] > 150 and icon[i + 2] < 100 for i in range(0, len(icon), 3))
        self.assertTrue(yellow, "the warning on the message panel's first line")


if __name__ == "__main__":
    desktop.main()
