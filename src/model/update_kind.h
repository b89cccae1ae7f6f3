#pragma once
// What the frame's update broadcast tells the pages; each page reacts to the kinds it shows.

enum UpdateKind : int {
    kUpdateDisplay = 0,        // a display option changed (caption or time-axis mode)
    kUpdateRecords = 1,        // records were added or changed in a way every page shows
    kUpdateCurrentEntity = 2,  // the current entity changed (also after Undo)
    kUpdateShowContacts = 3,   // as kUpdateDisplay, then the Contacts tab is selected
    kUpdateNewDocument = 4,    // a new document was made
    kUpdateDays = 5,           // the plan's days changed (contacts and timetable)
    kUpdateReport = 6,         // show the report of what the sending page shows
    kUpdateFollowPanel = 7,    // the timetable follows its side list
    kUpdateMaximized = 8,      // the frame was maximized
};
