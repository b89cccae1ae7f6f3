"""What a save leaves behind: the pages still name the records they showed, a read-only plan is
never saved over, and a save that cannot write changes nothing."""

import fcntl
import grp
import os
import pwd
import shutil
import struct
import subprocess
import tempfile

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

USER_OBJ, USER, GROUP_OBJ, MASK, OTHER, NO_ID = 0x01, 0x02, 0x04, 0x10, 0x20, 0xFFFFFFFF


def access_list(*entries):
    """An access list as the system keeps it in its attribute, of (tag, rights, id) entries."""
    return struct.pack("<I", 2) + b"".join(struct.pack("<HHI", tag, rights, ident) for tag, rights, ident in entries)


def shared_with(uid):
    """An access list by which the user uid may read and write a file that its group may read."""
    return access_list((USER_OBJ, 6, NO_ID), (USER, 6, uid), (GROUP_OBJ, 4, NO_ID), (MASK, 6, NO_ID), (OTHER, 0, NO_ID))


# A colleague (user 1000) who may read and write the plan, by its access list.
COLLEAGUE_ACL = shared_with(1000)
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

    def wait_box(self, program):
        box = wait_until(lambda: self.other_windows(program), "a box")[-1]
        self.desktop.settle(box)
        return box

    def answer(self, program, box, button):
        box_button(self.desktop, box, button)
        wait_until(lambda: box not in self.desktop.visible_windows(pid=program.process.pid), "the box to close")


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
        self.desktop.wait_dialog("^Save As$")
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
                    self.desktop.wait_dialog("^Save As$")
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

    def test_a_backup_name_that_is_a_link_is_replaced_not_written_through(self):
        """Another user made the backup's name a link to a file of the planner's: Ctrl+S puts the
        plan before in a file of its own under that name, and the linked file stays as it was."""
        program = self.start(sample("sample.xml"))
        backup = os.path.splitext(program.document)[0] + ".bak"
        notes = program.write_in("notes.txt", b"the planner's notes")
        os.symlink("notes.txt", backup)
        program.wait_main("sample.xml")
        before = desktop.read_bytes(program.document)
        self.add_class(program, "Zeta")
        self.save(program)
        self.assertIn("Zeta", Plan(program.document).entity_tags())
        self.assertFalse(os.path.islink(backup))
        self.assertEqual(desktop.read_bytes(backup), before)
        self.assertEqual(desktop.read_bytes(notes), b"the planner's notes")

    def test_a_save_broken_off_in_place_opens_as_a_whole_version(self):
        """A hard-linked plan is saved into the file itself. Killed midway, such a save leaves the
        new text's head on the old text's tail and the whole new version beside it: the next start
        asks which whole version to open, never the mix; Yes writes the saved version into the file
        and opens it, and the version beside it goes."""
        program = self.start(sample("sample.xml"))
        os.link(program.document, os.path.join(program.work, "colleague.xml"))
        program.wait_main("sample.xml")
        before = desktop.read_bytes(program.document)
        self.add_class(program, "Zeta")
        self.save(program)
        saved = desktop.read_bytes(program.document)
        self.assertEqual(desktop.read_bytes(os.path.splitext(program.document)[0] + ".bak"), before)
        self.assertEqual(sorted(os.listdir(program.work)), ["colleague.xml", "sample.bak", "sample.xml"])
        # The disk as a kill midway leaves it, under the name of a process that is gone.
        gone = subprocess.Popen(["true"])
        gone.wait()
        kept = tempfile.mkdtemp(prefix="vorn-broken-off-")
        self.addCleanup(shutil.rmtree, kept, True)
        whole = os.path.join(kept, ".sample.xml.%d-1.0.1.new" % gone.pid)
        mix = saved[:len(saved) // 2 & ~1] + before[len(saved) // 2 & ~1:]
        for name, data in ((whole, saved), (os.path.join(kept, "sample.xml"), mix), (os.path.join(kept, "sample.bak"), before)):
            with open(name, "wb") as f:
                f.write(data)
        program = self.start(os.path.join(kept, "sample.xml"), fixtures=(whole, os.path.join(kept, "sample.bak")))
        # The question comes before the main window is known: the box is told from it by its title.
        box = self.desktop.wait_window("^Save plan$")
        self.desktop.settle(box)
        self.picture("broken-off-save-question", box)
        text = box_text(self.desktop, box)
        self.assertIn("The last save of %s was broken off" % program.document, text)
        self.assertIn("The whole saved version is kept as %s" % os.path.join(program.work, os.path.basename(whole)), text)
        self.answer(program, box, YES_OF_THREE)
        program.wait_main("sample.xml")
        self.assertEqual(desktop.read_bytes(program.document), saved)
        self.assertEqual(sorted(os.listdir(program.work)), ["sample.bak", "sample.xml"])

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


# The ordinary users and the group of the rights journeys.
PLANNER, COLLEAGUE, STAFF = "vorn-planner", "vorn-colleague", "vorn-staff"


def ensure_account(command, name, lookup):
    """Creates a user or group of the machine when it has none of that name (another journey may
    create it at the same moment)."""
    try:
        return lookup(name)
    except KeyError:
        subprocess.run(command + [name], capture_output=True)
        return lookup(name)


def reads_as(user, path):
    """Whether the user may read the file (as the program started for them would)."""
    entry = pwd.getpwnam(user)
    r = subprocess.run(["setpriv", "--reuid=%d" % entry.pw_uid, "--regid=%d" % entry.pw_gid, "--init-groups", "--",
                        "cat", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return r.returncode == 0


def rights(path):
    """Owner, group, mode bits and access list of a file (None: it has none)."""
    st = os.stat(path)
    try:
        acl = os.getxattr(path, "system.posix_acl_access")
    except OSError:
        acl = None
    return pwd.getpwuid(st.st_uid).pw_name, grp.getgrgid(st.st_gid).gr_name, oct(st.st_mode & 0o7777), acl


class PlanFileRights(SavingSteps, DesktopTest):
    """Ctrl+S by a planner who is an ordinary user, on plans whose rights are not simply theirs:
    what may not be written is refused with its owner named and nothing changed; what is saved
    keeps its owner, group, mode and access list, and takes no right it did not have."""

    def setUp(self):
        if os.getuid() != 0 or not shutil.which("setpriv"):
            self.skipTest("running the program as other users needs root and setpriv")
        ensure_account(["groupadd"], STAFF, grp.getgrnam)
        for user in (PLANNER, COLLEAGUE):
            ensure_account(["useradd", "--no-create-home", "--user-group", "--shell", "/usr/sbin/nologin"],
                           user, pwd.getpwnam)

    def test_ctrl_s_keeps_the_rights_of_the_plan_or_refuses_naming_its_owner(self):
        colleague = pwd.getpwnam(COLLEAGUE)
        planner = pwd.getpwnam(PLANNER)

        def owned(user, group, mode):
            def make(program):
                os.chown(program.document, user.pw_uid, group)
                os.chmod(program.document, mode)
            return make

        def shared(program):
            owned(colleague, colleague.pw_gid, 0o640)(program)
            os.setxattr(program.document, "system.posix_acl_access", shared_with(planner.pw_uid))

        def default_list_names_colleague(program):
            os.chmod(program.document, 0o600)
            os.setxattr(program.work, "system.posix_acl_default", access_list(
                (USER_OBJ, 7, NO_ID), (USER, 7, colleague.pw_uid), (GROUP_OBJ, 5, NO_ID), (MASK, 7, NO_ID),
                (OTHER, 5, NO_ID)))

        # (case, how the plan is made once open, whether Ctrl+S saves, whether the colleague may
        # read the plan and its backup afterwards)
        cases = (
            ("another user's file the planner may only read", owned(colleague, colleague.pw_gid, 0o644), False, True),
            ("another user's file the planner may write", owned(colleague, colleague.pw_gid, 0o666), True, True),
            ("the planner's plan in a group not theirs", owned(planner, grp.getgrnam(STAFF).gr_gid, 0o660), True, False),
            ("a colleague's plan shared by an access list", shared, True, True),
            ("a 0600 plan in a folder whose default access list names a colleague", default_list_names_colleague,
             True, False),
        )
        for case, make, saves, colleague_reads in cases:
            with self.subTest(case):
                program = self.start(sample("sample.xml"), user=PLANNER)
                program.wait_main("sample.xml")
                self.assertEqual(os.stat("/proc/%d" % program.process.pid).st_uid, planner.pw_uid)
                # Rights change the file's status time only: the plan open is still the file's.
                make(program)
                plan, backup = program.document, os.path.splitext(program.document)[0] + ".bak"
                before, rights_before = desktop.read_bytes(plan), rights(plan)
                self.add_class(program, "Zeta")
                if saves:
                    self.save(program)
                    self.assertEqual(self.other_windows(program), [])
                    self.assertIn("Zeta", Plan(plan).entity_tags())
                    self.assertEqual(desktop.read_bytes(backup), before)
                    self.assertEqual(sorted(os.listdir(program.work)), ["sample.bak", "sample.xml"])
                else:
                    self.desktop.key("ctrl+s", window=program.main)
                    box = self.wait_box(program)
                    self.picture("not-yours-refusal", box)
                    text = box_text(self.desktop, box)
                    self.assertIn("The plan file %s belongs to %s, and you may not write into it" % (plan, COLLEAGUE), text)
                    self.assertIn("nothing on the disk changed", text)
                    self.desktop.key("Return", window=box)
                    wait_until(lambda: box not in self.desktop.visible_windows(pid=program.process.pid),
                               "the box to close")
                    self.assertEqual(desktop.read_bytes(plan), before)
                    self.assertEqual(sorted(os.listdir(program.work)), ["sample.xml"])
                self.assertEqual(rights(plan), rights_before)
                self.assertEqual(reads_as(COLLEAGUE, plan), colleague_reads)
                # The backup gives no one a right the plan did not.
                if saves and rights_before[3] is None:
                    self.assertIsNone(rights(backup)[3])
                if saves and not colleague_reads:
                    self.assertFalse(reads_as(COLLEAGUE, backup))


if __name__ == "__main__":
    desktop.main()
