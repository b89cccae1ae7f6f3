"""Opening and saving plans through the file dialogs, and the load error box."""

import os
import signal
import tempfile

import desktop
from desktop import DesktopTest, box_button, box_text, sample, wait_until
from plan import Plan

# The file dialog, in its own coordinates: the first row of the file list, the accept button
# (Open or Save) and the file name field.
FIRST_FILE = (165, 70)
ACCEPT = (-51, -54)


class OpenPlan(DesktopTest):

    def test_open_through_the_file_dialog(self):
        for how in ("keyboard", "mouse"):
            with self.subTest(how):
                program = self.start(sample("sample.xml"))
                # "another.xml" sorts first in the dialog's list.
                other = program.copy_in(sample("sample.xml"), "another.xml")
                program.wait_main("sample.xml")
                if how == "keyboard":
                    self.desktop.key("ctrl+o", window=program.main)
                    dialog = self.desktop.wait_dialog("^Open$")
                    self.desktop.type(other)
                    self.desktop.key("Return")
                else:
                    program.menu("File", "Open")
                    dialog = self.desktop.wait_window("^Open$")
                    self.desktop.settle(dialog)
                    self.desktop.click_in(dialog, *FIRST_FILE)
                    self.picture("chosen-" + how, dialog)
                    self.desktop.click_in(dialog, *ACCEPT)
                self.desktop.wait_no_window("^Open$")
                program.wait_main_title("another.xml")
                self.desktop.settle(program.main)
                self.picture("opened-" + how)


