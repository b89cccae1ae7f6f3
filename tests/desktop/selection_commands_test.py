"""The contacts page's tools act on every card shown selected, ask first naming them, and say
afterwards what they did; with nothing to act on they say so and change nothing."""

import re

import desktop
from desktop import DesktopTest, box_button, box_text, wait_until
from plan import Plan

SMALL_DATED = desktop.shared_document("small-dated.xml")
SMALL_TEMPLATE = desktop.shared_document("small-template.xml")

# In the main window's coordinates: the class cards of the small plan (in their column, by name),
# the vertical tabs, and the explorer bar's Tools.
CARDS = {"5a": (297, 120), "5b": (297, 173), "6a": (297, 226), "6b": (297, 279), "7a": (297, 332), "9b": (297, 597)}
CHIME_SETS_TAB = (165, 665)
# The close box of the message panel, which the plan's problems open below the page.
CLOSE_MESSAGES = (7, 554)
FIRST_CHIME_CARD = (297, 120)
TOOLS = {"Take out of activities": (80, 338), "Remove timetable entries": (80, 359),
         "Remove replacements": (80, 380), "Reset colours": (80, 443), "Reset bell times": (80, 464)}

YES = OK = 1  # Yes of Yes/No and Ok of Ok/Cancel, counted from the right of a message box
NO = 0
# On the timetable page, class 5a's week: Monday's first lesson (Drama) and fifth (French), and
# the lessons with a stand-in: Thursday's fourth (Music) and Friday's first (Chemistry).
TIMETABLE_LESSONS = {"Drama": (280, 144), "French": (280, 288), "Music": (725, 252), "Chemistry": (870, 150)}
# On the tasks page, class 5a's task rows by their caption lines, and the side bar's "Remove
# timetable entries".
TASK_ROWS = {"Biology": (230, 370), "Chemistry": (230, 442)}
TASKS_REMOVE_ENTRIES = (80, 349)
# Chemistry 5a's member lines (the class and its teacher), and the side bar's "Delete".
CHEMISTRY_MEMBERS = [(183, 460), (210, 478)]
TASKS_DELETE = (56, 150)
# On the small template's magnet board, class 5a's first two magnets of Monday, and the side
# bar's "Delete".
MAGNETS = {"German": (265, 167), "Mathematics": (325, 167)}
BOARD_DELETE = (56, 150)


def class_entries(plan, name):
    """How many timetable entries the plan has of activities that the class takes part in."""
    activities = {a.get("ID") for a in plan.root.iter("ACTIVITY")
                  if any(e.get("ID") == name for e in a.iter("ENROLEMENT"))}
    return sum(1 for e in plan.root.iter("ENTRY") if e.get("ACTIVITY") in activities)


def class_activities(plan, name):
    return sum(1 for a in plan.root.iter("ACTIVITY") if any(e.get("ID") == name for e in a.iter("ENROLEMENT")))


def class_colour(plan, name):
    entity = next(e for e in plan.root.iter("ENTITY") if e.get("TAG") == name)
    return entity.get("BACKGROUND"), entity.get("FOREGROUND")


