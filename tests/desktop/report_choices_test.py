"""The choices of the reports page: the people chosen stay chosen while the plan is edited, and
the report shows the plan as it is after the edit; each value of the boxes above the report is
taken, with the mouse and with the keys, and the report is made with it."""

import os
import re
import subprocess

import desktop
from desktop import DesktopTest, sample

# The reports page, in the main window's coordinates: the explorer bar's commands and, on the
# board that "Choose people and days" opens, the tick of the last class (9b; the current
# entity is 5a).
PAGES_PER_PERSON = (80, 108)
CHOOSE_PEOPLE = (82, 391)
TICK_9B = (806, 326)
# The boxes above the report, in the main window: where to click to open each one's list, and
# the box (x, y, width, height) whose picture shows its value.
BOX_AT = {"detail": (230, 120), "axis": (380, 120), "size": (480, 120), "font": (942, 120)}
BOXES = {"detail": (164, 113, 120, 14), "axis": (314, 113, 120, 14), "size": (462, 113, 20, 14),
         "font": (530, 113, 400, 14)}
LISTS = {
    "detail": ["Activities only", "With participants", "With blocks per activity"],
    "axis": ["Hours", "Lesson start times", "Lesson numbers and times"],
    "size": [8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 48],
    "font": ["Liberation Mono", "Liberation Sans", "Liberation Sans Narrow"],  # the part of the list used
}
START = {"detail": "With participants", "axis": "Hours", "size": 32, "font": "Liberation Sans"}
# The choices in turn: the box, the way, the value, and what the report shows of it.
CHOICES = [
    ("detail", "mouse", "Activities only", "participants"),
    ("detail", "keys", "With participants", "participants"),
    ("detail", "keys", "Activities only", "participants"),
    ("axis", "mouse", "Lesson start times", "times"),
    ("axis", "keys", "Hours", "times"),
    ("axis", "keys", "Lesson start times", "times"),
    ("font", "mouse", "Liberation Sans Narrow", "family"),
    ("font", "keys", "Liberation Sans", "family"),
    ("font", "keys", "Liberation Sans Narrow", "family"),
    ("size", "mouse", 48, "size"),
    ("size", "keys", 12, "size"),
    ("size", "keys", 36, "size"),
    ("size", "keys", 48, "size"),
]
# A place on the screen away from the boxes, for the pointer while the boxes are looked at.
AWAY = (5, 1000)
# The print preview's Print button, from its lower right corner.
PRINT_IN_PREVIEW = (-135, -26)
# The contacts page and the teacher dialog (as in the records journey).
TEACHERS_TAB = (166, 270)
NEW_ENTRY = (60, 108)
NAME_VALUE = (300, 27)
OK = (-50, -26)


