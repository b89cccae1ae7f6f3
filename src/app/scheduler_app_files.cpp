// File New, Open, Save, Save As and Undo.
#include <algorithm>
#include <memory>

#include "app/scheduler_app.h"
#include "app/wzd_page_new_select.h"
#include "app/wzd_page_recent.h"
#include "app/wzd_page_template_start.h"
#include "controls/new_project_wzd.h"
#include "frame/main_frame.h"
#include "model/chime_set.h"
#include "model/plan_check.h"
#include "model/xml_document.h"
#include "platform/core/file.h"
#include "platform/core/file_system.h"
#include "platform/core/freed_memory.h"
#include "platform/core/load_res_string.h"
#include "platform/core/window_styles.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "resource_ids.h"

namespace {

bool HasExtension(const CString& path) { return GetPathFileName(path).ReverseFind(L'.') > 0; }

HWND MainWindow() {
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

// A plan file that nobody may write (no write bit at all) is never replaced, not even by the
// rename that a save ends with. The mode bits count, not access(): root may write anything.
bool IsReadOnlyFile(const CString& path) {
    CFileStatus status;
    return FileExists(path) && CFile::GetStatus(path, status) && (status.m_attribute & CFile::readOnly) != 0;
}

// Says that the save is refused because the file is read-only; true when it is.
bool RefuseReadOnlyFile(const CString& path) {
    if (!IsReadOnlyFile(path)) return false;
    CString message;
    message.Format(IDS_FILE_READ_ONLY, path.GetString());
    ::MessageBox(MainWindow(), message, LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONERROR);
    return true;
}

// Whether a path names the open plan's own file (by its name, or as the same file by another).
bool IsSameFile(const CString& path, const CString& other) {
    if (GetFullPath(path) == GetFullPath(other)) return true;
    CFileStatus a, b;
    return CFile::GetStatus(path, a) && CFile::GetStatus(other, b) && a.m_device == b.m_device && a.m_inode == b.m_inode;
}

}  // namespace

BOOL CSchedulerApp::SaveDocumentAs(const CString& path, BOOL refresh) {
    const CFileStatus previous = m_data.m_fileStatus;
    const bool wasUntitled = m_data.IsUntitled();
    m_data.RefreshFileStatus(path);
    if (m_data.m_fileStatus.m_szFullName.IsEmpty()) m_data.m_fileStatus.m_szFullName = GetFullPath(path);
    m_data.SetUntitled(false);
    if (m_data.Save(refresh)) return TRUE;
    // Not written: the document keeps the name it had.
    m_data.m_fileStatus = previous;
    m_data.SetUntitled(wasUntitled);
    if (refresh) m_frameHost.RefreshPages(PageRefresh::AfterSave);
    return FALSE;
}

CString CSchedulerApp::ProposedSavePath() const {
    // The plan's own name: the dialog opens in the plan's folder.
    if (!m_data.IsUntitled()) return GetPathFileName(m_data.GetFilePath());
    // A plan without a file of its own goes to the home folder under its name ("Untitled").
    CString name = GetPathFileName(m_data.GetFilePath());
    if (name.IsEmpty()) name = LoadResString(IDS_UNTITLED);
    if (!HasExtension(name)) name += L".xml";
    return CombinePath(GetHomeFolder(), name);
}

CString CSchedulerApp::AskSavePath() {
    const CString proposed = ProposedSavePath();
    CFileDialog dialog(FALSE, nullptr, proposed, OFN_OVERWRITEPROMPT | OFN_ENABLESIZING, LoadResString(IDS_XML_FILE_FILTER),
                       m_pMainWnd);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

bool CSchedulerApp::IsProtectedTemplate(const CString& path) const {
    CString text;
    CXmlDocument doc;
    try {
        if (!CXmlDocument::ReadFileText(nullptr, path, text)) return false;
    } catch (...) {
        return false;
    }
    return doc.SetDocumentText(text) && doc.FindElement(L"DOCUMENT") && doc.EnterElement() && doc.FindElement(L"GENERAL") &&
           doc.GetAttribute(L"DATE").Find(L"/2000") >= 0;
}

BOOL CSchedulerApp::SaveAsSteps(BOOL refresh) {
    for (;;) {
        CString path = AskSavePath();
        if (path.IsEmpty()) return FALSE;
        if (!HasExtension(path)) path += L".xml";
        // A dated plan may not replace a week template.
        if (!m_data.HasDefaultStartDate() && FileExists(path) && IsProtectedTemplate(path)) {
            ::MessageBox(nullptr, LoadResString(IDS_TEMPLATE_OVERWRITE), LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONERROR);
            continue;
        }
        if (RefuseReadOnlyFile(path)) continue;
        // The plan's own file is saved as Save saves it: asked about when another program
        // changed it, and kept as the backup.
        if (!m_data.IsUntitled() && IsSameFile(path, m_data.GetFilePath())) return SaveDocumentSteps(refresh);
        if (!SaveDocumentAs(path, refresh)) return FALSE;
        AddRecentDocument(GetPathFileName(path), m_data.GetFilePath(), m_data.HasDefaultStartDate());
        return TRUE;
    }
}

BOOL CSchedulerApp::SaveDocumentSteps(BOOL refresh) {
    if (m_data.IsUntitled()) return SaveAsSteps(refresh);
    const CString path = m_data.GetFilePath();
    if (RefuseReadOnlyFile(path)) return FALSE;
    // The plan as it was goes to the backup, once the new one is whole on the disk.
    CScheduleData::CSaveSteps steps;
    steps.keepBackup = true;
    return m_data.Save(refresh, steps);
}

void CSchedulerApp::OnFileSave() {
    const BOOL saved = SaveDocumentSteps(TRUE);
    m_frameHost.RestartAutoSaveTimer();
    if (saved) AddRecentDocument(GetPathFileName(m_data.GetFilePath()), m_data.GetFilePath(), m_data.HasDefaultStartDate());
}

void CSchedulerApp::OnFileSaveAs() {
    SaveAsSteps(TRUE);
    m_frameHost.RestartAutoSaveTimer();
}

void CSchedulerApp::OnUpdateFileSave(CCmdUI* pCmdUI) { pCmdUI->Enable(CanSaveDocument()); }

void CSchedulerApp::AfterDocumentRead() { ShowReadPlan(m_data); }

BOOL CSchedulerApp::OpenDocumentFile(const CString& path) {
    // A file that cannot be read leaves the open document, its path and its edits as they were.
    if (!m_data.Load(path, TRUE, true)) return FALSE;
    AddRecentDocument(GetPathFileName(path), m_data.GetFilePath(), m_data.HasDefaultStartDate());
    AfterDocumentRead();
    // What the closed plan held goes back to the system.
    GiveBackFreedMemory();
    return TRUE;
}

BOOL CSchedulerApp::ReloadDocument() {
    if (CMainFrame* frame = GetMainFrame()) frame->BroadcastUpdate(kUpdateShowContacts);
    // The file replaces the document only when it reads whole; otherwise the work stays.
    if (!m_data.Load(m_data.GetFilePath(), TRUE)) return FALSE;
    AfterDocumentRead();
    GiveBackFreedMemory();
    return TRUE;
}

BOOL CSchedulerApp::AskToSaveChanges(HWND owner, UINT questionId) {
    // Said as what happened: the planner's changes, or a file another program changed or took away.
    const UINT bodyId = questionId == IDS_NEW_SAVE_CHANGES ? IDS_KEEP_PLAN_SHOWN_NEW : IDS_KEEP_PLAN_SHOWN_OPEN;
    switch (::MessageBox(owner, KeepPlanQuestion(m_data, questionId, bodyId), LoadResString(IDS_APP_CAPTION),
                         MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: return FALSE;
    // A cancelled save dialog or a failed save ends the command with the work kept.
    case IDYES: return SaveDocumentSteps(FALSE);
    default: return TRUE;
    }
}

void CSchedulerApp::OnFileOpen() {
    if (m_data.IsModified() && !AskToSaveChanges(nullptr, IDS_OPEN_SAVE_CHANGES)) return;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_ENABLESIZING, LoadResString(IDS_XML_FILE_FILTER),
                       m_pMainWnd);
    if (dialog.DoModal() != IDOK) return;
    OpenDocumentFile(dialog.GetPathName());
}

void CSchedulerApp::OnFileNew() {
    // A plan read from a file is put away even when it holds no records: the new plan is not
    // saved over it. It is put away only once the wizard has finished: Cancel leaves it open.
    const bool putAway = !m_data.m_arrEntities.empty() || !m_data.IsUntitled();
    if (putAway && m_data.IsModified() && !AskToSaveChanges(MainWindow(), IDS_NEW_SAVE_CHANGES)) return;
    // A Lessons list that cannot be read gives the new plan the hourly lessons.
    CChimeSet lessons;
    lessons.LoadLessonTimes(*this);

    CNewProjectWzd wizard(m_pMainWnd);
    // The weeks of the new plan start on the day a new plan's weeks start on, not the open one's.
    wizard.firstWeekday = GetDefaultPlanDate();
    CWzdPageNewSelect selectPage(&wizard);
    CWzdPageRecent recentPage(&wizard);
    CWzdPageTemplateStart templatePage(&wizard);
    wizard.m_pages = {&selectPage, &recentPage, &templatePage};
    if (wizard.DoModal() != ID_WIZFINISH) return;
    if (putAway && wizard.choice == 0) {
        m_data.ResetToNew(TRUE);
        RecheckAndRefresh(m_data, TRUE);
        GiveBackFreedMemory();
    }

    switch (wizard.choice) {
    case 0: {
        lessons.m_strName = LoadResString(IDS_NEW_CHIME_SET_NAME);
        const int id = m_data.AddOrReplaceChimeSet(lessons);
        m_data.m_nDefaultChimeSet = id != 0 ? id : 1;
        m_data.SetStartDate(m_dtFirstWeekDay);
        RecheckAndRefresh(m_data, TRUE);
        break;
    }
    case 1: {
        CString path = wizard.filePath;
        path.Trim();
        if (path.IsEmpty() || !m_data.Load(path, TRUE, true)) return;
        AddRecentDocument(GetPathFileName(path), m_data.GetFilePath(), m_data.HasDefaultStartDate());
        // A plan without records is shown too, in place of the one before.
        AfterDocumentRead();
        break;
    }
    case 2: {
        CString path = wizard.filePath;
        path.Trim();
        if (path.IsEmpty() || !m_data.Load(path, TRUE, true)) return;
        AddRecentDocument(GetPathFileName(path), m_data.GetFilePath(), true);
        if (m_data.m_arrEntities.empty()) {
            AfterDocumentRead();
            return;
        }
        const double span = wizard.startDate.m_dt - m_data.GetStartDate().m_dt;
        const int days = static_cast<int>(span + (span >= 0 ? 0.5 : -0.5) / 86400.0);
        m_data.StoreOriginalStarts();
        m_data.ClearAbsencesAndReplacements();
        m_data.SetStartDate(wizard.startDate);
        m_data.ShiftEntriesByDays(days);
        m_data.m_nTitleFormat = 2;
        // The plan made from the template is a new document of its own.
        CFileStatus untitled;
        CFile::GetStatus(LoadResString(IDS_UNTITLED), untitled);
        if (untitled.m_szFullName.IsEmpty()) untitled.m_szFullName = LoadResString(IDS_UNTITLED);
        m_data.m_fileStatus = untitled;
        m_data.SetUntitled(true);
        AfterDocumentRead();
        break;
    }
    default: break;
    }
}

void CSchedulerApp::OnEditUndo() { m_data.Undo(TRUE); }

// Undo is offered exactly while there is a snapshot to go back to.
void CSchedulerApp::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_data.HasUndoSnapshot()); }
