"""The placement wizard on a real school from nothing: the plan of a large English school with every
lesson taken out, so that the run makes each activity's lessons and places them. The run page fills
its bar as lessons are placed and the wizard moves on to its result by itself, which names any
activity with a lesson left without a time (pictures for people to look at); the saved plan has no
one booked twice (classes share their hours only within one group of linked activities), every
group's linked activities start together, and no activity holds more than its time."""

import collections
import os
import re
import shutil
import tempfile
import time

import desktop
from desktop import DesktopTest
from plan import Plan

PLACE_LESSONS = (74, 516)  # the options page's side panel, under Tools

NEXT, FINISH = (331, -22), (417, -22)
WHAT_TO_PLACE = (370, 22)
START = (523, 285)
WIZARD = "^Automatic Placement$"
# A run that takes longer than this has lost its way: 15 s on a quiet machine, over 300 s on two
# cores shared with a build and other journeys.
RUN_AT_MOST = 900
# The school asks for 1,227 lessons of an hour, and the run places every one of them.
PLACED_AT_LEAST = 1227


def school_plan():
    """The school's plan beside the source tree (or its parent folder for a worktree)."""
    return next(p for p in (os.path.join(desktop.SOURCE_DIR, *up, "shared", "fixtures", "xhstt",
                                         "EnglandStPaul-plan.xml") for up in (("..",), ("..", "..")))
                if os.path.exists(p))


def without_lessons(path, target):
    """Writes the plan with no timetable entry: its activities keep their time, which the run places."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-16")
    text = re.sub(r"<ENTRY [^>]*/>\s*", "", text)
    text = re.sub(r"<ENTRY [^>]*>.*?</ENTRY>\s*", "", text, flags=re.S)
    with open(target, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))


def hours(text):
    h, m = text.split(":")
    return int(h) + int(m) / 60.0


def wizard_point(desk, window, point):
    x, y, w, h = desk.geometry(window)
    return x + (point[0] if point[0] >= 0 else w + point[0]), y + (point[1] if point[1] >= 0 else h + point[1])


def enabled_button(desk, point):
    """Whether the button's caption at a screen point is drawn dark (enabled) rather than grey."""
    x, y = point
    out = desk.run(["import", "-window", "root", "-crop", "40x10+%d+%d" % (x - 20, y - 5), "+repage",
                    "-colorspace", "gray", "-format", "%[fx:minima]", "info:"])
    return float(out.strip()) < 0.25


class SchoolPlacement(DesktopTest):

    def click(self, wizard, point):
        self.desktop.click_in(wizard, *point)
        self.desktop.settle(wizard)

    def test_every_lesson_of_a_school_from_nothing(self):
        folder = tempfile.mkdtemp(prefix="vorn-school-")
        self.addCleanup(shutil.rmtree, folder, True)
        empty = os.path.join(folder, "school.xml")
        without_lessons(school_plan(), empty)
        program = self.start(empty)
        program.wait_main("school.xml")
        program.page("Options")
        self.desktop.settle(program.main)
        program.click(*PLACE_LESSONS)
        wizard = self.desktop.wait_window(WIZARD)
        self.desktop.settle(wizard)
        self.click(wizard, NEXT)
        self.click(wizard, NEXT)
        self.desktop.click_in(wizard, *WHAT_TO_PLACE)
        self.desktop.key("Down", "Down", "Down", "Return")  # every activity's missing entries
        self.desktop.settle(wizard)
        self.click(wizard, NEXT)
        self.desktop.click_in(wizard, *START)
        began = time.monotonic()
        finish = wizard_point(self.desktop, wizard, FINISH)
        shown = False
        while not enabled_button(self.desktop, finish):
            self.assertLess(time.monotonic() - began, RUN_AT_MOST, "the run to end by itself")
            if not shown and time.monotonic() - began > 5:
                self.picture("running", wizard)  # the bar stands at the lessons placed so far
                shown = True
            time.sleep(1.0)
        self.desktop.settle(wizard)
        self.picture("result", wizard)
        self.desktop.click_in(wizard, *FINISH)
        self.desktop.wait_no_window(WIZARD)

        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        after = Plan(program.document)
        activities = {a.get("ID"): a for a in after.root.iter("ACTIVITY")}
        group = {i: a.get("GROUP") for i, a in activities.items()}
        members = {i: [e.text for e in a.iter("ENROLEMENT")] for i, a in activities.items()}
        held = collections.Counter()
        starts = collections.defaultdict(set)
        busy = collections.defaultdict(list)
        for activity, day, start, duration in after.entries():
            held[activity] += hours(duration)
            starts[activity].add((day, start))
            first = int(hours(start))
            for hour in range(first, first + int(hours(duration))):
                for member in members[activity]:
                    busy[(member, day, hour)].append(activity)
        self.assertGreaterEqual(sum(held.values()), PLACED_AT_LEAST, "lessons placed")
        for activity, total in held.items():
            self.assertLessEqual(total, hours(activities[activity].get("DURATION")), activities[activity].get("TAG"))
        clashes = [key for key, there in busy.items()
                   if len(there) > 1 and (len({group[a] for a in there}) > 1 or group[there[0]] == "0")]
        self.assertEqual(clashes, [], "double bookings")
        linked = collections.defaultdict(list)
        for activity, g in group.items():
            if g != "0":
                linked[g].append(activity)
        for g, together in linked.items():
            most = max(len(starts[a]) for a in together)
            full = [a for a in together if len(starts[a]) == most]
            for a in together:
                self.assertTrue(starts[a] <= starts[full[0]], "group %s starts together" % g)
            for a in full:
                self.assertEqual(starts[a], starts[full[0]], "group %s starts together" % g)


if __name__ == "__main__":
    desktop.main()
