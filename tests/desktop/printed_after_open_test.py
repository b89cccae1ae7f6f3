"""A report printed after File > Open names only the plan now open: the report left on the
Reports page is made again for that plan, and the sheets printed from it to a PDF file hold none
of the names of the plan closed."""

import os
import re

import desktop
from desktop import DesktopTest, sample

HERE = os.path.dirname(os.path.abspath(__file__))
# A small dated plan whose names are its own: no class, person or activity of the sample's.
OTHER_PLAN = os.path.join(HERE, "..", "app", "dated_plan_of_its_own.xml")

# The reports page: Pages per person, Choose people and days, and 9b's tick in the list it opens
# (as in the report choices journey).
PAGES_PER_PERSON = (80, 108)
CHOOSE_PEOPLE = (82, 391)
TICK_9B = (806, 326)
BROWSER = (170, 150, 700, 300)  # a part of the browser's area, in the main window
# The print preview's Print button, from its lower right corner.
PRINT_IN_PREVIEW = (-135, -26)


def entity_names(path):
    """The names of the people, groups and rooms of a plan file."""
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("utf-16") if data[:2] in (b"\xff\xfe", b"\xfe\xff") else data.decode("utf-8")
    return set(re.findall(r'<ENTITY [^>]*?TAG="([^"]+)"', text))


def naming(text, names):
    """The names that stand in the text as whole words."""
    return sorted(n for n in names if re.search(r"(?<!\w)%s(?!\w)" % re.escape(n), text))


class PrintedAfterOpen(DesktopTest):

    def shown(self, program, name):
        picture = self.picture(name)
        x, y, _, _ = self.desktop.geometry(program.main)
        return self.desktop.shows_report(picture, (x + BROWSER[0], y + BROWSER[1]) + BROWSER[2:])

    def print_to_pdf(self, program):
        """Ctrl+P, then Print in the preview and in the print dialog: the text of the PDF file."""
        before = set(self.desktop.visible_windows(pid=program.process.pid))
        self.desktop.key("ctrl+p", window=program.main)
        preview = desktop.wait_until(
            lambda: [w for w in self.desktop.visible_windows(pid=program.process.pid) if w not in before],
            "the print preview", timeout=120)[-1]
        self.desktop.settle()
        pdf = os.path.join(program.home, self.desktop.title(preview) + ".pdf")
        self.picture("preview")
        self.desktop.click_in(preview, *PRINT_IN_PREVIEW)
        printing = self.desktop.wait_window("^Print$")
        self.desktop.settle(printing)
        self.desktop.key("Return", window=printing)
        desktop.wait_until(lambda: os.path.exists(pdf) and self.desktop.run(["pdfinfo", pdf], check=False),
                           "the PDF file", timeout=120)
        desktop.wait_until(lambda: preview not in self.desktop.visible_windows(pid=program.process.pid),
                           "the print preview to close")
        return self.desktop.run(["pdftotext", pdf, "-"])

    def test_the_report_left_on_the_page_prints_the_plan_opened_and_nothing_of_the_plan_closed(self):
        closed = entity_names(sample("sample.xml")) - entity_names(OTHER_PLAN)
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        program.reports_page()
        program.click(*CHOOSE_PEOPLE)
        self.desktop.settle(program.main)
        program.click(*TICK_9B)
        program.click(*PAGES_PER_PERSON)
        self.desktop.settle(program.main)
        self.assertIn("9b", naming(program.save_report("before.html"), closed))

        other = program.copy_in(OTHER_PLAN, "other.xml")
        self.desktop.key("ctrl+o", window=program.main)
        self.desktop.wait_dialog("^Open$")
        self.desktop.type(other)
        self.desktop.key("Return")
        self.desktop.wait_no_window("^Open$")
        program.wait_main_title("other.xml")
        desktop.wait_until(lambda: self.shown(program, "after-open"), "the report to show", interval=1)
        self.desktop.settle(program.main)
        self.picture("report-after-open")

        shown = program.save_report("after.html")
        printed = self.print_to_pdf(program)
        for what, text in (("shown", shown), ("printed", printed)):
            with self.subTest(what):
                self.assertEqual(naming(text, closed), [])
                self.assertNotEqual(naming(text, entity_names(OTHER_PLAN)), [], text[:2000])


if __name__ == "__main__":
    desktop.main()
