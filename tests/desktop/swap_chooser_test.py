"""The swap chooser on the sample plan: a lesson dropped on another that it can only rotate with
offers entries to swap with and free times to move to, and every line shows its day and hour."""


import desktop
from desktop import DesktopTest, sample

# On the timetable of 5a (the main frame at its usual size): Monday's Computer science in the
# fourth row, dragged by its grip onto History in the fifth.
COMPUTER_SCIENCE = (217, 252)
HISTORY = (217, 290)
# The list's text starts right of the icons; the first 180 pixels of a line hold at least its
# day and hour ("Wednesday - Lesson 8").
LINE_START = (28, 180)


def text_lines(rgb, width, height, x_range, y_end):
    """The rows (top, bottom) of the lines of dark text in a column range of a picture, above
    y_end; frame lines (a pixel or two high) are no lines."""
    def dark(x, y):
        i = 3 * (y * width + x)
        return max(rgb[i], rgb[i + 1], rgb[i + 2]) < 110

    lines, top = [], None
    for y in range(min(height, y_end)):
        inked = any(dark(x, y) for x in range(*x_range))
        if inked and top is None:
            top = y
        elif not inked and top is not None:
            if y - top > 3:
                lines.append((top, y))
            top = None
    return lines


class SwapChooser(DesktopTest):

    def test_every_line_starts_with_its_day_and_hour(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Timetable")
        self.desktop.settle(program.main)
        x, y, _, _ = self.desktop.geometry(program.main)
        self.desktop.drag((x + COMPUTER_SCIENCE[0], y + COMPUTER_SCIENCE[1]), (x + HISTORY[0], y + HISTORY[1]),
                          program.main)
        chooser = self.desktop.wait_window("^Swap or move$")
        self.desktop.settle(chooser)
        picture = self.picture("lines", chooser)
        width, height = self.desktop.geometry(chooser)[2:]
        rgb = self.desktop.region(picture, (0, 0, width, height))
        # Above the buttons: the column's heading, the two groups' headings (blue, not counted)
        # and the lines, each of which must differ from every other where it starts. A line cut
        # before its day and hour starts as its lesson's other lines do.
        lines = text_lines(rgb, width, height, LINE_START, height - 60)
        self.assertGreaterEqual(len(lines), 8, "the chooser's lines")
        starts = [self.desktop.region_digest(picture, (LINE_START[0], top, LINE_START[1] - LINE_START[0], bottom - top))
                  for top, bottom in lines]
        repeated = [lines[i] for i in range(len(starts)) if starts[i] in starts[:i]]
        self.assertEqual(repeated, [], "lines that start as another line does")
        # Cancel leaves the plan as it was.
        self.desktop.key("Escape")
        self.desktop.wait_no_window("^Swap or move$")


if __name__ == "__main__":
    desktop.main()
