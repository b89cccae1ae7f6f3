"""Lists and the other scrolled views as a user meets them. After a click on a row of the
timetable's side list or of the message panel, Down, End, Home and a typed letter move the
selection, judged by where the screen shows the selected row. And every scroll bar of the program,
of a list, a grid, the board, a report, a page or a dialog, follows its thumb when it is dragged
after the wheel has turned over its view, and the wheel over the bar turns the view as well."""

import collections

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
# In the main window's coordinates on the large plan: the menu View and its item that fills the
# side list with people, the explorer bar's "Choose rows and days" on the magnet board and "All
# people" on the tasks page, the reports page's Pages per person with a part of its browser, and
# the options page's word list of activity names.
VIEW_MENU = (92, 10)
PEOPLE_IN_THE_SIDE_LIST = (60, 33)
CHOOSE_ROWS_AND_DAYS = (75, 223)
TASKS_ALL_PEOPLE = (63, 527)
PAGES_PER_PERSON = (80, 108)
REPORT = (160, 140, 770, 370)
REPORT_BAR = ("v", 946, 132, 522)
ACTIVITY_NAMES = (75, 244)
# Each scroll bar's arrow buttons, which the thumb finder skips, and how far at most a drag
# carries the thumb.
ARROW = 17
DRAG = 80