class SelectionCommands(DesktopTest):

    def open_plan(self):
        """The small plan on the contacts page, with the message panel closed."""
        program = self.start(SMALL_DATED)
        program.wait_main("small-dated.xml")
        program.click(*CLOSE_MESSAGES)
        self.desktop.settle(program.main)
        return program

    def select(self, program, names):
        """Clicks the first card and Ctrl+clicks the others, as a planner selects several."""
        x, y, _, _ = self.desktop.geometry(program.main)
        first, *more = names
        program.click(*CARDS[first])
        for name in more:
            cx, cy = CARDS[name]
            self.desktop.run(["xdotool"] + self.desktop.move_to(x + cx, y + cy) + [
                              "keydown", "ctrl", "click", "1", "keyup", "ctrl"])
        self.desktop.settle(program.main)

    def answer(self, title, button):
        """The text of the box of that title, then closed with the button."""
        box = self.desktop.wait_window(title)
        self.desktop.settle(box)
        text = box_text(self.desktop, box)
        box_button(self.desktop, box, button)
        wait_until(lambda: box not in self.desktop.visible_windows(), "the box to close")
        return text

    def save(self, program):
        stamp = desktop.file_stamp(program.document)
        self.desktop.key("ctrl+s", window=program.main)
        desktop.wait_written(program.document, stamp)
        return Plan(program.document)

    def test_each_tool_acts_on_every_selected_card_and_names_them(self):
        before = Plan(SMALL_DATED)
        # Command, cards selected (the last clicked last), the answer that lets it go ahead, what
        # the question and the message name, and what is left of a class in the saved plan.
        cases = [
            ("Remove timetable entries", ["5a", "5b", "6a"], YES, "5a, 5b and 6a", class_entries),
            ("Remove timetable entries", ["7a"], YES, "7a", class_entries),
            ("Take out of activities", ["6b", "7a"], OK, "6b and 7a", class_activities),
            ("Reset colours", ["5a", "9b"], YES, "5a and 9b",
             lambda plan, name: class_colour(plan, name)[0] not in (None, "#FFFFFF")),
        ]
        for command, names, go, named, left in cases:
            with self.subTest(command=command, cards=names):
                program = self.open_plan()
                self.select(program, names)
                self.picture("selected-" + "-".join(names))
                untouched = [n for n in CARDS if n not in names]
                program.click(*TOOLS[command])
                question = self.answer("^Please confirm$", go)
                self.assertIn(named, question)
                said = self.answer("^Vorn Scheduler$", 0)
                self.assertIn(named, said)
                plan = self.save(program)
                for name in names:
                    self.assertFalse(left(plan, name), "%s was not acted on" % name)
                for name in untouched:
                    self.assertEqual(left(plan, name), left(before, name), "%s was acted on" % name)

    def test_resetting_bell_times_shows_the_set_selected_and_asks_first(self):
        program = self.open_plan()
        program.click(*CHIME_SETS_TAB)
        self.desktop.settle(program.main)
        program.click(*FIRST_CHIME_CARD)
        self.desktop.settle(program.main)
        # The card the command acts on is shown so, in the colours of the card acted on (a
        # yellow or green), not the grey of a set on its own.
        picture = self.picture("chime-card-clicked", program.main)
        out = self.desktop.run(["convert", picture, "-crop", "1x1+%d+%d" % (FIRST_CHIME_CARD[0] + 30, FIRST_CHIME_CARD[1] + 4),
                                "-depth", "8", "txt:-"])
        red, green, blue = map(int, re.search(r"\((\d+),(\d+),(\d+)", out).groups())
        self.assertLess(blue, min(red, green) - 20, "the card looks unselected: %s" % out.strip())
        program.click(*TOOLS["Reset bell times"])
        question = self.answer("^Please confirm$", 0)  # No
        self.assertIn("Replace the bell times of", question)
        # No keeps the bell times: the plan saves as it was read.
        plan = self.save(program)
        self.assertEqual([(i.get("START"), i.get("BREAK")) for i in plan.root.iter("INTERVAL")],
                         [(i.get("START"), i.get("BREAK")) for i in Plan(SMALL_DATED).root.iter("INTERVAL")])

    def test_lessons_taken_off_the_timetable_after_a_question_naming_them(self):
        before = Plan(SMALL_DATED).named_entries()
        # The answer, and the lessons the saved plan has of the two selected then.
        for answer, left in ((NO, 1), (YES, 0)):
            with self.subTest(answer="Yes" if answer == YES else "No"):
                program = self.open_plan()
                program.page("Timetable")
                self.desktop.settle(program.main)
                x, y, _, _ = self.desktop.geometry(program.main)
                program.click(*TIMETABLE_LESSONS["Drama"])
                fx, fy = TIMETABLE_LESSONS["French"]
                self.desktop.run(["xdotool"] + self.desktop.move_to(x + fx, y + fy) + [
                                  "keydown", "ctrl", "click", "1", "keyup", "ctrl"])
                self.desktop.settle(program.main)
                self.desktop.key("Delete")
                question = self.answer("^Please confirm$", answer)
                self.assertIn("Take 2 lessons of Drama 5a and French 5a off the timetable?", question)
                plan = self.save(program)
                gone = [e for e in before if e not in plan.named_entries()]
                self.assertEqual(len(before) - len(plan.named_entries()), 2 * (1 - left))
                self.assertEqual(sorted(name for (name, _), *_ in gone), [] if left else ["Drama", "French"])

    def test_what_goes_along_with_lessons_and_tasks_is_named(self):
        # Lessons taken off the timetable name the stand-in records that go with them; the tasks
        # page's Delete of every member of Chemistry 5a names the task it deletes, its lessons
        # and their stand-in record.
        before = Plan(SMALL_DATED)
        program = self.open_plan()
        program.page("Timetable")
        self.desktop.settle(program.main)
        self.select_with_ctrl(program, [TIMETABLE_LESSONS["Music"], TIMETABLE_LESSONS["Chemistry"]])
        self.desktop.key("Delete")
        question = self.answer("^Please confirm$", YES)
        self.assertIn("off the timetable? Deleted with them: stand-in records (2).", question)
        plan = self.save(program)
        self.assertEqual(before.count("REPLACE") - plan.count("REPLACE"), 2)

        program = self.open_plan()
        program.page("Tasks")
        self.desktop.settle(program.main)
        self.select_with_ctrl(program, CHEMISTRY_MEMBERS)
        self.picture("members-selected")
        program.click(*TASKS_DELETE)
        question = self.answer("^Please confirm$", YES)
        self.assertIn("Delete the selected entries? Deleted with them: tasks without members (1), their lessons (2), "
                      "stand-in records (1).", question)
        plan = self.save(program)
        self.assertEqual(class_activities(before, "5a") - class_activities(plan, "5a"), 1)
        self.assertEqual(before.count("REPLACE") - plan.count("REPLACE"), 1)

    def select_with_ctrl(self, program, points):
        """Clicks the first point and Ctrl+clicks the others, in the main window's coordinates."""
        x, y, _, _ = self.desktop.geometry(program.main)
        first, *more = points
        program.click(*first)
        for px, py in more:
            self.desktop.run(["xdotool"] + self.desktop.move_to(x + px, y + py) + [
                              "keydown", "ctrl", "click", "1", "keyup", "ctrl"])
        self.desktop.settle(program.main)

    def test_task_entries_removed_after_a_question_naming_the_tasks(self):
        before = Plan(SMALL_DATED).named_entries()
        tasks = [("Biology", "5a"), ("Chemistry", "5a")]
        # The question has Yes, No and Cancel: counted from the right, Yes is the third button.
        for answer, button in (("No", NO + 1), ("Yes", YES + 1)):
            with self.subTest(answer=answer):
                program = self.open_plan()
                program.page("Tasks")
                self.desktop.settle(program.main)
                self.select_with_ctrl(program, [TASK_ROWS[name] for name, _ in tasks])
                self.picture("tasks-selected")
                program.click(*TASKS_REMOVE_ENTRIES)
                question = self.answer("^Remove timetable entries$", button)
                count = sum(1 for e in before if e[0] in tasks)
                self.assertIn("Remove the %d timetable entries of Biology 5a and Chemistry 5a?" % count, question)
                plan = self.save(program)
                left = [e for e in plan.named_entries() if e[0] in tasks]
                self.assertEqual(len(left), count if answer == "No" else 0)
                self.assertEqual(len(plan.named_entries()), len(before) - (0 if answer == "No" else count))

    def test_magnets_deleted_after_a_question_naming_their_lessons(self):
        # Magnets are deleted on a week template; a dated plan's board keeps its lessons.
        before = Plan(SMALL_TEMPLATE).named_entries()
        for answer in (NO, YES):
            with self.subTest(answer="Yes" if answer == YES else "No"):
                program = self.start(SMALL_TEMPLATE)
                program.wait_main("small-template.xml")
                program.page("Magnet board")
                self.desktop.settle(program.main)
                self.select_with_ctrl(program, [MAGNETS["German"], MAGNETS["Mathematics"]])
                self.picture("magnets-selected")
                program.click(*BOARD_DELETE)
                question = self.answer("^Please confirm$", answer)
                self.assertIn("Take 2 lessons of German 5a and Mathematics 5a off the timetable?", question)
                plan = self.save(program)
                gone = [e for e in before if e not in plan.named_entries()]
                self.assertEqual(sorted(name for (name, _), *_ in gone), [] if answer == NO else ["German", "Mathematics"])

if __name__ == "__main__":
    desktop.main()
