"""One plan open in two running programs: the one that holds unsaved work is told what loading the
other's save would cost, both when it is offered and when saving asks before writing over it, and
keeps its work when the user says so."""

import desktop
from desktop import DesktopTest, Program, box_button, box_text, sample, wait_until
from plan import Plan

# The contacts page opens on the classes; the explorer bar's New entry, in the main window's
# coordinates.
NEW_ENTRY = (60, 108)
# The class dialog, in its own coordinates: the value of its first line (the name), and OK.
NAME_VALUE = (300, 27)
OK = (-50, -26)

YES, NO = 1, 0  # buttons of a Yes/No question, from the right
SAVE_OVER_IT = 2  # Yes of the Yes/No/Cancel question before a save over a changed file


class TwoWindows(DesktopTest):

    def windows_of(self, program):
        return self.desktop.visible_windows(pid=program.process.pid)

    def wait_question(self, program, known):
        box = wait_until(lambda: [w for w in self.windows_of(program) if w not in known], "a question")[-1]
        self.desktop.settle(box)
        return box

    def test_a_reload_question_names_the_unsaved_work_and_no_keeps_it(self):
        first = self.start(sample("sample.xml"))
        first.wait_main("sample.xml")
        path = first.document

        # The first program gets a new class that it does not save.
        first.click(*NEW_ENTRY)
        dialog = self.desktop.wait_window("^Class")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.type("5z")
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Class")
        self.desktop.settle(first.main)

        # A second program on the same file saves it.
        second = Program(self.desktop, args=(path,))
        self.addCleanup(second.__exit__, None, None, None)
        second.main = wait_until(lambda: [w for w in self.windows_of(second)
                                          if self.desktop.title(w).endswith("Vorn Scheduler")],
                                 "the second program's window")[-1]
        self.desktop.settle(second.main)
        stamp = desktop.file_stamp(path)
        self.desktop.key("ctrl+s", window=second.main)
        desktop.wait_written(path, stamp)
        self.assertNotIn("5z", Plan(path).entity_tags())
        second.kill()

        # Back in the first program, the question says that loading discards its changes.
        # (Its window is not the active one for long: the question takes the focus.)
        self.desktop.run(["xdotool", "windowactivate", str(first.main)], check=False)
        box = self.wait_question(first, [first.main])
        self.picture("reload-question", box)
        text = box_text(self.desktop, box)
        self.assertIn("changed outside the program", text)
        self.assertIn("discards your unsaved changes", text)
        box_button(self.desktop, box, NO)
        wait_until(lambda: box not in self.windows_of(first), "the question to close")

        # Saving asks before it writes over the other program's save; Yes writes the new class.
        stamp = desktop.file_stamp(path)
        self.desktop.key("ctrl+s", window=first.main)
        box = self.wait_question(first, [first.main])
        self.picture("overwrite-question", box)
        text = box_text(self.desktop, box)
        self.assertIn("changed outside the program since this window last read or saved it", text)
        # The answer that loads the other program's save says what it costs.
        self.assertIn("No: load the file again and discard your unsaved changes.", text)
        box_button(self.desktop, box, SAVE_OVER_IT)
        desktop.wait_written(path, stamp)
        self.assertIn("5z", Plan(path).entity_tags())


if __name__ == "__main__":
    desktop.main()
