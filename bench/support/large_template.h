#pragma once
// The school-like plan of the shared fixtures (1,500 entities, 5,000 activities, 1,138 groups,
// 20,000 entries), read with the program's own reader.
class CScheduleData;

void LoadLargeTemplate(CScheduleData& data);
