// The report page's commands: the report kinds and the wizard, colours, the board, zoom,
// print preview, copy, save as HTML and the background picture.
#include <algorithm>
#include <utility>

#include "controls/app_document.h"
#include "frame/frame_application.h"
#include "model/schedule_data.h"
#include "platform/core/atomic_file.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_api.h"
#include "reports/wnd_html.h"
#include "resource_ids.h"

namespace {

struct KindCommand {
    UINT command;
    int kind;
};
constexpr KindCommand kKindCommands[] = {
    {ID_REPORT_ENTITY_PAGES, 1},     {ID_REPORT_DAY_PAGES, 2},       {ID_REPORT_GRID_ROWS, 3},
    {ID_REPORT_GRID_COLUMNS, 4},     {ID_REPORT_STATISTICS, 5},      {ID_REPORT_ACTIVITY_MATRIX, 6},
    {ID_REPORT_ACTIVITY_WEIGHTS, 7}, {ID_REPORT_ENTITY_WEIGHTS, 8},  {ID_REPORT_FREE_SLOTS, 9},
    {ID_REPORT_PROBLEMS, 10},        {ID_REPORT_DAY_END, 12},
};

}  // namespace

CString CWndHTML::ReportTitle() const {
    // Each kind has a name of its own: some commands are shared with other pages, whose names
    // describe those pages' buttons, and the contacts report has no command here.
    static constexpr struct {
        int kind;
        UINT name;
    } kNames[] = {
        {1, IDS_REPORT_NAME_ENTITY_PAGES},     {2, IDS_REPORT_NAME_DAY_PAGES},       {3, IDS_REPORT_NAME_GRID_ROWS},
        {4, IDS_REPORT_NAME_GRID_COLUMNS},     {5, IDS_REPORT_NAME_STATISTICS},      {6, IDS_REPORT_NAME_ACTIVITY_MATRIX},
        {7, IDS_REPORT_NAME_ACTIVITY_WEIGHTS}, {8, IDS_REPORT_NAME_ENTITY_WEIGHTS},  {9, IDS_REPORT_NAME_FREE_SLOTS},
        {10, IDS_REPORT_NAME_PROBLEMS},        {11, IDS_REPORT_NAME_WIZARD},         {12, IDS_REPORT_NAME_DAY_END},
        {13, IDS_REPORT_NAME_CONTACTS},
    };
    CString title;
    for (const auto& n : kNames)
        if (n.kind == m_reportKind) title = LoadResString(n.name);
    const CScheduleData* data = Document();
    if (data && m_reportKind != 11 && m_entityIds.size() == 1) {
        const auto entity = data->FindEntity(m_entityIds[0]);
        if (entity != data->m_arrEntities.end()) title += L" - " + entity->m_strName;
    }
    return title;
}

void CWndHTML::OnReportKind(UINT id) {
    if (!m_ready) return;
    for (const KindCommand& c : kKindCommands)
        if (c.command == id) m_reportKind = c.kind;
    Render();
    UpdateBoard();
}

void CWndHTML::OnReportWizard() {
    CScheduleData* data = Document();
    if (!m_ready || !data) return;
    if (data->IsModified()) {
        const MessageAnswer answer = data->Answerer().Ask(LoadResString(IDS_REPORT_SAVE_FIRST), LoadResString(IDS_SAVE_CAPTION),
                                                          MessageButtons::YesNoCancel, MessageIcon::Question);
        if (answer == MessageAnswer::Cancel) return;
        // The application's save steps: an untitled plan goes through the save dialog (whose
        // Cancel saves nothing), a titled one is backed up and written in place.
        if (answer == MessageAnswer::Yes)
            if (auto* app = dynamic_cast<IFrameApplication*>(AfxGetApp())) app->SaveDocumentSteps(TRUE);
    }
    m_kindBeforeWizard = m_reportKind;
    m_reportKind = 11;
    Render();
    UpdateBoard();
}

void CWndHTML::OnToggleColours() {
    if (!m_ready) return;
    m_useColours = !m_useColours;
    Render();
}

// The switch shows its state: on a report without colours a toggle changes nothing else to see.
void CWndHTML::OnUpdateToggleColours(CCmdUI* cmdUI) {
    cmdUI->Enable(m_ready);
    cmdUI->SetCheck(m_useColours ? 1 : 0);
}

void CWndHTML::OnUpdateOpenBoard(CCmdUI* cmdUI) { cmdUI->Enable(m_ready && GetBoard().m_mode != 3); }

void CWndHTML::OnOpenBoard() {
    // A second opening would refill the open board and unpin it.
    if (!m_ready || GetBoard().m_mode == 3) return;
    CWndBoard& board = GetBoard();
    board.m_mode = 3;
    board.m_showMenuButton = 1;
    board.m_dragEnabled = 0;
    FillBoardByKind();
    LayoutPanes();
}

