/*
 * Gives a wizard page its fonts, its white background and its handling of Enter and Escape.
 * Messages pass PreTranslateMessage first, where the order of the checks decides whether a key
 * goes to the control, presses Finish or is swallowed.
 */
#include "controls/wizard_page.h"

#include "controls/key_filter.h"
#include "controls/wizard_dlg.h"
#include "platform/core/virtual_keys.h"
#include "platform/ui/client_dc.h"

BEGIN_MESSAGE_MAP(CWizardPage, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWizardPage::CWizardPage(CWnd* pParentWnd, UINT nIDTemplate) : CDialog(nIDTemplate, pParentWnd), m_nTemplateID(static_cast<int>(nIDTemplate)) {}

CWizardPage::~CWizardPage() = default;

BOOL CWizardPage::PreTranslateMessage(MSG* pMsg) {
    // A control that wants the key just now (a calendar ending the date typed into it) gets it.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd &&
        (::SendMessage(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg)) & DLGC_WANTALLKEYS))
        return CDialog::PreTranslateMessage(pMsg);
    // Where Finish is the one way on (Next off), Return in the page presses it, as a click would.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && m_pWizard) {
        CWnd* next = m_pWizard->GetDlgItem(ID_WIZNEXT);
        CWnd* finish = m_pWizard->GetDlgItem(ID_WIZFINISH);
        // A missing Next button counts as off, while a missing or disabled Finish lets the key
        // fall through to the filter below.
        if (finish && finish->IsWindowEnabled() && !(next && next->IsWindowEnabled())) {
            // Posted, not sent: finishing the wizard destroys this page, so it must wait until
            // this call has returned.
            m_pWizard->PostMessage(WM_COMMAND, ID_WIZFINISH, 0);
            return TRUE;
        }
    }
    if (SwallowEscapeAndEnter(pMsg)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CWizardPage::OnInitDialog() {
    CDialog::OnInitDialog();
    CClientDC dc(this);
    // At 96 dpi the factor is 1 and the fonts are 16 and 14 pixels high; at 144 dpi it is 1.5,
    // giving 24 and 21.
    const double factor = dc.GetDeviceCaps(LOGPIXELSY) * (1.0 / 96);
    // The objects are members and may remain from an earlier window of this page; they must be
    // released before new ones are created in them.
    m_titleFont.DeleteObject();
    m_textFont.DeleteObject();
    m_brush.DeleteObject();
    m_titleFont.CreateFont(-static_cast<int>(16 * factor), 0, 0, 0, 700, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, 6, 0, L"MS Sans Serif");
    m_textFont.CreateFont(-static_cast<int>(14 * factor), 0, 0, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, 6, 0, L"Tahoma");
    m_brush.CreateSolidBrush(RGB(255, 255, 255));
    return TRUE;
}

HBRUSH CWizardPage::OnCtlColor(CDC* pDC, CWnd*, UINT nCtlColor) {
    switch (nCtlColor) {
    case CTLCOLOR_EDIT:
    case CTLCOLOR_LISTBOX:
    case CTLCOLOR_BTN:
    case CTLCOLOR_SCROLLBAR:
    case CTLCOLOR_STATIC:
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->SetBkColor(RGB(255, 255, 255));
        break;
    default:
        break;
    }
    // The page keeps owning the brush; the system only paints with it.
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}
