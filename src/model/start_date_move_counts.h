#pragma once
// What moving a dated plan's start date deletes, for each way of moving it, counted before
// anything changes so that the question can name it.

struct CStartDateMoveCounts {
    // Moving the lessons with the start date, and with them their stand-in records and the
    // absences they answer.
    int lessons = 0;           // the lessons that move
    int absencesOutside = 0;   // absences that then lie outside the plan period (deleted)
    // Keeping the lessons and absences on their dates.
    int lessonsOutside = 0;            // lessons outside the new plan (deleted)
    int standInsOfLessonsOutside = 0;  // the stand-in records deleted with them

    bool operator==(const CStartDateMoveCounts&) const = default;
};
