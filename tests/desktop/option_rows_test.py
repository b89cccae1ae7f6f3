"""The options page's choice rows after Revert: a row whose choice was being made when the
keyboard went elsewhere still shows its choices once another row is clicked."""

import desktop
from desktop import DesktopTest, sample

# On the options page of the main frame at its usual size: the Card tips row's "On" choice, the
# toolbar's Show box (somewhere outside the page for the keyboard to go), the explorer bar's
# Revert, the label of the Reminder to save row, and the choices of the Clock and Card tips rows
# (both On and Off, Off chosen, so they look the same).
CARD_TIPS_ON = (368, 468)
SHOW_BOX = (700, 46)
REVERT = (57, 129)
REMINDER_LABEL = (220, 370)
CLOCK_CHOICES = (358, 428, 100, 30)
CARD_TIPS_CHOICES = (358, 462, 100, 30)


class OptionRows(DesktopTest):

    def test_a_choice_row_left_for_the_toolbar_shows_its_choices_after_revert(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.page("Options")
        self.desktop.settle(program.main)
        program.click(*CARD_TIPS_ON)
        program.click(*SHOW_BOX)
        self.desktop.key("Escape")
        program.click(*REVERT)
        self.desktop.settle(program.main)
        program.click(*REMINDER_LABEL)
        self.desktop.settle(program.main)
        picture = self.picture("after-revert", program.main)
        self.assertEqual(self.desktop.region_digest(picture, CARD_TIPS_CHOICES),
                         self.desktop.region_digest(picture, CLOCK_CHOICES),
                         "the Card tips row shows On and Off, Off chosen, as the Clock row does")


if __name__ == "__main__":
    desktop.main()
