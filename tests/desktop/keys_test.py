"""The keyboard and the wheel as a user meets them: moving between open menus, scrolling the
explorer bar, and the focus mark that Tab moves through a dialog. Each is judged by what the
screen shows."""

import hashlib

import desktop
from desktop import DesktopTest, sample

# The size the program opens with; the explorer bar's lowest groups do not fit in it.
WINDOW = (1200, 750)

# In the main window's coordinates: the menu bar's File, the contacts page's "New entry", the
# explorer bar (a point inside it and its whole area) and the cards of the contacts page.
FILE_MENU = (26, 10)
NEW_ENTRY = (60, 108)
IN_EXPLORER_BAR = (65, 400)
EXPLORER_BAR = (0, 62, 150, 665)
CARDS = (200, 100, 950, 380)

# In the Class dialog's coordinates: its Cancel and OK buttons, each with room for its focus frame.
CANCEL_BUTTON = (210, 448, 116, 44)
OK_BUTTON = (333, 448, 114, 44)


class Keys(DesktopTest):

    def open(self, page=None):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        self.desktop.resize(program.main, *WINDOW)
        if page:
            program.page(page)
        self.desktop.settle(program.main)
        return program

    def crop(self, window, name, box):
        """A digest of the pixels of a region of a window (its picture is kept), to compare."""
        path = self.picture(name, window)
        return hashlib.sha1(self.desktop.region(path, box)).hexdigest()

    def open_menu_x(self, program):
        """The left edge of the menu that is open now, once it has settled."""
        menu = program.wait_menu()
        self.desktop.settle(menu)
        return self.desktop.geometry(menu)[0]

    def test_left_and_right_move_between_the_menus_however_one_was_opened(self):
        def by_click(program):
            program.click(*FILE_MENU)

        def by_f10(program):
            self.desktop.key("F10", window=program.main)

        for name, open_first in (("click", by_click), ("F10", by_f10)):
            with self.subTest(name):
                program = self.open()
                cards = self.crop(program.main, "cards-before-" + name, CARDS)
                open_first(program)
                file_x = self.open_menu_x(program)
                self.desktop.key("Right")
                desktop.wait_until(lambda: self.open_menu_x(program) > file_x, "the next menu to open")
                self.desktop.key("Left")
                desktop.wait_until(lambda: self.open_menu_x(program) == file_x, "File to open again")
                self.desktop.key("Escape", "Escape")
                self.desktop.settle(program.main)
                # The keys went to the menus only: the current card stayed where it was.
                self.assertEqual(self.crop(program.main, "cards-after-" + name, CARDS), cards)

    def test_the_wheel_scrolls_the_explorer_bar_to_its_lowest_groups(self):
        program = self.open("Timetable")
        top = self.crop(program.main, "bar-top", EXPLORER_BAR)
        x, y, _, _ = self.desktop.geometry(program.main)
        self.desktop.move(x + IN_EXPLORER_BAR[0], y + IN_EXPLORER_BAR[1])
        self.desktop.run(["xdotool", "click", "--repeat", "10", "--delay", "60", "5"])
        self.desktop.settle(program.main)
        self.assertNotEqual(self.crop(program.main, "bar-scrolled", EXPLORER_BAR), top)
        self.desktop.run(["xdotool", "click", "--repeat", "10", "--delay", "60", "4"])
        self.desktop.settle(program.main)
        self.assertEqual(self.crop(program.main, "bar-back", EXPLORER_BAR), top)

    def test_tab_marks_the_focused_dialog_button(self):
        # Two Tabs reach OK and one more Cancel; only the button with the focus is framed.
        program = self.open("Contacts")
        program.click(*NEW_ENTRY)
        dialog = self.desktop.wait_window("^Class")
        self.desktop.settle(dialog)

        def buttons(name):
            return self.crop(dialog, name + "-cancel", CANCEL_BUTTON), self.crop(dialog, name + "-ok", OK_BUTTON)
        cancel, ok = buttons("unfocused")
        for tabs, name, focused in ((2, "ok-focused", "OK"), (1, "cancel-focused", "Cancel")):
            self.desktop.key(*["Tab"] * tabs)
            self.desktop.settle(dialog)
            now_cancel, now_ok = buttons(name)
            with self.subTest(focused=focused):
                self.assertEqual((now_cancel != cancel, now_ok != ok), (focused == "Cancel", focused == "OK"))
        self.desktop.key("Escape")
        self.desktop.wait_no_window("^Class")


if __name__ == "__main__":
    desktop.main()
