/*
 * Wraps a plain text, escaped here, in a paragraph two pixels above the report's font size; the
 * overload with an id loads its text and delegates.
 */
#include "report_builders/report_notice.h"

#include "platform/core/load_res_string.h"
#include "report_builders/report_markup.h"

CString ReportNotice(const CReportOptions& options, const CString& text) {
    CString notice;
    notice.Format(L"<p class=\"report-notice\" style=\"%s text-align:center; margin:2em;\">%s</p>",
                  ReportFont(options, 2).GetString(), EscapeHtml(text).GetString());
    return notice;
}

CString ReportNotice(const CReportOptions& options, unsigned textId) {
    return ReportNotice(options, LoadResString(textId));
}
