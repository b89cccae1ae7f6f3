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

    def rows(self, program, name, shows=lambda rows: True, what="the diary's rows"):
        """A digest of the diary's rows (the picture is kept), once they pass the test shows: on
        a busy machine the window may look still before the program has read the last click."""
        digest = lambda picture: self.desktop.region_digest(picture, ROWS)
        return digest(self.picture_showing(name, program.main, lambda p: shows(digest(p)), what))

    def test_a_click_on_the_thumb_leaves_the_diary_where_it_is(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Tasks")
        self.desktop.settle(program.main)
        top = self.rows(program, "top")
        program.click(*TROUGH_BELOW)
        self.desktop.settle(program.main)
        paged = self.rows(program, "paged-down", lambda rows: rows != top, "the diary to page down")
        self.assertNotEqual(paged, top, "a click below the thumb pages down")
        program.click(*ON_THE_THUMB)
        self.desktop.settle(program.main)
        self.assertEqual(self.rows(program, "thumb-clicked"), paged, "the diary where it was")


if __name__ == "__main__":
    desktop.main()
