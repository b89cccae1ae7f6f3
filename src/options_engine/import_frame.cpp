/*
 * Wraps an import in its common steps: reading the text, saving the undo state, running the
 * progress display and collecting problems. Begin must succeed before Lines holds anything; after
 * that an importer steps the progress, adds problems and ends the progress, with the destructor as
 * a fallback.
 */
#include "options_engine/import_frame.h"

#include "model/schedule_data.h"
#include "options_engine/import_columns.h"
#include "options_engine/import_lines.h"
#include "options_engine/import_text_source.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

// Covers an importer that leaves early, so the progress display does not stay on screen.
CImportFrame::~CImportFrame() { EndProgress(); }

bool CImportFrame::Begin(IImportTextSource& source, UINT progressLabel) {
    // The snapshot only once the text is read: a file or clipboard that cannot be read changes
    // nothing, and the edit before it stays undoable.
    CString text;
    if (!source.ReadText(text)) return false;
    m_data.SaveUndo();
    m_lines = SplitImportLines(text);
    m_data.m_arrProblems.clear();
    m_progress = &m_data.Host().ShowProgress(LoadResString(progressLabel));
    // The range is in lines, so importers that join lines into records must step once for each
    // line joined.
    m_progress->SetRange(0, static_cast<int>(m_lines.size()));
    m_progress->SetPos(0);
    m_progress->SetStep(1);
    return true;
}

void CImportFrame::StepProgress() {
    // Without a shown progress, before Begin or after EndProgress, the step does nothing.
    if (m_progress) m_progress->StepIt();
}

void CImportFrame::EndProgress() {
    if (!m_progress) return;
    // Cleared so that a second call, such as the destructor's, does not hide the progress again.
    m_progress = nullptr;
    m_data.Host().HideProgress();
}

void CImportFrame::AddProblem(int kind, const CString& text, int record) {
    CProblem problem;
    problem.m_nKind = kind;
    problem.m_strText = text;
    problem.m_nRecord = record;
    m_data.m_arrProblems.push_back(problem);
}

void CImportFrame::AddMissingColumns(int lineNumber, const CMissingColumns& missing, bool skipped, const CString& name,
                                     int record) {
    // Lets callers pass the result of FindMissingColumns on without testing it first.
    if (missing.m_nCount == 0) return;
    CString text;
    if (skipped)
        text.Format(IDS_IMPORT_LACKS_NEEDED_FIELD, lineNumber, missing.m_strList.GetString());
    else
        text.Format(missing.m_nCount == 1 ? IDS_IMPORT_LACKS_FIELD : IDS_IMPORT_LACKS_FIELDS, lineNumber,
                    missing.m_strList.GetString(), name.GetString());
    AddProblem(skipped ? kSkipped : kPartLeftOut, text, record);
}

// The text's placeholders must match the overload in type and order, since the arguments are
// passed on unchecked.
CString FormatImportText(UINT id, int number) {
    CString text;
    text.Format(LoadResString(id), number);
    return text;
}

CString FormatImportText(UINT id, int number, const CString& value) {
    CString text;
    text.Format(LoadResString(id), number, value.GetString());
    return text;
}

CString FormatImportText(UINT id, const CString& value) {
    CString text;
    text.Format(LoadResString(id), value.GetString());
    return text;
}
