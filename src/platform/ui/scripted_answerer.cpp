/*
 * Answers dialog questions from queues, without showing anything. Each Ask method records the
 * question, then either counts it as unanswered or takes the front answer of its queue. Print and
 * preview answers also set up a printer for PDF output. The constructor stores the answerer it
 * replaces and the destructor restores it, so nested instances must be destroyed in reverse order.
 */
#include "platform/ui/scripted_answerer.h"

#include <QImage>
#include <QPrinter>
#include <QSizeF>

#include "platform/ui/message_box.h"

namespace {

// As the print dialog's range of pages sets the printer.
void ChooseRange(QPrinter& printer, const std::optional<CScriptedAnswerer::SheetRange>& range) {
    // Without a range the printer's own setting stays.
    if (!range) return;
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(range->from, range->to);
}

}  // namespace

CScriptedAnswerer::CScriptedAnswerer() : m_previous(SetDialogAnswerer(this)) {}

CScriptedAnswerer::~CScriptedAnswerer() { SetDialogAnswerer(m_previous); }

int CScriptedAnswerer::AskMessageBox(const CMessageBoxQuestion& question) {
    // Recorded before the queue is looked at, so unanswered questions are in the list too.
    m_messageBoxes.push_back(question);
    if (m_boxAnswers.empty()) {
        ++m_unanswered;
        int buttons[4];
        MessageBoxButtons(question.type, buttons);
        // MessageBoxDefaultButton gives a position in the array, not a button id.
        return buttons[MessageBoxDefaultButton(question.type)];
    }
    const int id = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    return id;
}

int CScriptedAnswerer::AskFile(const CFileDialogQuestion& question, std::vector<CString>& paths, int& filterIndex) {
    m_fileDialogs.push_back(question);
    // Set before either return, so the caller gets the question's own filter back even on cancel.
    filterIndex = question.filterIndex;
    if (m_fileAnswers.empty()) {
        ++m_unanswered;
        return IDCANCEL;
    }
    // Copied, since pop_front destroys the element in the queue.
    FileAnswer answer = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    // On cancel the caller's paths are left alone.
    if (answer.result == IDOK) paths = answer.paths;
    return answer.result;
}

int CScriptedAnswerer::AskFolder(const CFolderDialogQuestion& question, CString& folder) {
    m_folderDialogs.push_back(question);
    if (m_folderAnswers.empty()) {
        ++m_unanswered;
        return IDCANCEL;
    }
    FolderAnswer answer = m_folderAnswers.front();
    m_folderAnswers.pop_front();
    if (answer.result == IDOK) folder = answer.folder;
    return answer.result;
}

int CScriptedAnswerer::AskColor(const CColorDialogQuestion& question, COLORREF& color) {
    m_colorDialogs.push_back(question);
    if (m_colorAnswers.empty()) {
        ++m_unanswered;
        return IDCANCEL;
    }
    ColorAnswer answer = m_colorAnswers.front();
    m_colorAnswers.pop_front();
    if (answer.result == IDOK) color = answer.color;
    return answer.result;
}

int CScriptedAnswerer::AskPrint(const CPrintQuestion& question, QPrinter& printer) {
    m_printDialogs.push_back(question);
    if (m_printAnswers.empty()) {
        ++m_unanswered;
        return IDCANCEL;
    }
    const PrintAnswer answer = m_printAnswers.front();
    m_printAnswers.pop_front();
    // A cancelled print returns before the printer is touched.
    if (answer.result != IDOK) return answer.result;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdWString(answer.pdfPath.GetString()));
    ChooseRange(printer, answer.range);
    return IDOK;
}

int CScriptedAnswerer::ShowPrintPreview(const CPrintQuestion& question, const CPreviewPages& pages) {
    m_previews.push_back(question);
    if (m_previewAnswers.empty()) {
        ++m_unanswered;
        return IDCANCEL;
    }
    const PreviewAnswer answer = m_previewAnswers.front();
    m_previewAnswers.pop_front();
    // As on screen: every page is drawn before it is printed.
    m_previewPages.clear();
    for (int i = 0; i < pages.count; ++i) {
        const QSizeF points = pages.pointSize(i);
        // One pixel a point, rounded: a page of 595.3 by 841.9 points becomes an image of 595x842.
        m_previewPages.push_back(pages.render(i, QSize(qRound(points.width()), qRound(points.height()))));
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdWString(answer.pdfPath.GetString()));
    // As the preview's print dialog: it starts from the sheets laid out.
    if (pages.sheets.isValid()) printer.setPageLayout(pages.sheets);
    // Noted before the answer's own sheets are applied, so it shows the starting layout even when
    // the next line replaces it.
    m_previewSheets.push_back(printer.pageLayout());
    if (answer.sheets) printer.setPageLayout(*answer.sheets);
    ChooseRange(printer, answer.range);
    // Failed printing also returns IDCANCEL, but does not raise m_unanswered.
    return pages.print(printer) ? IDOK : IDCANCEL;
}