class LoadError(DesktopTest):
    """A damaged file chosen in the Open dialog: the error box answers each way of closing it,
    and the plan that was open stays open and whole."""

    def test_error_box_leaves_the_open_plan(self):
        for how in ("Return", "Escape", "click"):
            with self.subTest(how):
                program = self.start(sample("sample.xml"))
                # The sample cut off in the middle of its records.
                whole = desktop.read_bytes(program.document)
                damaged = program.write_in("damaged.xml", whole[:len(whole) // 4 * 2])
                stamp = desktop.file_stamp(program.document)
                program.wait_main("sample.xml")
                self.desktop.key("ctrl+o", window=program.main)
                self.desktop.wait_dialog("^Open$")
                self.desktop.type(damaged)
                self.desktop.key("Return")
                box = self.desktop.wait_window("^Vorn Scheduler$")
                self.picture("box-" + how)
                if how == "click":
                    box_button(self.desktop, box, 0)
                else:
                    self.desktop.key(how)
                self.desktop.wait_no_window("^Vorn Scheduler$")
                self.assertTrue(program.running())
                self.assertIn("sample.xml", program.main_title())
                self.desktop.settle(program.main)
                self.picture("after-" + how)
                # What is open is still the whole plan: saving it writes the same records.
                self.desktop.key("ctrl+s", window=program.main)
                desktop.wait_written(program.document, stamp)
                self.assertEqual(Plan(program.document).entries(), Plan(sample("sample.xml")).entries())
                self.assertEqual(Plan(program.document).entities(), Plan(sample("sample.xml")).entities())


class StartOnAFileThatIsNoPlan(DesktopTest):
    """The program started on a file that is no plan says so, naming it, and then offers the
    new-plan wizard, as a start without a document does."""

    def test_the_wizard_follows_the_error_box(self):
        handle, notes = tempfile.mkstemp(suffix=".xml", prefix="notes-")
        with os.fdopen(handle, "w") as f:
            f.write("Monday: maths\nTuesday: art\n")
        self.addCleanup(os.remove, notes)
        program = self.start(notes)
        # The main window is titled with the program's name too until a plan is open: the box is
        # the small one.
        box = wait_until(lambda: [w for w in self.desktop.visible_windows(name="^Vorn Scheduler$")
                                  if self.desktop.geometry(w)[2] < 700], "the error box")[-1]
        self.desktop.settle(box)
        self.picture("box", box)
        self.desktop.key("Return")
        wait_until(lambda: box not in self.desktop.visible_windows(), "the error box to close")
        wizard = self.desktop.wait_window("^New Plan$")
        self.desktop.settle(wizard)
        self.picture("wizard")
        self.assertTrue(program.running())


class SaveAs(DesktopTest):

    def test_save_as_a_new_name(self):
        for how in ("keyboard", "mouse"):
            with self.subTest(how):
                program = self.start(sample("sample.xml"))
                original = desktop.read_bytes(program.document)
                target = os.path.join(program.work, "copy-" + how + ".xml")
                program.wait_main("sample.xml")
                if how == "keyboard":
                    self.desktop.key("alt+f", window=program.main)
                    program.wait_menu()
                    self.desktop.key("a")
                else:
                    program.menu("File", "Save As")
                dialog = self.desktop.wait_dialog("^Save As$")
                self.desktop.type(target)
                if how == "keyboard":
                    self.desktop.key("Return")
                else:
                    self.desktop.click_in(dialog, *ACCEPT)
                self.desktop.wait_no_window("^Save As$")
                program.wait_main_title("copy-" + how)
                desktop.wait_written(target)
                self.assertEqual(Plan(target).entries(), Plan(sample("sample.xml")).entries())
                code, summary = program.vorn_doc(target)
                self.assertEqual(code, 0, summary)
                self.assertEqual(desktop.read_bytes(program.document), original)



class PlanFileOnFocus(DesktopTest):
    """What the program says about its plan file when the focus comes back and when it closes."""

    def boxes(self, program):
        return [w for w in self.desktop.visible_windows(pid=program.process.pid) if w != program.main]

    def answer_box(self, program, expected, key="Return", picture=None):
        box = wait_until(lambda: self.boxes(program), "a box")[-1]
        self.desktop.settle(box)
        if picture:
            self.picture(picture, box)
        # The same text twice would not be told from the first on the clipboard.
        self.desktop.set_clipboard(b"-")
        self.assertIn(expected, box_text(self.desktop, box))
        self.desktop.key(key, window=box)
        wait_until(lambda: box not in self.desktop.visible_windows(pid=program.process.pid), "the box to close")

    def no_box_after_focus(self, program):
        self.focus_away_and_back(program)
        self.desktop.settle(program.main)
        self.assertEqual(self.boxes(program), [])

    def test_a_file_gone_again_is_told_again_and_a_failed_reload_is_not_offered_at_once(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        for time in ("first", "second"):
            os.remove(program.document)
            self.focus_away_and_back(program)
            self.answer_box(program, "is no longer there", picture="gone-" + time)
            self.desktop.key("ctrl+s", window=program.main)
            desktop.wait_written(program.document)
            self.desktop.settle(program.main)
        # Another program leaves half a plan: Yes to loading it fails and says why, once.
        whole = desktop.read_bytes(program.document)
        with open(program.document, "wb") as f:
            f.write(whole[:len(whole) // 2])
        self.focus_away_and_back(program)
        self.answer_box(program, "Load it again?", key="alt+y")
        self.answer_box(program, "cannot be read as a plan", picture="reload-failed")
        self.no_box_after_focus(program)

        # Nothing changed here, so the close says what happened to the file instead.
        program.close_frame()
        self.answer_box(program, "You changed nothing here since", key="Escape", picture="close-after-replaced")
        self.assertTrue(program.running())

    def test_a_file_gone_while_the_program_was_busy_is_told_when_the_focus_comes_back(self):
        # A program busy while the planner goes to another program and comes back reads the focus
        # leaving and coming back at once; stopped meanwhile, it is as busy as can be.
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        os.remove(program.document)
        os.kill(program.process.pid, signal.SIGSTOP)
        try:
            self.focus_away_and_back(program)
            wait_until(lambda: self.desktop.active_window() == program.main, "the focus back on the program")
        finally:
            os.kill(program.process.pid, signal.SIGCONT)
        self.answer_box(program, "is no longer there", picture="gone-while-busy")
        self.desktop.settle(program.main)
        self.assertEqual(self.boxes(program), [], "the file's going is told once")

    def test_a_backup_opened_as_a_plan_gets_a_backup_of_its_own(self):
        program = self.start(sample("sample.xml"))
        backup = program.copy_in(sample("sample.xml"), "sample.bak")
        before = desktop.read_bytes(backup)
        program.wait_main("sample.xml")
        self.desktop.key("ctrl+o", window=program.main)
        self.desktop.wait_dialog("^Open$")
        self.desktop.type(backup)
        self.desktop.key("Return")
        self.desktop.wait_no_window("^Open$")
        program.wait_main_title("sample.bak")
        stamp = desktop.file_stamp(backup)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(backup, stamp)
        self.assertEqual(desktop.read_bytes(backup + ".bak"), before)


if __name__ == "__main__":
    desktop.main()
