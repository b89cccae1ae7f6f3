"""The options page's rows in the real program: a choice row whose choice was being made when the
keyboard went elsewhere still shows its choices after Revert once another row is clicked; a number
beyond a row's range is refused saying why; a word list's Delete takes the word shown selected, and
Cancel brings it back."""

import os
import shutil
import tempfile

import desktop
from desktop import DesktopTest, sample, wait_until

# On the options page of the main frame at its usual size: the Card tips row's "On" choice, the
# toolbar's Show box (somewhere outside the page for the keyboard to go), the explorer bar's
# Revert, the label of the Reminder to save row, and the choices of the Clock and Card tips rows
# (both On and Off, Off chosen, so they look the same).
CARD_TIPS_ON = (368, 468)
SHOW_BOX = (700, 46)
REVERT = (57, 129)
REMINDER_LABEL = (220, 370)
CLOCK_CHOICES = (358, 428, 100, 30)
CARD_TIPS_CHOICES = (358, 462, 100, 30)
# The explorer bar's Activity names (the Word lists group); in the word list dialog, in its own
# coordinates, the list's second line and the OK and Cancel buttons.
ACTIVITY_NAMES = (76, 244)
SECOND_WORD = (100, 52)
WORDS_OK = (-60, -25)
WORDS_CANCEL = (-180, -25)
WORDS = ["Art", "Economics", "English", "French"]
# The value of the Maximum tabs row, the label of the Days row (a row to leave it for), Apply.
MAX_TABS = (500, 327)
DAYS_LABEL = (260, 214)
APPLY = (57, 108)


class OptionRows(DesktopTest):

    def test_a_number_beyond_a_row_s_range_is_refused_saying_why(self):
        """A number typed into Maximum tabs beyond its range is not taken: leaving the row says so
        and what the row holds now, the nearest number it takes, which Apply keeps."""
        for typed, held in (("150", "99"), ("0", "1")):
            with self.subTest(typed=typed):
                program = self.start(sample("sample.xml"))
                program.wait_main("sample.xml")
                program.page("Options")
                self.desktop.settle(program.main)
                program.click(*MAX_TABS)
                self.desktop.key("ctrl+a")
                self.desktop.type(typed)
                program.click(*DAYS_LABEL)
                box = wait_until(lambda: [w for w in self.desktop.visible_windows(pid=program.process.pid)
                                          if w != program.main], "the refusal")[-1]
                self.assertIn("Maximum tabs takes numbers from 1 to 99: %s was not taken. The row now holds %s"
                              % (typed, held), desktop.box_text(self.desktop, box))
                self.desktop.key("Return", window=box)
                wait_until(lambda: box not in self.desktop.visible_windows(pid=program.process.pid),
                           "the refusal to close")
                program.click(*APPLY)
                self.desktop.settle(program.main)
                program.close_frame()
                self.assertEqual(program.wait_exit(), 0, program.output()[-2000:])
                with open(os.path.join(program.config, "VornScheduler", "settings.ini"), encoding="utf-8") as f:
                    self.assertIn("MaxTabs=%s\n" % held, f.read())

    def test_a_choice_row_left_for_the_toolbar_shows_its_choices_after_revert(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Options")
        self.desktop.settle(program.main)
        program.click(*CARD_TIPS_ON)
        program.click(*SHOW_BOX)
        self.desktop.key("Escape")
        program.click(*REVERT)
        self.desktop.settle(program.main)
        program.click(*REMINDER_LABEL)
        self.desktop.settle(program.main)
        picture = self.picture("after-revert", program.main)
        self.assertEqual(self.desktop.region_digest(picture, CARD_TIPS_CHOICES),
                         self.desktop.region_digest(picture, CLOCK_CHOICES),
                         "the Card tips row shows On and Off, Off chosen, as the Clock row does")



class WordListRows(DesktopTest):

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="vorn-words-")
        self.addCleanup(shutil.rmtree, self.scratch, True)

    def settings_file(self, config):
        return os.path.join(config, "VornScheduler", "settings.ini")

    def activity_names(self, config):
        with open(self.settings_file(config), encoding="utf-8") as f:
            for line in f:
                name, sep, value = line.rstrip("\n").partition("=")
                if sep and name == "Activities":
                    return value.split(";")
        return []

    def test_delete_takes_the_word_shown_selected_and_only_ok_keeps_it(self):
        config = os.path.join(self.scratch, "config")
        os.makedirs(os.path.dirname(self.settings_file(config)))
        with open(self.settings_file(config), "w", encoding="utf-8") as f:
            f.write("[Settings]\nActivities=%s;\n" % ";".join(WORDS))
        program = self.start(sample("sample.xml"), config=config)
        program.wait_main("sample.xml")
        program.page("Options")
        self.desktop.settle(program.main)
        settings = self.settings_file(program.config)
        for way, button in (("cancel", WORDS_CANCEL), ("ok", WORDS_OK)):
            with self.subTest(way):
                stamp = desktop.file_stamp(settings)
                program.click(*ACTIVITY_NAMES)
                dialog = self.desktop.wait_window("^Activity names$")
                self.desktop.settle(dialog)
                # A click on Economics, Down to English (shown selected), Delete.
                self.desktop.click_in(dialog, *SECOND_WORD)
                self.desktop.key("Down")
                self.desktop.key("Delete")
                self.desktop.settle(dialog)
                self.picture("word-deleted-" + way, dialog)
                self.desktop.click_in(dialog, *button)
                self.desktop.wait_no_window("^Activity names$")
                wait_until(lambda: desktop.file_stamp(settings) != stamp, "the settings to be written")
                names = self.activity_names(program.config)
                self.assertEqual(names[:2], ["Art", "Economics"], names)
                if way == "ok":
                    self.assertNotIn("English", names)
                else:
                    self.assertEqual(names[:4], WORDS, "Cancel brings the deleted word back")


if __name__ == "__main__":
    desktop.main()
