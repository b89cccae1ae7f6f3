#pragma once
// Fully booked week-template-like plans for the solver benchmarks: n classes (type 0), n teachers
// (type 1) and n rooms (type 4), each busy in every hour of `days` days of `hoursPerDay` hours from
// 07:00. The week is cut into rounds of `meetings` hours; in each round every class meets one
// teacher in one room, drawn as two random permutations, so the rounds themselves are a
// placement without a double booking. Each (class, teacher, room) triple is one activity with
// an hour per meeting, and every entry is open.
class CScheduleData;

void GenerateTightPlan(CScheduleData& data, int n, int days, int hoursPerDay, int meetings, unsigned seed);
