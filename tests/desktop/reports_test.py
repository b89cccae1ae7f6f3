"""A report on the reports page: the browser shows it, and it scrolls as the other pages do."""

import os
import time

import desktop
from desktop import DesktopTest, sample

# The reports page's side panel. Pages per person shows the current person (5a) while nobody is
# chosen on the board, a page longer than the browser's area; activity weights lists every
# activity of the plan.
PAGES_PER_PERSON = (80, 108)
PAGES_PER_DAY = (78, 129)
ACTIVITY_WEIGHTS = (78, 234)
# "Choose people" in the side panel's View group; the menu button of the list it shows beside the
# report, and that menu's "Check the first group" (every class of the large template).
CHOOSE_PEOPLE = (78, 391)
CHOICE_MENU = (823, 115)
CHECK_FIRST_GROUP = (900, 167)
BROWSER = (160, 140, 790, 600)  # a part of the browser's area, in the main window
COPY_CAPTION = (40, 540, 60, 16)  # "Copy" in the explorer bar's Output group


class ReportPage(DesktopTest):

    def open_report(self, program, report=ACTIVITY_WEIGHTS):
        """The reports page with a report (by default the activity weights) shown in its browser."""
        program.wait_main("sample.xml")
        main = program.main
        program.reports_page()
        program.click(*report)

        def drawn():
            picture = self.picture("report")
            x, y, _, _ = self.desktop.geometry(program.main)
            return self.desktop.shows_report(picture, (x + BROWSER[0], y + BROWSER[1]) + BROWSER[2:])
        desktop.wait_until(drawn, "the report to show in the browser", interval=1)
        # The browser joined the main window without Qt making the window afresh (under a new
        # id, a second after the page showed).
        self.assertEqual(self.desktop.visible_windows(name="sample.xml"), [main])

    def engine_processes(self, program):
        """The browser engine's running processes of the program's session (an ended one that
        waits to be reaped is not counted)."""
        out = self.desktop.run(["ps", "-e", "-o", "sid=,stat=,comm="], check=False)
        return [line for line in out.splitlines()
                if line.split()[0] == str(program.process.pid) and not line.split()[1].startswith("Z")
                and "QtWebEngine" in line]

    def test_a_report_shows_in_the_browser(self):
        self.open_report(self.start(sample("sample.xml")))

    def test_the_first_visit_says_that_the_report_comes_while_the_engine_starts(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        # A planner who never opens Reports pays nothing for the browser engine.
        self.assertEqual(self.engine_processes(program), [])
        x, y, _, _ = self.desktop.geometry(program.main)
        # The engine takes a moment to start and show its first page (a tenth of a second on a
        # quiet machine, seconds on a busy one): meanwhile its place says what comes, in grey text
        # on the page's white. Every look of the window from the click on is kept, so that the
        # note is seen however briefly it shows.
        tab = (x + program.TABS["Reports"], y + program.TAB_Y)
        frames = self.desktop.frames_during(
            ["xdotool"] + self.desktop.move_to(*tab) + ["click", "1"], program.main, 8)
        self.assertTrue(frames, "the window could not be read")
        # The looks of the reports page: above the browser's place, the window as it ends.
        data, line = frames[-1]
        page = [frame for frame in frames if frame[0][:BROWSER[1] * line] == data[:BROWSER[1] * line]]
        self.assertIn(2, [desktop.WindowReader.colours_in(frame, BROWSER) for frame in page],
                      "the browser's place was never anything but empty")
        desktop.wait_until(lambda: self.engine_processes(program), "the engine's processes")
        program.reports_page()

    def test_the_report_scrolls_with_the_wheel_and_page_down(self):
        program = self.start(sample("sample.xml"))
        self.open_report(program, PAGES_PER_PERSON)
        x, y, _, _ = self.desktop.geometry(program.main)
        shown = (x + BROWSER[0], y + BROWSER[1]) + BROWSER[2:]
        middle = (BROWSER[0] + BROWSER[2] // 2, BROWSER[1] + BROWSER[3] // 2)

        def looks():
            self.desktop.settle()
            return self.desktop.region_digest(self.picture("report-scroll"), shown)
        # The engine's page process scrolls and draws in its own time, after the program has read
        # the input: each step waits for the report to look other than before it.
        top = looks()
        # The wheel turned over the report, the pointer resting there without a click.
        program.click(*middle, button=5, repeat=3)
        desktop.wait_until(lambda: looks() != top, "the wheel to scroll the report")
        # Page Down after a click into the report.
        program.click(*middle)
        clicked = looks()
        self.desktop.key("Page_Down")
        desktop.wait_until(lambda: looks() != clicked, "Page Down to scroll the report")

    def test_copy_is_greyed_until_a_report_is_on_show_and_then_copies_it(self):
        program = self.start(sample("sample.xml"))
        program.wait_main("sample.xml")
        self.desktop.set_clipboard(b"before")
        program.reports_page()
        x, y, _, _ = self.desktop.geometry(program.main)
        caption = (x + COPY_CAPTION[0], y + COPY_CAPTION[1]) + COPY_CAPTION[2:]
        greyed = self.desktop.region_digest(self.picture("no-report"), caption)
        # The report is asked for; Copy turns on as soon as its text is built (a Ctrl+C while the
        # browser still loads it waits for it), and Ctrl+C copies the report.
        program.click(*PAGES_PER_PERSON)
        desktop.wait_until(lambda: self.desktop.region_digest(self.picture("report-asked"), caption) != greyed,
                           "Copy to turn on")
        self.desktop.key("ctrl+c", window=program.main)

        def copied():
            text = self.desktop.run(["xclip", "-o", "-selection", "clipboard"], check=False)
            return text if text != "before" else None
        self.assertIn("Plan - 5a", desktop.wait_until(copied, "the report on the clipboard"))

    def print_preview_and_close(self, program, picture, timeout):
        """Print shows the laid-out pages in the print preview; Escape closes it."""
        self.desktop.key("ctrl+p", window=program.main)
        preview = desktop.wait_until(
            lambda: [w for w in self.desktop.visible_windows(pid=program.process.pid) if w != program.main],
            "the print preview", timeout=timeout)[-1]
        self.desktop.settle()
        self.picture(picture)
        self.desktop.key("Escape", window=preview)
        desktop.wait_until(lambda: preview not in self.desktop.visible_windows(pid=program.process.pid),
                           "the print preview to close")

    def engine_process_ticks(self, program):
        """The state and processor time (clock ticks) of each engine process of the program."""
        ticks = {}
        out = self.desktop.run(["ps", "-e", "-o", "sid=,pid=,comm="], check=False)
        for line in out.splitlines():
            sid, pid, comm = line.split(None, 2)
            if sid != str(program.process.pid) or "QtWebEngine" not in comm:
                continue
            try:
                with open("/proc/%s/stat" % pid) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if fields[0] != "Z":
                ticks[int(pid)] = (fields[0], int(fields[11]) + int(fields[12]))
        return ticks

    def test_escape_while_the_pages_are_laid_out_stops_that_work(self):
        """Escape while a long report's pages are laid out for print: no preview comes, the process
        that laid them out stops there and ends, the report shows again, and the next print comes."""
        program = self.start(desktop.shared_document("large-template.xml"))
        program.wait_main("large-template.xml")
        main = program.main
        program.reports_page()
        x, y, _, _ = self.desktop.geometry(main)
        browser = (x + BROWSER[0], y + BROWSER[1]) + (BROWSER[2] - 200, BROWSER[3])
        program.click(*PAGES_PER_DAY)
        desktop.wait_until(lambda: self.desktop.shows_report(self.picture("report"), browser),
                           "the report to show in the browser", interval=1)
        one_class = self.desktop.region_digest(self.picture("one-class"), browser)
        # Every class ticked, the report asked for again: a page per day of every class.
        program.click(*CHOOSE_PEOPLE)
        self.desktop.settle()
        program.click(*CHOICE_MENU)
        self.desktop.settle()
        program.click(*CHECK_FIRST_GROUP)
        self.desktop.settle()
        program.click(*PAGES_PER_DAY)

        def every_class():
            picture = self.picture("every-class")
            return (self.desktop.shows_report(picture, browser)
                    and self.desktop.region_digest(picture, browser) != one_class)
        desktop.wait_until(every_class, "the report of every class", timeout=300, interval=1)

        def quiet():
            before = self.engine_process_ticks(program)
            time.sleep(1)
            now = self.engine_process_ticks(program)
            return now if all(now.get(pid, ("", t))[1] - t < 10 for pid, (_, t) in before.items()) else None
        before = desktop.wait_until(quiet, "the engine to be done with the report", timeout=300)
        self.desktop.key("ctrl+p", window=main)

        def laying_out():
            now = self.engine_process_ticks(program)
            return next((pid for pid, (_, t) in now.items() if pid in before and t - before[pid][1] >= 20), None)
        layer = desktop.wait_until(laying_out, "an engine process to lay the pages out", interval=0.05)
        self.desktop.key("Escape", window=main)
        desktop.wait_until(lambda: self.engine_process_ticks(program).get(layer, ("Z",))[0] in ("T", "Z"),
                           "the process that laid the pages out to stop", timeout=10)
        desktop.wait_until(lambda: self.desktop.shows_report(self.picture("report-again"), browser),
                           "the report to show again", interval=1)
        desktop.wait_until(lambda: layer not in self.engine_process_ticks(program),
                           "the process that laid the pages out to end")
        self.assertEqual([w for w in self.desktop.visible_windows(pid=program.process.pid) if w != main], [],
                         "a preview of the cancelled print came")

        self.print_preview_and_close(program, "print-preview-after-escape", timeout=600)
        program.close_frame()
        self.assertEqual(program.wait_exit(), 0, program.output()[-2000:])
        desktop.wait_until(lambda: not self.engine_processes(program), "the engine's processes to end")

    def test_the_program_ends_cleanly_after_a_report_was_printed(self):
        program = self.start(sample("sample.xml"))
        self.open_report(program)
        self.print_preview_and_close(program, "print-preview", timeout=120)
        self.assertTrue(self.engine_processes(program))
        program.close_frame()
        self.assertEqual(program.wait_exit(), 0, program.output()[-2000:])
        # The engine's processes end with the program.
        desktop.wait_until(lambda: not self.engine_processes(program), "the engine's processes to end")
        # What the program keeps at exit is written: the settings with the plan in the recent list.
        settings = os.path.join(program.config, "VornScheduler", "settings.ini")
        self.assertTrue(os.path.exists(settings))
        with open(settings, "rb") as f:
            self.assertIn(b"sample.xml", f.read())


if __name__ == "__main__":
    desktop.main()