def selected_rows(desktop, picture, column):
    """The heights at which a column of a picture crosses the selection's blue."""
    x, top, bottom = column
    pixels = desktop.region(picture, (x, top, 1, bottom - top))
    rows = []
    for i in range(0, len(pixels), 3):
        r, g, b = pixels[i:i + 3]
        if b > 170 and r < 100 and 100 < g < 170:
            rows.append(top + i // 3)
    return rows


def bar_pixels(desktop, picture, bar):
    """The colours along a scroll bar between its arrows, each as (red, green, blue)."""
    axis, across, start, end = bar
    inner = (start + ARROW, end - ARROW)
    length = inner[1] - inner[0]
    box = (across, inner[0], 1, length) if axis == "v" else (inner[0], across, length, 1)
    pixels = desktop.region(picture, box)
    return [tuple(pixels[i:i + 3]) for i in range(0, len(pixels), 3)]


def thumb_span(desktop, picture, bar, is_thumb):
    """Where a scroll bar's thumb lies along the bar (first, last pixel), or None without one."""
    on = [bar[2] + ARROW + i for i, rgb in enumerate(bar_pixels(desktop, picture, bar)) if is_thumb(sum(rgb) / 3)]
    return (on[0], on[-1]) if on else None


# The program's own bars draw a light thumb on a grey trough; the browser's a grey thumb on a light one.
def light_thumb(grey):
    return grey > 240


def engine_thumb(grey):
    return grey < 220


def opened_page(name):
    def go(test, program):
        program.page(name)
        return program.main
    return go


def clicked(point):
    def go(test, program):
        program.click(*point)
        return program.main
    return go


def stays(test, program):
    return program.main


def people_in_the_side_list(test, program):
    program.click(*VIEW_MENU)
    test.desktop.click_in(program.wait_menu(), *PEOPLE_IN_THE_SIDE_LIST)
    return program.main


def pages_per_person(test, program):
    program.reports_page()
    program.click(*PAGES_PER_PERSON)

    # The report's pages with the browser's scroll bar, which the journey drags next.
    def drawn():
        picture = test.desktop.screenshot("thumb-report", program.main)
        return test.desktop.shows_report(picture, REPORT) and \
            thumb_span(test.desktop, picture, REPORT_BAR, engine_thumb) is not None
    desktop.wait_until(drawn, "the report to show in the browser with its scroll bar", interval=1)
    return program.main


def activity_names(test, program):
    program.click(*ACTIVITY_NAMES)
    return test.desktop.wait_window("^Activity names$")


# A scrolled view, how to bring it on the screen from the one before, in the coordinates of the
# window it is in: a point to turn the wheel over, its bar ("v" with its column, "h" with its row,
# then both ends with the arrows), a box of the view that scrolling changes, the thumb's looks, and
# whether the wheel scrolls it (the contacts' cards take no wheel). In the order of a visit of the
# large plan, whose message panel is open below every page.
ScrollView = collections.namedtuple("ScrollView", "name open wheel bar view thumb wheel_scrolls")
SCROLL_VIEWS = [
    ScrollView("message-panel", stays, (400, 650), ("v", 951, 563, 735), (20, 582, 500, 140), light_thumb, True),
    ScrollView("contact-cards", stays, (600, 300), ("h", 527, 224, 955), (230, 110, 700, 400), light_thumb, False),
    ScrollView("timetable-grid", opened_page("Timetable"), (500, 300), ("v", 946, 126, 521), (160, 130, 770, 380),
               light_thumb, True),
    ScrollView("explorer-bar", stays, (70, 300), ("v", 140, 66, 541), (5, 70, 120, 460), light_thumb, True),
    ScrollView("timetable-side-list", people_in_the_side_list, (870, 300), ("v", 947, 123, 523), (800, 150, 130, 360),
               light_thumb, True),
    ScrollView("magnet-board", opened_page("Magnet board"), (500, 300), ("v", 946, 144, 521), (160, 150, 770, 360),
               light_thumb, True),
    ScrollView("rows-and-days", clicked(CHOOSE_ROWS_AND_DAYS), (850, 300), ("v", 947, 124, 524), (770, 150, 160, 360),
               light_thumb, True),
    ScrollView("diary", opened_page("Tasks"), (500, 300), ("v", 946, 160, 521), (160, 160, 770, 350), light_thumb, True),
    ScrollView("tasks-side-list", clicked(TASKS_ALL_PEOPLE), (870, 300), ("v", 947, 123, 523), (800, 150, 130, 360),
               light_thumb, True),
    ScrollView("report", pages_per_person, (500, 300), REPORT_BAR, REPORT, engine_thumb, True),
    ScrollView("options", opened_page("Options"), (500, 300), ("v", 945, 105, 487), (160, 110, 770, 370),
               light_thumb, True),
    ScrollView("word-list", activity_names, (150, 150), ("v", 321, 25, 308), (10, 30, 300, 270), light_thumb, True),
]


class Lists(DesktopTest):

    def probe(self, program, name, column):
        self.desktop.settle(program.main)
        return selected_rows(self.desktop, self.picture(name, program.main), column)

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

    def test_every_scroll_bar_follows_its_thumb_after_the_wheel(self):
        program = self.start(shared_document("large-template.xml"))
        program.wait_main("large-template.xml")
        for view in SCROLL_VIEWS:
            with self.subTest(view.name):
                window = view.open(self, program)
                self.desktop.settle(window)
                self.follow_thumb(window, view)

    def follow_thumb(self, window, view):
        """Turns the wheel over a view, then drags its bar's thumb; the view and the thumb follow."""
        x, y, _, _ = self.desktop.geometry(window)

        def look(step):
            self.desktop.settle(window)
            return self.picture("thumb-%s-%s" % (view.name, step), window)
        before = look("before")
        self.desktop.move(x + view.wheel[0], y + view.wheel[1])
        self.desktop.run(["xdotool", "click", "--repeat", "3", "--delay", "60", "5"])
        wheeled = look("wheeled")
        if view.wheel_scrolls:
            self.assertNotEqual(self.desktop.region_digest(wheeled, view.view),
                                self.desktop.region_digest(before, view.view), "the wheel scrolls the view")
        thumb = thumb_span(self.desktop, wheeled, view.bar, view.thumb)
        self.assertIsNotNone(thumb, "the view has a scroll bar with a thumb")
        axis, across, start, end = view.bar
        middle = (thumb[0] + thumb[1]) // 2
        # Towards the trough's longer free end, as far as it lets the thumb go.
        after, before_thumb = end - ARROW - 1 - thumb[1], thumb[0] - start - ARROW
        step = min(DRAG, after - 4) if after >= before_thumb else -min(DRAG, before_thumb - 4)
        self.assertGreaterEqual(abs(step), 30, "the trough has room to drag the thumb")
        press, release = ((across, middle), (across, middle + step)) if axis == "v" else \
            ((middle, across), (middle + step, across))
        # The line along the bar between its arrows shows the thumb following the pointer.
        line = (across, start + ARROW, 1, end - start - 2 * ARROW) if axis == "v" else \
            (start + ARROW, across, end - start - 2 * ARROW, 1)
        self.desktop.drag((x + press[0], y + press[1]), (x + release[0], y + release[1]), window, watch=line,
                          follows=True)
        # Off the view, so that no tip of the row under the pointer covers it.
        self.desktop.move(x + 5, y + 5)
        dragged = look("dragged")
        self.assertNotEqual(self.desktop.region_digest(dragged, view.view),
                            self.desktop.region_digest(wheeled, view.view), "the view follows the thumb")
        moved = thumb_span(self.desktop, dragged, view.bar, view.thumb)
        self.assertIsNotNone(moved, "the thumb after the drag")
        self.assertAlmostEqual((moved[0] + moved[1]) // 2, middle + step, delta=12,
                               msg="the thumb stands where it was let go")
        if not view.wheel_scrolls:
            return
        # The wheel over the bar itself turns the view too, back the way the thumb came.
        on_bar = (across, (start + end) // 2) if axis == "v" else ((start + end) // 2, across)
        self.desktop.move(x + on_bar[0], y + on_bar[1])
        self.desktop.run(["xdotool", "click", "--repeat", "3", "--delay", "60", "4" if step > 0 else "5"])
        self.desktop.move(x + 5, y + 5)
        over_bar = look("wheel-over-bar")
        self.assertNotEqual(self.desktop.region_digest(over_bar, view.view),
                            self.desktop.region_digest(dragged, view.view), "the wheel over the bar scrolls the view")


if __name__ == "__main__":
    desktop.main()
