"""What a save leaves behind: the pages still name the records they showed, a read-only plan is
never saved over, and a save that cannot write changes nothing."""

import fcntl
import os
import struct

import desktop
from desktop import DesktopTest, box_button, box_text, sample, wait_until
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

YES_OF_THREE = 2  # buttons from the right

# A colleague (user 1000) who may read and write the plan, by its access list.
COLLEAGUE_ACL = struct.pack("<I", 2) + b"".join(struct.pack("<HHI", tag, rights, ident) for tag, rights, ident in (
    (0x01, 6, 0xFFFFFFFF), (0x02, 6, 1000), (0x04, 4, 0xFFFFFFFF), (0x10, 6, 0xFFFFFFFF), (0x20, 0, 0xFFFFFFFF)))
FS_IOC_GETFLAGS, FS_IOC_SETFLAGS, FS_IMMUTABLE_FL = 0x80086601, 0x40086602, 0x10


def set_immutable(folder, on):
    """Closes a folder to new files (for root too) or opens it again; False where the file system
    has no such flag."""
    fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    try:
        flags = struct.unpack("l", fcntl.ioctl(fd, FS_IOC_GETFLAGS, struct.pack("l", 0)))[0]
        flags = flags | FS_IMMUTABLE_FL if on else flags & ~FS_IMMUTABLE_FL
        fcntl.ioctl(fd, FS_IOC_SETFLAGS, struct.pack("l", flags))
        return True
    except OSError:
        return False
    finally:
        os.close(fd)


def traits(path):
    st = os.stat(path)
    return (st.st_uid, st.st_gid, st.st_mode & 0o7777, os.getxattr(path, "user.xdg.tags"),
            os.getxattr(path, "system.posix_acl_access"))


class SavingSteps:
    """What the planner does on the way to a save."""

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


class Saving(SavingSteps, DesktopTest):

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
            dialog = wait_until(lambda: self.other_windows(program), "the record dialog")[-1]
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



class PlanFileStates(SavingSteps, DesktopTest):
    """What the plan file is besides its text, and what another program left in its place, saved
    by the planner's own routes; the disk is checked afterwards."""

    def wait_box(self, program):
        box = wait_until(lambda: self.other_windows(program), "a box")[-1]
        self.desktop.settle(box)
        return box

    def answer(self, program, box, button):
        box_button(self.desktop, box, button)
        wait_until(lambda: box not in self.desktop.visible_windows(pid=program.process.pid), "the box to close")

    def test_a_file_that_is_no_plan_never_takes_the_backups_place(self):
        """Another program leaves half a plan in the file's place: Ctrl+S asks, naming where that
        file goes; Yes saves, the backup still holds the plan before, and the half plan is beside."""
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        self.add_class(program, "Zeta")
        self.save(program)
        backup = os.path.splitext(program.document)[0] + ".bak"
        aside = os.path.splitext(program.document)[0] + ".other"
        last_plan = desktop.read_bytes(backup)
        self.add_class(program, "Omega")
        whole = desktop.read_bytes(program.document)
        with open(program.document, "wb") as f:
            f.write(whole[:len(whole) // 2])
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        box = self.wait_box(program)
        self.picture("half-plan-question", box)
        text = box_text(self.desktop, box)
        self.assertIn("does not read as a plan: it is kept as " + aside, text)
        self.answer(program, box, YES_OF_THREE)
        desktop.wait_written(program.document, stamp)
        self.assertIn("Omega", Plan(program.document).entity_tags())
        self.assertEqual(desktop.read_bytes(backup), last_plan)
        self.assertEqual(desktop.read_bytes(aside), whole[:len(whole) // 2])

    def test_a_save_keeps_what_the_file_carries_and_every_name(self):
        """A plan with an access list, a tag, a group and a second name: Ctrl+S keeps them all,
        the other name reads the saved plan, and the backup carries what the plan carries."""
        program = self.start(sample("sample.xml"))
        path = program.document
        os.chown(path, 0, 1234)
        os.setxattr(path, "user.xdg.tags", b"timetable")
        os.setxattr(path, "system.posix_acl_access", COLLEAGUE_ACL)
        colleague = os.path.join(program.work, "colleague.xml")
        os.link(path, colleague)
        before = traits(path)
        program.wait_main("sample.xml")
        self.add_class(program, "Zeta")
        self.save(program)
        self.assertIn("Zeta", Plan(colleague).entity_tags())
        self.assertEqual(os.stat(path).st_nlink, 2)
        self.assertEqual(traits(path), before)
        self.assertEqual(traits(os.path.splitext(path)[0] + ".bak"), before)

    def test_a_folder_closed_to_new_files_refuses_the_close_and_says_what_it_needs(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        self.add_class(program, "Zeta")
        before = desktop.read_bytes(program.document)
        if not set_immutable(program.work, True):
            self.skipTest("the file system under %s cannot close a folder to new files" % program.work)
        self.addCleanup(set_immutable, program.work, False)
        program.close_frame()
        box = self.wait_box(program)
        self.answer(program, box, YES_OF_THREE)
        box = self.wait_box(program)
        self.picture("closed-folder-refusal", box)
        text = box_text(self.desktop, box)
        self.assertIn("takes no new files", text)
        self.assertIn("Save As can save the plan in another folder", text)
        self.desktop.key("Return", window=box)
        wait_until(lambda: box not in self.desktop.visible_windows(pid=program.process.pid), "the box to close")
        set_immutable(program.work, False)
        self.assertTrue(program.running())
        self.assertEqual(desktop.read_bytes(program.document), before)
        self.assertEqual(sorted(os.listdir(program.work)), ["sample.xml"])


if __name__ == "__main__":
    desktop.main()
