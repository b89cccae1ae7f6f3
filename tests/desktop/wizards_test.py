"""The new-plan wizard walked through with its buttons."""

import os

import desktop
from desktop import DesktopTest, box_text, sample
from plan import Plan

# The wizards' buttons, in their own coordinates, and the new-plan wizard's page controls.
BACK, NEXT, FINISH = (255, -22), (331, -22), (417, -22)
FROM_TEMPLATE = (369, 149)
TEMPLATE_PATH = (336, 277)
SECOND_MONDAY = (272, 149)  # the calendar's second row is a whole week of the month shown


class NewPlanWizard(DesktopTest):

    def test_plan_from_a_week_template(self):
        program = self.start()
        wizard = self.desktop.wait_window("^New Plan$")
        self.desktop.settle(wizard)
        # The choice leads on to the page that picks the template.
        self.desktop.click_in(wizard, *FROM_TEMPLATE)
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *TEMPLATE_PATH)
        self.desktop.type(sample("sample.xml"))
        self.desktop.click_in(wizard, *NEXT)
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *BACK)
        self.desktop.settle(wizard)
        self.picture("back", wizard)
        self.desktop.click_in(wizard, *NEXT)
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *SECOND_MONDAY)
        self.picture("date", wizard)
        self.desktop.click_in(wizard, *FINISH)
        self.desktop.wait_no_window("^New Plan$")
        program.wait_main()
        self.picture("finished")

        # The new plan is untitled: Ctrl+S asks for its name.
        target = os.path.join(program.work, "new.xml")
        self.desktop.key("ctrl+s", window=program.main)
        self.desktop.wait_dialog("^Save As$")
        self.desktop.type(target)
        self.desktop.key("Return")
        desktop.wait_written(target)
        plan = Plan(target)
        template = Plan(sample("sample.xml"))
        self.assertNotEqual(plan.root.find("GENERAL").get("DATE"), template.root.find("GENERAL").get("DATE"))
        self.assertEqual(len(plan.entries()), len(template.entries()))
        self.assertEqual(plan.entities(), template.entities())

    def test_a_start_date_typed_into_the_calendar(self):
        """The start date's calendar reads a date typed into it as a date field does: a date that
        does not exist is refused saying why, and a whole date is the plan's start."""
        program = self.start()
        wizard = self.desktop.wait_window("^New Plan$")
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *FROM_TEMPLATE)
        self.desktop.settle(wizard)
        self.desktop.click_in(wizard, *TEMPLATE_PATH)
        self.desktop.type(sample("sample.xml"))
        self.desktop.click_in(wizard, *NEXT)
        self.desktop.settle(wizard)
        # A day clicked first: the typing is the calendar's, and the date typed replaces it.
        self.desktop.click_in(wizard, *SECOND_MONDAY)
        self.desktop.type("31/11/2026")
        self.desktop.key("Return")
        box = self.desktop.wait_window("^Date not taken$")
        self.desktop.settle(box)
        self.assertIn('The date "31/11/2026" was not taken: November 2026 has 30 days.', box_text(self.desktop, box))
        self.desktop.key("Return", window=box)
        self.desktop.wait_no_window("^Date not taken$")
        self.assertTrue(self.desktop.visible_windows("^New Plan$"), "Return answered the box, not the wizard")
        self.desktop.type("04/01/2027")
        self.desktop.key("Return")
        self.desktop.settle(wizard)
        self.picture("typed-start", wizard)
        self.desktop.click_in(wizard, *FINISH)
        self.desktop.wait_no_window("^New Plan$")
        program.wait_main()
        target = os.path.join(program.work, "typed.xml")
        self.desktop.key("ctrl+s", window=program.main)
        self.desktop.wait_dialog("^Save As$")
        self.desktop.type(target)
        self.desktop.key("Return")
        desktop.wait_written(target)
        self.assertEqual(Plan(target).root.find("GENERAL").get("DATE"), "04/01/2027")


if __name__ == "__main__":
    desktop.main()
