#pragma once
// The school-like plan of the shared fixtures (1,500 entities, 5,000 activities, 1,138 groups,
// 20,000 entries), read by the program's own reader.
class CScheduleData;

// Loads documents/large-template.xml into the store; false when it cannot be read.
bool LoadLargeTemplate(CScheduleData& data);
