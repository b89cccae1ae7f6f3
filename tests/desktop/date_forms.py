"""The one table of the forms a planner types or a file brings as a date, which every journey
through a date field, its calendar or an imported date column reads.

Each row is the keys typed (a Backspace as "\\b"), the date they give as the saved file writes
it, and the reason a refusal gives (the field keeping what it had). KEPT: nothing is typed, the
field keeps what it had, and Return in its calendar takes the day it opens on, the field's date
or today."""

import datetime

KEPT = "kept"
# The row of a part alone: typed into a year it is not a whole date; into a day it is that day
# of the date the field or calendar had.
PART_ALONE = "28"

DATE_FORMS = [
    ("28/01/2026", "28/01/2026", None),
    ("29\b8/01/2026", "28/01/2026", None),  # a slip taken back with Backspace
    ("07.11.2025", "07/11/2025", None),
    ("07-11-2025", "07/11/2025", None),
    ("7/11/2025", "07/11/2025", None),
    ("03112025", "03/11/2025", None),  # without separators; a Monday
    ("2026, Jan 28", "28/01/2026", None),  # as the rows of a record's dates show it
    ("31/11/2025", None, "November 2025 has 30 days."),
    ("07/13/2025", None, "there is no month 13."),
    ("28", None, "it is not a whole date."),  # a part alone: into an empty field or a year
    ("07/11/0125", None, "the field takes dates from"),  # the limits in the form of the field
    ("", KEPT, None),
]


def forms(otherwise=None):
    """The table as one route reads it: the rows named in otherwise (keys: (date, reason)) read
    otherwise there, each for a reason its journey gives."""
    otherwise = otherwise or {}
    return [(keys,) + otherwise.get(keys, (date, reason)) for keys, date, reason in DATE_FORMS]


def today():
    return datetime.date.today().strftime("%d/%m/%Y")


def weekday(date):
    """0 for Monday .. 6 for Sunday, of a date as saved."""
    return datetime.datetime.strptime(date, "%d/%m/%Y").weekday()


def type_keys(desktop, keys):
    """Types the keys, a "\\b" as a press of Backspace."""
    for number, part in enumerate(keys.split("\b")):
        if number:
            desktop.key("BackSpace")
        if part:
            desktop.type(part)
