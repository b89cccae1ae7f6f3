"""The options page's Apply in the real program: a row that cannot be applied is named with its
reason in the message, the other rows are applied all the same, and the refused row shows the
plan's value again."""

import desktop
from desktop import DesktopTest, sample
from plan import Plan

# On the options page of the main frame at its usual size: the value cells of the Days and Hour
# index rows, and the Apply command of the explorer bar.
DAYS = (467, 214)
HOUR_INDEX = (467, 235)
APPLY = (54, 108)


class OptionsApply(DesktopTest):

    def enter(self, program, row, text):
        program.click(*row)
        self.desktop.key("ctrl+a")
        self.desktop.type(text)
        self.desktop.key("Return")

    def test_a_refused_row_is_named_and_the_others_apply(self):
        # The sample plan has lessons, so its five days cannot become six; the hour index can
        # change from 1 to 2.
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Options")
        self.desktop.settle(program.main)
        self.enter(program, DAYS, "6")
        self.enter(program, HOUR_INDEX, "2")
        program.click(*APPLY)
        box = self.desktop.wait_window("^Apply options$")
        self.desktop.settle(box)
        self.picture("refused", box)
        self.desktop.key("Return", window=box)
        self.desktop.wait_no_window("^Apply options$")
        self.desktop.settle(program.main)
        self.picture("marked")
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        general = next(Plan(program.document).root.iter("GENERAL")).attrib
        self.assertEqual((general["DAYS"], general["HOUR_INDX"]), ("5", "2"))


if __name__ == "__main__":
    desktop.main()