CString CWndHTML::ZoomFactor() const {
    CString factor;
    factor.Format(L"%lf", m_zoom);
    return factor;
}

void CWndHTML::ApplyZoom() {
    // A page without a document ignores the call.
    m_browser.CallScript(L"zoom", {ZoomFactor()});
}

void CWndHTML::OnUpdateNeedsReport(CCmdUI* cmdUI) { cmdUI->Enable(HasReport()); }

void CWndHTML::OnUpdatePrint(CCmdUI* cmdUI) { cmdUI->Enable(HasReport() && !m_browser.IsPrinting()); }

void CWndHTML::OnUpdateZoomIn(CCmdUI* cmdUI) { cmdUI->Enable(HasReport() && m_zoom < kMaxZoom); }

void CWndHTML::OnUpdateZoomOut(CCmdUI* cmdUI) { cmdUI->Enable(HasReport() && m_zoom > kMinZoom); }

bool CWndHTML::ReportOnShow(UINT command) {
    // A command given while the engine starts or loads the report acts once the report is
    // there. It is not waited for here: the command may come in while the page itself waits
    // for that load, and the engine does not go on loading under a second wait.
    if (m_browser.IsLoading()) {
        m_afterLoad.push_back(command);
        return false;
    }
    if (m_browser.HasDocument()) return true;
    ShowError(IDS_REPORT_NOT_ON_SHOW);
    return false;
}

void CWndHTML::GiveCommandsAfterLoad() {
    for (const UINT command : std::exchange(m_afterLoad, {})) PostMessage(WM_COMMAND, command, 0);
}

void CWndHTML::OnZoomIn() {
    if (!HasReport() || m_zoom >= kMaxZoom || !ReportOnShow(ID_REPORT_ZOOM_IN)) return;
    m_zoom = std::min(m_zoom * 1.1, kMaxZoom);
    ApplyZoom();
}

void CWndHTML::OnZoomOut() {
    if (!HasReport() || m_zoom <= kMinZoom || !ReportOnShow(ID_REPORT_ZOOM_OUT)) return;
    m_zoom = std::max(m_zoom * 0.9, kMinZoom);
    ApplyZoom();
}

void CWndHTML::OnPrintPreview() {
    // One print at a time: the command is greyed while the pages of the last one are laid out.
    if (!HasReport() || m_browser.IsPrinting() || !ReportOnShow(ID_FILE_PRINT)) return;
    m_browser.ExecWB(OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_PROMPTUSER);
}

void CWndHTML::OnPrintStep(CHtmlView::PrintStep step) {
    CScheduleData* data = Document();
    switch (step) {
    case CHtmlView::PrintStep::Started:
        // The engine tells nothing of its progress: the bar only shows that it works.
        if (data) data->Host().ShowProgress(LoadResString(IDS_PRINT_PREPARING)).SetRange(0, 0);
        break;
    case CHtmlView::PrintStep::LaidOut:
    case CHtmlView::PrintStep::Cancelled:
        if (data) data->Host().HideProgress();
        break;
    case CHtmlView::PrintStep::Failed: ShowError(IDS_PRINT_FAILED); break;
    case CHtmlView::PrintStep::Printed: break;
    }
}

BOOL CWndHTML::PreTranslateMessage(MSG* pMsg) {
    // Escape, wherever the focus is on the page, cancels a print that is being laid out.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_ready && m_browser.IsPrinting()) {
        m_browser.CancelPrint();
        return TRUE;
    }
    return CMyDisplay::PreTranslateMessage(pMsg);
}

void CWndHTML::OnCopy() {
    if (!HasReport() || !ReportOnShow(ID_EDIT_COPY)) return;
    // The engine selects and copies in the page that has the focus.
    m_browser.SetFocus();
    m_browser.ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DONTPROMPTUSER);
    m_browser.ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DONTPROMPTUSER);
    m_browser.ExecWB(OLECMDID_CLEARSELECTION, OLECMDEXECOPT_DONTPROMPTUSER);
}

void CWndHTML::OnSaveHtml() {
    if (!HasReport()) return;
    const CString filter = LoadResString(IDS_HTML_FILE_FILTER);
    // A bare name typed by the user gets ".html".
    CFileDialog dialog(FALSE, L"html", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLESIZING, filter, this);
    if (dialog.DoModal() != IDOK) return;
    // The page declares UTF-8 in its head, so every script survives; the file is replaced
    // only by a complete write.
    if (!WriteFileAtomically(dialog.GetPathName(), m_html.ToUtf8())) ShowError(IDS_HTML_WRITE_FAILED);
}

void CWndHTML::OnBackground() {
    if (!m_ready) return;
    const CString filter = LoadResString(IDS_IMAGE_FILE_FILTER);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ENABLESIZING, filter, this);
    if (dialog.DoModal() != IDOK) return;
    m_background = dialog.GetPathName();
    m_background.Replace(L'\\', L'/');
    Render();
}
