#pragma once
// The school-like plan of the shared fixtures (1,500 entities, 5,000 activities, 1,138 groups,
// 20,000 entries), read with the program's own reader.
class CScheduleData;

void LoadLargeTemplate(CScheduleData& data);

// The large template, read and then repeated `times` times over: each copy a school of its own
// with new ids (and names that tell the copies apart) whose records name only each other, so that
// a plan of twice or four times the school asks the same questions of each copy.
void LoadLargeTemplateTimes(CScheduleData& data, int times);
