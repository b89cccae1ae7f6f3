#pragma once
// A whole report page: the page skeleton (head with the zoom script, body with the background
// and the reading direction) around the content of the chosen report kind.
#include "platform/core/cstring.h"

class CScheduleData;
class CStoreCopy;
struct CReportOptions;

// The complete HTML of the report kind of the options. The document is not changed: the
// builders work on a copy whose timetable is in report order, the kept copy brought up to date
// or, without one, a fresh copy.
CString BuildReportPage(const CScheduleData& data, const CReportOptions& options, CStoreCopy& copy);
CString BuildReportPage(const CScheduleData& data, const CReportOptions& options);
// Builds the kept copy and runs the placement analysis on it as a report would, showing and
// returning nothing: the first report of a process then costs what a later one does.
void RehearseReportBuilding(const CScheduleData& data, CStoreCopy& kept);
// A page that looks empty but paints, white on white, text as the reports write it (the report
// font, the star bar's font) under the head every report page has. The browser's first load and
// paint of a report page parses that head, loads those fonts and draws their glyphs; done
// before a report is asked for, it spares the first report these costs.
CString BuildRehearsalPage(const CReportOptions& options);
// Appends the content of the report kind to the body text; a kind without a builder here (the
// report wizard, unknown kinds) appends nothing. Builders may change the store they are given.
// A report of the chosen people or days with none of them chosen says what to choose; the
// pages per person and per day then show the current entity when there is one.
void AppendReportBody(CScheduleData& data, const CReportOptions& options, CString& out);
// The body tag: background image and reading direction as the page gives them.
CString BuildBodyTag(const CString& background, bool rightToLeft);
// The start of every report page: the head with the title (none when empty) and the zoom
// script, and the body tag, with the reading direction of the language pack. The content and
// kReportPageEnd follow.
CString OpenReportPage(const CString& background, const CString& title = CString());
inline constexpr const wchar_t* kReportPageEnd = L"</body></html>";
