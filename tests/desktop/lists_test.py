"""Lists as a keyboard user meets them: after a click on a row of the timetable's side list or of
the message panel, Down, End, Home and a typed letter move the selection. Each is judged by where
the screen shows the selected row."""

import subprocess

import desktop
from desktop import DesktopTest, sample, shared_document

# In the main window's coordinates: the explorer bar's "All people" on the timetable page, and a
# column of the side list that crosses its rows, with the row of 6a in it.
ALL_PEOPLE = (70, 642)
SIDE_LIST_COLUMN = (900, 140, 740)
SIXTH_A = (850, 180)
# The message panel of a plan with two problems: its first message and a column across its rows.
FIRST_MESSAGE = (150, 590)
MESSAGE_COLUMN = (600, 580, 740)
# The large plan's message panel: a point among its rows, its top row and its scroll bar's column
# between the arrows.
IN_MESSAGES = (400, 650)
TOP_MESSAGE = (20, 582, 500, 16)
MESSAGE_BAR = (951, 582, 718)


def selected_rows(picture, column):
    """The heights at which a column of a picture crosses the selection's blue."""
    x, top, bottom = column
    out = subprocess.run(["convert", picture, "-crop", "1x%d+%d+%d" % (bottom - top, x, top), "+repage",
                          "-depth", "8", "txt:-"], capture_output=True, check=True, text=True).stdout
    rows = []
    for line in out.splitlines()[1:]:
        where, _, colour = line.partition(":")
        r, g, b = (int(v) for v in colour.split("(")[1].split(")")[0].split(",")[:3])
        if b > 170 and r < 100 and 100 < g < 170:
            rows.append(top + int(where.split(",")[1]))
    return rows


def thumb_middle(picture, bar):
    """The middle height of a vertical scroll bar's thumb: the run of pixels unlike the trough."""
    x, top, bottom = bar
    out = subprocess.run(["convert", picture, "-crop", "1x%d+%d+%d" % (bottom - top, x, top), "+repage",
                          "-depth", "8", "txt:-"], capture_output=True, check=True, text=True).stdout
    colours = [line.partition(":")[2].split()[0] for line in out.splitlines()[1:]]
    trough = max(set(colours), key=colours.count)
    thumb = [top + i for i, c in enumerate(colours) if c != trough]
    return (thumb[0] + thumb[-1]) // 2 if thumb else None


class Lists(DesktopTest):

    def probe(self, program, name, column):
        self.desktop.settle(program.main)
        return selected_rows(self.picture(name, program.main), column)

    def test_the_timetables_side_list_takes_the_keys(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Timetable")
        self.desktop.settle(program.main)
        program.click(*ALL_PEOPLE)
        self.desktop.settle(program.main)
        program.click(*SIXTH_A)
        clicked = self.probe(program, "side-clicked", SIDE_LIST_COLUMN)
        self.assertTrue(clicked, "the clicked row shows selected")
        self.desktop.key("Down")
        down = self.probe(program, "side-down", SIDE_LIST_COLUMN)
        self.assertTrue(down and min(down) > max(clicked), "Down selects the row below")
        self.desktop.key("End")
        end = self.probe(program, "side-end", SIDE_LIST_COLUMN)
        self.desktop.key("Home")
        home = self.probe(program, "side-home", SIDE_LIST_COLUMN)
        self.assertTrue(home and min(home) < min(clicked), "Home selects the first row")
        self.desktop.type("k")
        typed = self.probe(program, "side-typed", SIDE_LIST_COLUMN)
        self.assertTrue(typed and typed != home, "a typed letter selects a row that begins with it")
        self.assertTrue(end and min(end) > max(down), "End selects the last row")

    def test_the_message_panel_takes_the_keys(self):
        program = self.start(shared_document("school-clashes.xml"))
        program.wait_main("school-clashes.xml")
        program.click(*FIRST_MESSAGE)
        clicked = self.probe(program, "panel-clicked", MESSAGE_COLUMN)
        self.assertTrue(clicked, "the clicked message shows selected")
        self.desktop.key("Down")
        down = self.probe(program, "panel-down", MESSAGE_COLUMN)
        self.assertTrue(down and min(down) > max(clicked), "Down selects the message below")
        self.desktop.key("Home")
        self.assertEqual(self.probe(program, "panel-home", MESSAGE_COLUMN), clicked, "Home selects the first message")
        self.desktop.key("End")
        self.assertEqual(self.probe(program, "panel-end", MESSAGE_COLUMN), down, "End selects the last message")


    def test_the_thumb_of_a_list_scrolled_by_the_wheel_follows_a_drag(self):
        program = self.start(shared_document("large-template.xml"))
        program.wait_main("large-template.xml")
        x, y, _, _ = self.desktop.geometry(program.main)
        self.desktop.move(x + IN_MESSAGES[0], y + IN_MESSAGES[1])
        self.desktop.run(["xdotool", "click", "--repeat", "3", "--delay", "60", "5"])
        self.desktop.settle(program.main)
        wheeled = self.picture("thumb-wheeled", program.main)
        top_row = self.desktop.region_digest(wheeled, TOP_MESSAGE)
        thumb = thumb_middle(wheeled, MESSAGE_BAR)
        self.assertIsNotNone(thumb, "the message panel has a scroll bar")
        self.desktop.drag((x + MESSAGE_BAR[0], y + thumb), (x + MESSAGE_BAR[0], y + thumb + 60))
        self.desktop.settle(program.main)
        dragged = self.picture("thumb-dragged", program.main)
        self.assertNotEqual(self.desktop.region_digest(dragged, TOP_MESSAGE), top_row, "the rows follow the thumb")
        self.assertGreater(thumb_middle(dragged, MESSAGE_BAR), thumb + 30, "the thumb stands where it was let go")


if __name__ == "__main__":
    desktop.main()
