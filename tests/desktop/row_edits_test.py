"""Row edits in the real program: a number row given text that is no number refuses it as it is
left, saying why, and keeps its number, which the settings file keeps too; Escape in an open row
editor cancels the edit and leaves the dialog open, and the next Escape cancels the dialog; Revert
shows every choice row's setting in force."""

import os

import desktop
from desktop import DesktopTest, sample, wait_until
from plan import Plan

# The options page with the main frame made tall enough for every row: Apply and Revert in the
# explorer bar, the value of Maximum tabs, the label of the Days row (a row to leave it for), the
# x of the choice glyphs and the first glyph of the Read aloud, Command bar and Tabs rows.
TALL = (960, 1000)
APPLY = (57, 108)
REVERT = (57, 129)
MAX_TABS = (500, 327)
DAYS_LABEL = (220, 214)
GLYPH_X = 368
CHOICES = {"Read aloud": (544, 2), "Command bar": (675, 4), "Tabs": (741, 5)}
# The record dialog, in its own coordinates: the name's value, the Late starts value, OK.
TEACHERS_TAB = (166, 270)
NEW_ENTRY = (60, 108)
NAME_VALUE = (300, 27)
LATE_STARTS = (300, 310)
OK = (-50, -26)


def settings(program):
    with open(os.path.join(program.config, "VornScheduler", "settings.ini"), encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


class RowEdits(DesktopTest):

    def others(self, program, *known):
        return [w for w in self.desktop.visible_windows(pid=program.process.pid) if w not in known]

    def open_options(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        self.desktop.resize(program.main, *TALL)
        self.desktop.settle(program.main)
        program.page("Options")
        self.desktop.settle(program.main)
        return program

    def close(self, program):
        program.close_frame()
        self.assertEqual(program.wait_exit(), 0, program.output()[-2000:])
        return settings(program)

    def test_a_number_row_refuses_text_that_is_no_number_and_escape_takes_a_typed_number_back(self):
        program = self.open_options()
        # Text that is no number: refused as the row is left, the row keeping 30.
        program.click(*MAX_TABS)
        self.desktop.key("ctrl+a")
        self.desktop.type("3x")
        self.picture("max-tabs-typed", program.main)
        self.assertEqual(self.others(program, program.main), [], "no box while typing")
        program.click(*DAYS_LABEL)
        box = wait_until(lambda: self.others(program, program.main), "the refusal")[-1]
        self.picture("max-tabs-refused", box)
        self.assertIn('Maximum tabs takes whole numbers only: "3x" is no whole number and was not taken. '
                      'The row keeps "30".', desktop.box_text(self.desktop, box))
        self.desktop.key("Return", window=box)
        wait_until(lambda: box not in self.desktop.visible_windows(pid=program.process.pid), "the refusal to close")
        # A number typed and taken back with Escape: no word, the row keeps 30.
        program.click(*MAX_TABS)
        self.desktop.key("ctrl+a")
        self.desktop.type("12")
        self.desktop.key("Escape")
        self.desktop.settle(program.main)
        self.picture("max-tabs-escaped", program.main)
        self.assertEqual(self.others(program, program.main), [])
        program.click(*APPLY)
        self.desktop.settle(program.main)
        self.assertEqual(self.close(program).get("MaxTabs"), "30")

    def test_escape_in_an_open_row_cancels_the_edit_and_the_next_escape_the_dialog(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.click(*TEACHERS_TAB)
        self.desktop.settle(program.main)
        # The name typed and taken, then another typed over it and taken back with Escape: the
        # dialog stays and OK saves the first.
        program.click(*NEW_ENTRY)
        dialog = self.desktop.wait_window("^Teacher")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.type("Zora Quist")
        self.desktop.key("Return")
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.key("ctrl+a")
        self.desktop.type("Other")
        self.desktop.key("Escape")
        self.desktop.settle(dialog)
        self.picture("name-escaped", dialog)
        self.assertIn(dialog, self.desktop.visible_windows(name="^Teacher"), "the dialog stays open")
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Teacher")
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        tags = Plan(program.document).entity_tags()
        self.assertIn("Zora Quist", tags)
        self.assertNotIn("Other", tags)
        # Escape in an open number row, then Escape again: the dialog is cancelled.
        program.click(*NEW_ENTRY)
        dialog = self.desktop.wait_window("^Teacher")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *LATE_STARTS)
        self.desktop.key("ctrl+a")
        self.desktop.type("7")
        self.desktop.key("Escape")
        self.desktop.settle(dialog)
        self.assertIn(dialog, self.desktop.visible_windows(name="^Teacher"), "the first Escape ends the edit only")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("^Teacher")
        self.assertEqual(self.others(program, program.main), [])

    def test_revert_and_apply_show_the_choice_in_force_in_each_row(self):
        program = self.open_options()

        def options(picture):
            return {name: desktop.checked_options(self.desktop, picture, GLYPH_X, y0, n)
                    for name, (y0, n) in CHOICES.items()}

        def showing(name, test, what):
            """A picture of the page once its choice rows show what the steps before should have
            made them show: on a busy machine the page may look still before the program has
            read the last click."""
            return options(self.picture_showing(name, program.main, lambda p: test(options(p)), what))
        shown = showing("start", lambda seen: all(len(checked) == 1 for checked in seen.values()),
                        "each row to show its option")
        # Each row given another option, then Revert: each shows its setting in force again.
        for name, (y0, n) in CHOICES.items():
            other = (shown[name][0] + 1) % n
            program.click(GLYPH_X + 30, y0 + 16 * other)
            program.click(*DAYS_LABEL)
            self.desktop.settle(program.main)
        changed = showing("changed", lambda seen: all(seen[name] != shown[name] for name in CHOICES),
                          "each row to show another option")
        for name in CHOICES:
            self.assertNotEqual(changed[name], shown[name], name)
        program.click(*REVERT)
        self.desktop.settle(program.main)
        program.click(*DAYS_LABEL)
        self.desktop.settle(program.main)
        reverted = showing("reverted", lambda seen: seen == shown, "each row to show its setting again")
        for name in CHOICES:
            with self.subTest(revert=name):
                self.assertEqual(reverted[name], shown[name])
        # Tabs given another option and applied: Revert then keeps it, the setting now in force.
        y0, n = CHOICES["Tabs"]
        other = (shown["Tabs"][0] + 1) % n
        program.click(GLYPH_X + 30, y0 + 16 * other)
        program.click(*DAYS_LABEL)
        program.click(*APPLY)
        self.desktop.settle(program.main)
        program.click(*REVERT)
        self.desktop.settle(program.main)
        program.click(*DAYS_LABEL)
        self.desktop.settle(program.main)
        applied = showing("applied-reverted", lambda seen: seen["Tabs"] == [other], "Tabs to keep the option applied")
        self.assertEqual(applied["Tabs"], [other])
        self.assertEqual(self.close(program).get("TabStyle"), str(other))


if __name__ == "__main__":
    desktop.main()
