#pragma once
// A report with nothing to show says why, or what it did, in place of a blank page or a table
// with only its header row.
#include "platform/core/cstring.h"

struct CReportOptions;

// The text as one centred paragraph in the report font.
CString ReportNotice(const CReportOptions& options, const CString& text);
// The same with a language-pack text.
CString ReportNotice(const CReportOptions& options, unsigned textId);