class ReportChoices(DesktopTest):

    def highlighted_row(self, popup, name):
        """The top and bottom of the highlighted row of an open list, in the list's coordinates:
        the longest run of pixels down the list's left margin whose colour is not the list's ground."""
        picture = self.picture(name, popup)
        _, _, _, height = self.desktop.geometry(popup)
        out = self.desktop.run(["convert", picture, "-crop", "1x%d+3+0" % height, "+repage", "txt:-"])
        colours = [c for _, c in sorted((int(y), c) for y, c in re.findall(r"^0,(\d+): \((\d+,\d+,\d+)", out, re.M))]
        ground = max(set(colours), key=colours.count)
        best, start = (0, 0), None
        for y, colour in enumerate(colours + [ground]):
            if colour != ground and start is None:
                start = y
            elif colour == ground and start is not None:
                best = max(best, (start, y), key=lambda run: run[1] - run[0])
                start = None
        self.assertGreater(best[1] - best[0], 8, "no highlighted row in the open list")
        return best

    def add_teacher(self, program, name):
        program.page("Contacts")
        self.desktop.settle(program.main)
        program.click(*TEACHERS_TAB)
        self.desktop.settle(program.main)
        program.click(*NEW_ENTRY)
        dialog = self.desktop.wait_window("^Teacher")
        self.desktop.settle(dialog)
        self.desktop.click_in(dialog, *NAME_VALUE)
        self.desktop.type(name)
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window("^Teacher")

    def test_people_chosen_stay_chosen_after_an_edit(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.reports_page()
        program.click(*CHOOSE_PEOPLE)
        self.desktop.settle(program.main)
        program.click(*TICK_9B)
        program.click(*PAGES_PER_PERSON)
        self.desktop.settle(program.main)
        self.assertIn("Plan - 9b", program.save_report("before.html"))

        # An edit elsewhere: a new teacher on the contacts page.
        self.add_teacher(program, "Zora Quist")
        program.page("Reports")
        self.desktop.settle(program.main)
        program.click(*PAGES_PER_PERSON)
        self.desktop.settle(program.main)
        self.picture("pages-after-edit")
        after = program.save_report("after.html")
        self.assertIn("Plan - 9b", after)
        self.assertNotIn("Plan - 5a", after)

    def test_each_choice_of_the_report_s_boxes_is_shown_and_in_force(self):
        """Each box above the report (detail, time axis, font size, font name) takes a value chosen
        with the mouse in its open list, and with Up or Down and Return there: the box then shows
        another value than before, and the report is made with the value chosen. The font
        size is the report's own on screen and on paper (printed to a PDF file)."""
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.reports_page()
        program.click(*PAGES_PER_PERSON)
        self.desktop.settle(program.main)

        def times(html):
            return set(re.findall(r">\s*(\d{1,2}:\d{2})", html))

        def family(html):
            return set(re.findall(r"font:\d+px &quot;([^&]+)&quot;", html))

        def sizes(html):
            return {int(n) for n in re.findall(r"font(?:-size)?:\s*(?:[a-z]+\s+)*(\d+)px", html)}

        def heading_on_screen(picture):
            """The height in pixels of the report's dark blue heading, down the browser's middle."""
            out = self.desktop.run(["convert", picture, "-crop", "1x600+%d+%d" % (left + 548, top + 130),
                                    "+repage", "txt:-"])
            rows = re.findall(r"\((\d+),(\d+),(\d+)", out)
            return sum(1 for r, g, b in rows if int(b) > 100 and int(r) < 40 and int(g) < 40)

        def heading_on_paper(name):
            """The height in points of the heading's first word in the report printed to a PDF file."""
            pdf = os.path.join(program.home, "Pages per person.pdf")
            if os.path.exists(pdf):
                os.remove(pdf)
            self.desktop.key("ctrl+p", window=program.main)
            preview = desktop.wait_until(lambda: self.desktop.visible_windows(name="^Pages per person$"),
                                         "the print preview", timeout=120)[-1]
            self.desktop.settle()
            self.desktop.click_in(preview, *PRINT_IN_PREVIEW)
            printing = self.desktop.wait_window("^Print$")
            self.desktop.settle(printing)
            self.picture("print-" + name)
            self.desktop.key("Return", window=printing)
            desktop.wait_until(lambda: os.path.exists(pdf) and self.desktop.run(["pdfinfo", pdf], check=False),
                               "the PDF file", timeout=120)
            self.desktop.wait_no_window("^Pages per person$")
            words = self.desktop.run(["pdftotext", "-f", "1", "-l", "1", "-bbox", pdf, "-"])
            first = re.search(r'yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">Plan<', words)
            self.assertIsNotNone(first, words[:2000])
            return round(float(first.group(2)) - float(first.group(1)), 1)

        def box_picture(picture, box, name):
            """The picture of the box's text, as a file of its own."""
            x, y, w, h = BOXES[box]
            path = os.path.join(program.folder, "%s-%s.png" % (box, name))
            self.desktop.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (w, h, left + x, top + y), "+repage", path])
            return path

        def looks_alike(a, b):
            """Whether two pictures of a box show the same text; the box's shade may differ (it has
            the focus, the pointer was over it)."""
            r = subprocess.run(["compare", "-metric", "AE", "-fuzz", "25%", a, b, "null:"], capture_output=True,
                               text=True)
            return int(float(r.stderr.split()[0])) < 20

        def main_at_size():
            """Where the main window is, at the size the offsets hold for: on a busy machine the
            window manager may place and size the window again after it first showed."""
            self.desktop.resize(program.main, *program.MAIN_SIZE)
            self.desktop.settle(program.main)
            return self.desktop.geometry(program.main)[:2]

        left, top = main_at_size()
        start = self.picture("start")
        shown = {box: box_picture(start, box, "start") for box in BOXES}  # the box's picture as it last showed
        current = dict(START)
        on_screen, on_paper = {}, {}
        for step, (box, way, value, check) in enumerate(CHOICES):
            with self.subTest(box=box, way=way, value=value):
                values = LISTS[box]
                self.desktop.activate(program.main)
                if check == "size":
                    heading_before = heading_on_screen(self.picture("before-%d" % step))
                windows = set(self.desktop.visible_windows(pid=program.process.pid))
                program.click(*BOX_AT[box])
                opened = desktop.wait_until(
                    lambda: set(self.desktop.visible_windows(pid=program.process.pid)) - windows,
                    "the list of the %s box to open" % box)
                self.desktop.settle()
                steps = values.index(value) - values.index(current[box])
                if way == "mouse":
                    # The row as many rows from the highlighted one (the value shown) as the value
                    # lies from it in the list: where the list opens and how long it is depend on
                    # the machine (the font list holds the fonts installed).
                    popup = max(opened, key=lambda w: self.desktop.geometry(w)[3])
                    row_top, row_bottom = self.highlighted_row(popup, "list-%d" % step)
                    self.desktop.click_in(popup, 40, (row_top + row_bottom) // 2 + steps * (row_bottom - row_top))
                else:
                    for _ in range(abs(steps)):
                        self.desktop.key("Down" if steps > 0 else "Up")
                    self.desktop.key("Return")
                self.desktop.move(*AWAY)
                left, top = main_at_size()
                name = "choice-%d-%s-%s" % (step, box, str(value).replace(" ", "-"))
                # The report is made anew a moment after the choice: the page may look still before.
                picture = self.picture_showing(
                    name, None, lambda p: check != "size" or heading_on_screen(p) != heading_before,
                    "the report's heading in another size")
                looks = box_picture(picture, box, str(step))
                self.assertFalse(looks_alike(looks, shown[box]), "the box still shows %s" % current[box])
                shown[box] = looks
                current[box] = value
                html = program.save_report(name + ".html")
                if check == "participants":
                    self.assertEqual("Chemistry lab 1" in html, value != "Activities only")
                elif check == "times":
                    self.assertEqual(bool(times(html)), value != "Hours", sorted(times(html)))
                elif check == "family":
                    self.assertIn(value, family(html))
                    self.assertEqual(family(html) - {value, "sans-serif", "serif"}, set())
                elif check == "size":
                    self.assertIn(value, sizes(html))
                    # The sizes the report takes from its size (headings larger) leave out the ones before.
                    self.assertNotIn(32 if value != 32 else 12, sizes(html))
                    on_screen.setdefault(value, set()).add(heading_on_screen(picture))
                    on_paper.setdefault(value, set()).add(heading_on_paper(name))
        # The heading grows with the size chosen, on screen and on paper, and a size is the same
        # whichever way it was chosen.
        for heights in (on_screen, on_paper):
            with self.subTest(heights=heights):
                self.assertTrue(all(len(h) == 1 for h in heights.values()), heights)
                ordered = [heights[s].pop() for s in sorted(heights)]
                self.assertEqual(ordered, sorted(set(ordered)), heights)


if __name__ == "__main__":
    desktop.main()
