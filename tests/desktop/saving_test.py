"""What a save leaves behind: the pages still name the records they showed, a read-only plan is
never saved over, and a save that cannot write changes nothing."""

import os

import desktop
from desktop import DesktopTest, box_button, sample, wait_until
from plan import Plan

# The contacts page's Records group, in the main frame's coordinates.
NEW_ENTRY = (60, 108)
EDIT = (48, 129)
DELETE = (60, 150)
# The first two cards of the Classes tab: two classes added with names that sort first.
FIRST_CARD, SECOND_CARD = (270, 118), (270, 139)

# The record dialog, in its own coordinates: the value of its first line (the name) and OK.
NAME_VALUE = (300, 27)
OK = (-50, -26)


class Saving(DesktopTest):

    def add_class(self, program, name):
        """Adds a class on the contacts page (its Classes tab shows first); the new card is the
        current one."""
        program.click(*NEW_ENTRY)
        dialog = self.desktop.wait_window("^Class")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.type(name)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Class")
        self.desktop.settle(program.main)

    def save(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        self.desktop.settle(program.main)

    def other_windows(self, program):
        return [w for w in self.desktop.visible_windows(pid=program.process.pid) if w != program.main]

    def delete_and_save(self, program, picture):
        """Delete on the contacts page, answered Yes (any other box is closed), then a save: the
        saved plan must hold the sample's entities again."""
        program.click(*DELETE)
        box = wait_until(lambda: self.other_windows(program), "the delete question")[-1]
        self.desktop.settle(box)
        self.picture(picture)
        if self.desktop.title(box) == "Please confirm":
            box_button(self.desktop, box, 1)  # Yes
        else:
            self.desktop.key("Return", window=box)
        wait_until(lambda: not self.other_windows(program), "the delete question to close")
        self.save(program)
        self.assertEqual(sorted(Plan(program.document).entity_tags()),
                         sorted(Plan(sample("sample.xml")).entity_tags()))

    def save_as(self, program, path):
        self.desktop.key("alt+f", window=program.main)
        program.wait_menu()
        self.desktop.key("a")
        self.desktop.wait_window("^Save As$")
        self.desktop.type(path)
        self.desktop.key("Return")

    def test_records_keep_their_cards_after_a_save(self):
        """A class added and saved stays the current card: Edit opens it, and Delete takes it out
        again, leaving every other record."""
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        self.add_class(program, "Zeta")
        self.save(program)

        # Edit opens the record of the current card, whichever it is (or none at all).
        program.click(*EDIT)
        try:
            dialog = wait_until(lambda: self.other_windows(program), "the record dialog", timeout=15)[-1]
        except desktop.DesktopError:
            dialog = None
        edited = None
        if dialog:
            self.desktop.settle(dialog)
            self.picture("edit-after-save", dialog)
            edited = self.desktop.title(dialog)
            self.desktop.key("Escape", "Tab", "Escape")
            wait_until(lambda: not self.other_windows(program), "the record dialog to close")

        self.delete_and_save(program, "delete-after-save")
        self.assertEqual(edited, "Class Zeta")

    def test_selected_cards_name_the_same_records_after_a_save(self):
        """Two classes added, both cards selected with Ctrl held, then a save that numbers every
        record afresh (the two sort first): Delete takes out those two and nothing else."""
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        self.add_class(program, "1a")
        self.add_class(program, "1b")
        for card in (FIRST_CARD, SECOND_CARD):
            self.desktop.run(["xdotool", "keydown", "ctrl"])
            try:
                program.click(*card)
            finally:
                self.desktop.run(["xdotool", "keyup", "ctrl"])
        self.desktop.settle(program.main)
        self.picture("two-cards-selected")
        self.save(program)

        self.delete_and_save(program, "delete-two-after-save")

    def test_a_read_only_plan_is_not_saved_over(self):
        for how in ("save", "save as"):
            with self.subTest(how):
                program = self.start(sample("sample.xml"))
                target = program.document
                if how == "save as":
                    target = program.copy_in(sample("sample.xml"), "kept.xml")
                os.chmod(target, 0o444)
                before = desktop.read_bytes(target)
                program.wait_main("sample.xml")
                self.add_class(program, "Zeta")
                if how == "save":
                    self.desktop.key("ctrl+s", window=program.main)
                else:
                    self.save_as(program, target)
                    # The file dialog asks whether to replace the file that exists: Yes.
                    wait_until(lambda: len(self.desktop.visible_windows(name="^Save As$")) == 2,
                               "the question whether to replace the file")
                    self.desktop.settle()
                    self.desktop.key("alt+y")
                # The refusal, or a write: the file must be as it was either way.
                wait_until(lambda: self.desktop.visible_windows(name="^Vorn Scheduler$")
                           or desktop.read_bytes(target) != before, "the refusal")
                self.assertEqual(desktop.read_bytes(target), before)
                box = self.desktop.wait_window("^Vorn Scheduler$")
                self.desktop.settle(box)
                self.picture("read-only-" + how.replace(" ", "-"))
                self.desktop.key("Return", window=box)
                self.desktop.wait_no_window("^Vorn Scheduler$")
                if how == "save as":
                    # The dialog comes again for another name.
                    self.desktop.wait_window("^Save As$")
                    self.desktop.key("Escape")
                    self.desktop.wait_no_window("^Save As$")
                self.assertEqual(desktop.read_bytes(target), before)
                self.assertEqual(os.stat(target).st_mode & 0o777, 0o444)
                self.assertIn("sample.xml", program.main_title())

    def test_a_failed_save_as_keeps_the_undo(self):
        """Save As into a folder that does not exist writes nothing and changes nothing: the
        class added before it can be undone, and the plan saved as it was."""
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        self.add_class(program, "Zeta")
        self.save_as(program, os.path.join(program.work, "no-such-folder", "copy.xml"))
        box = self.desktop.wait_window("^Save plan$")
        self.picture("save-as-failed")
        self.desktop.key("Return", window=box)
        self.desktop.wait_no_window("^Save plan$")
        self.assertIn("sample.xml", program.main_title())
        self.assertFalse(os.path.exists(os.path.join(program.work, "no-such-folder")))

        self.desktop.key("ctrl+z", window=program.main)
        self.desktop.settle(program.main)
        self.save(program)
        self.assertEqual(Plan(program.document).entities(), Plan(sample("sample.xml")).entities())


if __name__ == "__main__":
    desktop.main()
