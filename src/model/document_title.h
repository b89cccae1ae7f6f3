#pragma once
// What the window title shows of the document's file.
#include "platform/core/cstring.h"

class CScheduleData;

// The file's path, or only its name ("Untitled") while the document has no file of its own:
// the folder the program was started in says nothing about the plan.
CString DocumentTitlePath(const CScheduleData& data);
