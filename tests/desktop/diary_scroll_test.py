"""The diary of the tasks page moved by its vertical scroll bar: a click in the trough below the
thumb pages down, and a click on the thumb that does not move it leaves the diary where it is."""

import desktop
from desktop import DesktopTest, sample

# In the main window's coordinates: the diary's scroll bar near the foot of its trough, a point
# on the thumb once the diary is paged down, and the diary's rows.
TROUGH_BELOW = (946, 700)
ON_THE_THUMB = (946, 600)
ROWS = (160, 165, 770, 550)


class DiaryScrollBar(DesktopTest):

    def rows(self, program, name):
        """A digest of the diary's rows as the window shows them now (the picture is kept)."""
        return self.desktop.region_digest(self.picture(name, program.main), ROWS)

    def test_a_click_on_the_thumb_leaves_the_diary_where_it_is(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Tasks")
        self.desktop.settle(program.main)
        top = self.rows(program, "top")
        program.click(*TROUGH_BELOW)
        self.desktop.settle(program.main)
        paged = self.rows(program, "paged-down")
        self.assertNotEqual(paged, top, "a click below the thumb pages down")
        program.click(*ON_THE_THUMB)
        self.desktop.settle(program.main)
        self.assertEqual(self.rows(program, "thumb-clicked"), paged, "the diary where it was")


if __name__ == "__main__":
    desktop.main()
