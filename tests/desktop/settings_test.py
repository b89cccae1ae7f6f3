"""Options applied after a dialog of the options page (which saves the settings as it closes)
are still in the settings file written at exit, and the next run starts with them."""

import os
import shutil
import tempfile

import desktop
from desktop import DesktopTest, sample

# The options page, in the main window's coordinates: its explorer bar's Apply and the dialogs
# that save the settings, and two choices of the Program group.
APPLY = (54, 107)
DIALOGS = [
    ("day schedule", (74, 149), "^Lesson times$"),
    ("holidays", (60, 171), "^Holidays$"),
]
REMINDER_EVERY_5_MINUTES = (368, 383)
CARD_TIPS_ON = (368, 468)


def settings(program):
    """The values of the settings file's Settings section."""
    path = os.path.join(program.config, "VornScheduler", "settings.ini")
    values = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, sep, value = line.rstrip("\n").partition("=")
            if sep:
                values[name] = value
    return values


class SettingsSurvive(DesktopTest):

    def exit(self, program):
        program.menu("File", "Exit")
        self.assertEqual(program.wait_exit(), 0)

    def test_options_applied_after_a_dialog_reach_the_next_run(self):
        for name, command, title in DIALOGS:
            with self.subTest(name):
                program = self.start(sample("sample.xml"))
                program.wait_main("sample.xml")
                program.page("Options")
                self.desktop.settle(program.main)
                program.click(*command)
                dialog = self.desktop.wait_window(title)
                self.desktop.settle(dialog)
                self.desktop.key("Escape", window=dialog)
                self.desktop.wait_no_window(title)
                self.desktop.settle(program.main)
                program.click(*REMINDER_EVERY_5_MINUTES)
                program.click(*CARD_TIPS_ON)
                program.click(*APPLY)
                self.desktop.settle(program.main)
                self.exit(program)
                values = settings(program)
                self.assertEqual((values.get("AutoSave"), values.get("ContactsTT")), ("1", "Yes"))

                # The next run reads them back: what it writes at its own exit is what it read.
                kept = tempfile.mkdtemp(prefix="vorn-settings-")
                self.addCleanup(shutil.rmtree, kept, True)
                shutil.copytree(program.config, os.path.join(kept, "config"))
                program = self.start(sample("sample.xml"), config=os.path.join(kept, "config"))
                program.wait_main("sample.xml")
                program.page("Options")
                self.desktop.settle(program.main)
                self.picture("next-run-" + name.replace(" ", "-"), program.main)
                self.exit(program)
                values = settings(program)
                self.assertEqual((values.get("AutoSave"), values.get("ContactsTT")), ("1", "Yes"))


if __name__ == "__main__":
    desktop.main()
