"""The options page's settings exchange in the real program: a settings file that is not
well-formed changes no word list, in the program or in its settings file, and the program says
which file it refused and why; a good file says what it imported."""

import os
import shutil
import tempfile

import desktop
from desktop import DesktopTest, sample

# The options page's explorer bar, in the main window's coordinates.
IMPORT_SETTINGS = (76, 328)

LISTS = ("Categories", "Activities", "Funders", "Rewards", "Lessons")
BEFORE = {"Categories": "Krank;", "Activities": "Mathematik;", "Funders": "Stadt;Land;", "Rewards": "Buch;",
          "Lessons": "08:00;"}

GOOD = ("<DOCUMENT VERSION=\"1.0\">\n<CATEGORIES>Kur;</CATEGORIES>\n<ACTIVITIES>Physik;</ACTIVITIES>\n"
        "<FUNDERS>Bund;</FUNDERS>\n<REWARDS>Urkunde;</REWARDS>\n<LESSONS>07:45;</LESSONS>\n</DOCUMENT>\n")
# One closing tag missing halfway: the lists before it are as good as those after it.
BROKEN = GOOD.replace("</FUNDERS>", "")


def settings_file(config):
    return os.path.join(config, "VornScheduler", "settings.ini")


def word_lists(config):
    """The word lists of the settings file's Settings section."""
    values = {}
    with open(settings_file(config), encoding="utf-8") as f:
        for line in f:
            name, sep, value = line.rstrip("\n").partition("=")
            if sep and name in LISTS:
                values[name] = value
    return values


class SettingsExchange(DesktopTest):

    def import_settings(self, program, name, text):
        path = program.write_in(name, b"\xff\xfe" + text.encode("utf-16-le"))
        program.click(*IMPORT_SETTINGS)
        dialog = self.desktop.wait_window("^Open$")
        self.desktop.settle(dialog)
        self.desktop.type(path)
        self.desktop.key("Return")
        self.desktop.wait_no_window("^Open$")
        # The program's answer: a message box of its own beside the main window.
        box = desktop.wait_until(
            lambda: [w for w in self.desktop.visible_windows(pid=program.process.pid)
                     if w != program.main and self.desktop.title(w)],
            "the program's message")[-1]
        self.desktop.settle(box)
        self.picture(name.replace(".ini", ""), box)
        self.desktop.key("Return", window=box)
        desktop.wait_until(lambda: box not in self.desktop.visible_windows(pid=program.process.pid),
                           "the message to close")
        self.desktop.settle(program.main)

    def assertLists(self, config, expected):
        """Each list of the settings file starts with the expected entries (the program adds the
        rewards of the open plan after them)."""
        found = word_lists(config)
        for name in LISTS:
            self.assertTrue(found.get(name, "").startswith(expected[name]), (name, found.get(name)))

    def start_with_lists(self):
        config = os.path.join(self.scratch, "config")
        os.makedirs(os.path.dirname(settings_file(config)))
        with open(settings_file(config), "w", encoding="utf-8") as f:
            f.write("[Settings]\n" + "".join("%s=%s\n" % item for item in BEFORE.items()))
        program = self.start(sample("sample.xml"), config=config)
        program.wait_main("sample.xml")
        program.page("Options")
        self.desktop.settle(program.main)
        return program

    def exit(self, program):
        program.menu("File", "Exit")
        self.assertEqual(program.wait_exit(), 0)

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="vorn-imports-")
        self.addCleanup(shutil.rmtree, self.scratch, True)

    def test_a_broken_settings_file_changes_no_list(self):
        program = self.start_with_lists()
        self.import_settings(program, "broken.ini", BROKEN)
        self.assertLists(program.config, BEFORE)
        self.exit(program)
        self.assertLists(program.config, BEFORE)

    def test_a_good_settings_file_replaces_every_list(self):
        program = self.start_with_lists()
        self.import_settings(program, "good.ini", GOOD)
        self.exit(program)
        self.assertLists(program.config, {"Categories": "Kur;", "Activities": "Physik;", "Funders": "Bund;",
                                          "Rewards": "Urkunde;", "Lessons": "07:45;"})


if __name__ == "__main__":
    desktop.main()
