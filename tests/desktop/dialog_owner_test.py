"""A record dialog stays above the main window it blocks: a click on the main window leaves the
dialog in front, where the user goes on filling it in."""

import desktop
from desktop import DesktopTest, sample
from plan import Plan

NEW_ENTRY = (60, 108)  # the first command of the explorer bar on both pages
AWAY = (-80, -130)     # the main window, right of and below the dialog

# The record dialog, in its own coordinates: the value column of its first two rows and OK.
FIRST_VALUE = (300, 27)
SECOND_VALUE = (300, 48)
OK = (-50, -26)

CLASS = 0


class DialogOwner(DesktopTest):

    def stacking(self):
        """The program's windows, bottom first, as the window manager stacks them."""
        out = self.desktop.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"])
        return [int(w, 16) for w in out.split("#", 1)[-1].replace(",", " ").split()]

    def fill_after_a_click_on_the_main_window(self, page, title, values):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page(page)
        self.desktop.settle(program.main)
        program.click(*NEW_ENTRY)
        dialog = self.desktop.wait_window(title)
        self.desktop.settle(dialog)
        program.click(*AWAY)
        self.desktop.settle()
        self.picture(page + "-after-click")
        order = self.stacking()
        self.assertGreater(order.index(dialog), order.index(program.main), "the dialog went behind the main window")
        for point, text in zip((FIRST_VALUE, SECOND_VALUE), values):
            self.desktop.click_in(dialog, *point)
            self.desktop.type(text)
            self.desktop.key("Return")
        self.desktop.click_in(dialog, *OK)
        self.desktop.wait_no_window(title)
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return Plan(program.document)

    def test_class_dialog(self):
        plan = self.fill_after_a_click_on_the_main_window("Contacts", "^Class", ["4c"])
        self.assertIn("4c", plan.entity_tags(CLASS))

    def test_task_dialog(self):
        plan = self.fill_after_a_click_on_the_main_window("Tasks", "^Task", ["Astronomy", "5a"])
        levels = [a.get("LEVEL") for a in plan.root.iter("ACTIVITY") if a.get("TAG") == "Astronomy"]
        self.assertEqual(levels, ["5a"])


if __name__ == "__main__":
    desktop.main()
