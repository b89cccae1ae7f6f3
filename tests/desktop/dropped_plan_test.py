"""A plan that is kept nowhere but in the window is asked about on every way that drops it:
closing the window, File > Exit, File > New and File > Open (a recent plan is opened through the
new-plan wizard, after the same question), whether it got there through unsaved edits, a reload
of another program's save that was declined, another program's save after ours, or the file
deleted or renamed away. Yes saves it, keeping the other program's version as the backup, and
each case checks the disk afterwards."""

import os
import shutil

import desktop
from desktop import DesktopTest, box_button, box_text, sample, wait_until
from plan import Plan

# The contacts page opens on the classes; the explorer bar's New entry, in the main window's
# coordinates, and the class dialog's name value and OK in its own.
NEW_ENTRY = (60, 108)
NAME_VALUE = (300, 27)
OK = (-50, -26)

YES_OF_THREE, NO_OF_TWO = 2, 0  # buttons from the right

WAYS_OUT = ("close", "exit", "new", "open")
HOW_LEFT = ("unsaved edits", "declined reload", "replaced after a save", "deleted", "renamed away")


class DroppedPlan(DesktopTest):

    def windows_of(self, program):
        return self.desktop.visible_windows(pid=program.process.pid)

    def wait_box(self, program, what):
        box = wait_until(lambda: [w for w in self.windows_of(program) if w != program.main], what)[-1]
        self.desktop.settle(box)
        return box

    def wait_box_closed(self, program, box):
        wait_until(lambda: box not in self.windows_of(program), "the box to close")

    def add_class(self, program, name):
        program.click(*NEW_ENTRY)
        dialog = self.desktop.wait_window("^Class")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.type(name)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Class")
        self.desktop.settle(program.main)

    def other_program_saves(self, program):
        """Another program saves its own plan over the file, as a save does: renamed into place."""
        incoming = program.copy_in(desktop.shared_document("small-dated.xml"), "incoming.xml")
        os.replace(incoming, program.document)
        return desktop.read_bytes(program.document)

    def leave(self, program, how):
        """Brings the window's plan to be kept nowhere else; gives the other program's version."""
        other = None
        if how in ("unsaved edits", "replaced after a save"):
            self.add_class(program, "Zeta")
        if how == "replaced after a save":
            stamp = desktop.file_stamp(program.document)
            self.desktop.key("ctrl+s", window=program.main)
            desktop.wait_written(program.document, stamp)
            self.desktop.settle(program.main)
        if how in ("declined reload", "replaced after a save"):
            other = self.other_program_saves(program)
        if how == "deleted":
            os.remove(program.document)
        if how == "renamed away":
            os.rename(program.document, os.path.join(program.work, "elsewhere.xml"))
        if how in ("declined reload", "deleted", "renamed away"):
            self.focus_away_and_back(program)
            box = self.wait_box(program, "the box on the plan file")
            self.picture("%s-on-focus" % how.replace(" ", "-"), box)
            text = box_text(self.desktop, box)
            if how == "declined reload":
                self.assertIn("changed outside the program", text)
                box_button(self.desktop, box, NO_OF_TWO)
            else:
                self.assertIn("no longer there", text)
                self.desktop.key("Return", window=box)
            self.wait_box_closed(program, box)
        return other

    def drop(self, program, way):
        if way == "close":
            program.close_frame()
        elif way == "exit":
            program.menu("File", "Exit")
        elif way == "open":
            self.desktop.key("ctrl+o", window=program.main)
        else:
            self.desktop.key("ctrl+n", window=program.main)

    def test_every_way_that_drops_the_plan_asks_and_yes_keeps_both_versions(self):
        for how in HOW_LEFT:
            for way in WAYS_OUT:
                with self.subTest(how=how, way=way):
                    self.case(how, way)

    def case(self, how, way):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        backup = os.path.splitext(program.document)[0] + ".bak"
        other = self.leave(program, how)
        name = "%s-%s" % (how.replace(" ", "-"), way)

        self.drop(program, way)
        box = self.wait_box(program, "the question before the plan is dropped")
        self.picture(name + "-question", box)
        # The question says what happened: the planner's changes, or the file's.
        self.assertIn("unsaved changes" if how == "unsaved edits" else "kept nowhere else", box_text(self.desktop, box))
        box_button(self.desktop, box, YES_OF_THREE)
        self.wait_box_closed(program, box)
        if other is not None:
            # The save asks before it writes over the other program's version.
            box = self.wait_box(program, "the question before the save writes over the file")
            self.assertIn("changed outside the program", box_text(self.desktop, box))
            box_button(self.desktop, box, YES_OF_THREE)
            self.wait_box_closed(program, box)

        if way in ("close", "exit"):
            self.assertEqual(program.wait_exit(), 0)
        else:
            dialog = self.desktop.wait_window("^Open$" if way == "open" else "^New Plan$")
            self.desktop.settle(dialog)
            self.picture(name + "-then", dialog)
            self.desktop.key("Escape", window=dialog)

        # The window's plan is in the file; the other program's version is the backup.
        wait_until(lambda: os.path.exists(program.document), "the plan file")
        desktop.wait_written(program.document)
        tags = Plan(program.document).entity_tags()
        expected = sorted(Plan(sample("sample.xml")).entity_tags() + (["Zeta"] if "Zeta" in tags else []))
        self.assertEqual(sorted(tags), expected)
        self.assertEqual("Zeta" in tags, how in ("unsaved edits", "replaced after a save"))
        if other is not None:
            self.assertEqual(desktop.read_bytes(backup), other)
        program.kill()


if __name__ == "__main__":
    desktop.main()
