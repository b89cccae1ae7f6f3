"""The mouse keeps working after a drop-down menu: a button that lit up under the mouse and
opened the menu hands the mouse back when the menu closes, however it closes."""

import desktop
from desktop import DesktopTest, box_button, sample
from plan import Plan

# In the main window's coordinates: the reports page's "Choose people" command, and the drop-down
# arrow in the header of the side list it shows; the contacts page's assistants, their third
# card (Paul Santos, who takes part in nothing) and the explorer bar's Delete.
CHOOSE_PEOPLE = (82, 390)
LIST_MENU_ARROW = (820, 115)
ASSISTANTS_TAB = (166, 390)
THIRD_CARD = (297, 241)
DELETE = (60, 150)

# The list's menu, in its own coordinates: "Check the first group".
CHECK_FIRST_GROUP = (60, 52)

ASSISTANT = 3


class MenuMouse(DesktopTest):

    def open_list_menu(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.reports_page()
        program.click(*CHOOSE_PEOPLE)
        self.desktop.settle()
        # The arrow lights up under the mouse before the click opens its menu.
        x, y, _, _ = self.desktop.geometry(program.main)
        self.desktop.move(x + LIST_MENU_ARROW[0] - 4, y + LIST_MENU_ARROW[1])
        program.click(*LIST_MENU_ARROW)
        menu = desktop.wait_until(
            lambda: [w for w in self.desktop.visible_windows(pid=program.process.pid) if w != program.main],
            "the list's menu to open")[-1]
        self.desktop.settle()
        self.picture("list-menu")
        return program, menu

    def delete_an_assistant_with_the_mouse(self, program):
        """Clicks through to deleting Paul Santos and saves; the plan as saved."""
        program.page("Contacts")
        self.desktop.settle(program.main)
        program.click(*ASSISTANTS_TAB)
        self.desktop.settle(program.main)
        program.click(*THIRD_CARD)
        program.click(*DELETE)
        box = self.desktop.wait_window("^Please confirm$")
        box_button(self.desktop, box, 1)  # Yes
        self.desktop.wait_no_window("^Please confirm$")
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return Plan(program.document)

    def test_clicks_reach_the_windows_after_the_list_menu(self):
        def choose(menu):
            self.desktop.click_in(menu, *CHECK_FIRST_GROUP)

        def escape(menu):
            self.desktop.key("Escape")

        for name, close in (("chosen", choose), ("escaped", escape)):
            with self.subTest(name):
                program, menu = self.open_list_menu()
                close(menu)
                desktop.wait_until(lambda: menu not in self.desktop.visible_windows(pid=program.process.pid),
                                   "the menu to close")
                assistants = Plan(sample("sample.xml")).entity_tags(ASSISTANT)
                left = self.delete_an_assistant_with_the_mouse(program).entity_tags(ASSISTANT)
                self.assertEqual(left, [a for a in assistants if a != "Paul Santos"])


if __name__ == "__main__":
    desktop.main()
