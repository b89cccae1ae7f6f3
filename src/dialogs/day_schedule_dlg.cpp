/*
 * Hosts the day-schedule control beside a toolbar and routes commands to it. The static helpers
 * work on whatever dialog, toolbar and control they are given, so they keep no state of their own.
 * Initialisation creates the child windows without a size, then runs the resize handler, which
 * places the control and the buttons. A command goes to the control first and reaches the dialog's
 * own message map if the control does not take it.
 */
#include "dialogs/day_schedule_dlg.h"

#include "controls/app_document.h"
#include "model/schedule_data.h"
#include "platform/ui/control_bar.h"
#include "resource_ids.h"

namespace {
constexpr int kScheduleToolBarRoom = 25;
}

BEGIN_MESSAGE_MAP(CDayScheduleDlg, CDialog)
    ON_WM_SIZE()
    ON_COMMAND(ID_SCHEDULE_RELOAD, &CDayScheduleDlg::OnReloadSchedule)
END_MESSAGE_MAP()

CDayScheduleDlg::CDayScheduleDlg(CWnd* pParentWnd) : CDialog(IDD_DAY_SCHEDULE, pParentWnd) {}

CDayScheduleDlg::~CDayScheduleDlg() = default;

void CDayScheduleDlg::CreateToolBarAndControl(CDialog& dialog, CToolBar& toolBar, CDayScheduleCtrl& control) {
    if (toolBar.CreateEx(&dialog, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0),
                         AFX_IDW_TOOLBAR) &&
        toolBar.LoadToolBar(IDR_SCHEDULE_TOOLBAR)) {
        toolBar.ShowWindow(SW_SHOW);
        toolBar.SetBarStyle(CBRS_ALIGN_LEFT | CBRS_FLYBY | CBRS_TOOLTIPS);
        RepositionBars(&dialog, AFX_IDW_TOOLBAR, 0xE8FF, 0);
    }
    // Created even when the toolbar fails. The empty rectangle leaves it without an area until the
    // dialog's resize handling places it.
    control.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &dialog, CDayScheduleCtrl::kControlId);
}

void CDayScheduleDlg::ReloadSchedule(const CScheduleData* data, CDayScheduleCtrl& control) {
    if (!data) return;
    // With one set the default id is that set's own id, whatever it is.
    const auto set = data->FindChimeSet(data->GetDefaultChimeSetId());
    // Leaving before the clear keeps the present intervals when there is no set to replace them.
    if (set == data->m_arrChimeSets.end()) return;
    control.m_model.Clear();
    control.Invalidate(FALSE);
    control.m_model.LoadChimeSet(*set, data->m_tDayStart);
}

BOOL CDayScheduleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CreateToolBarAndControl(*this, m_toolBar, m_schedule);
    CRect client;
    GetClientRect(&client);
    // A size message that came before the control had a window placed nothing, so the first
    // placement is made here.
    OnSize(0, client.Width(), client.Height());
    return TRUE;
}

void CDayScheduleDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (!m_schedule.GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    // OK and Cancel keep their place at the bottom right; the control takes the rest.
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    int buttonsHeight = 0;
    if (ok && cancel) {
        CRect button;
        ok->GetWindowRect(&button);
        const int margin = 6;
        // With a 400 by 300 client area and 75 by 23 buttons, 35 pixels stay free at the bottom,
        // Cancel starts at x 319 and OK at x 238, both at y 271.
        buttonsHeight = button.Height() + 2 * margin;
        const int top = client.bottom - margin - button.Height();
        cancel->MoveWindow(client.right - margin - button.Width(), top, button.Width(), button.Height());
        ok->MoveWindow(client.right - 2 * (margin + button.Width()), top, button.Width(), button.Height());
    }
    m_schedule.MoveWindow(client.left + kScheduleToolBarRoom, client.top, client.Width() - kScheduleToolBarRoom,
                          client.Height() - buttonsHeight);
}

BOOL CDayScheduleDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The control's own commands (zoom, split, delete, label) go to the control first.
    if (m_schedule.GetSafeHwnd() && m_schedule.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDayScheduleDlg::OnReloadSchedule() { ReloadSchedule(GetAppDocument(), m_schedule); }
