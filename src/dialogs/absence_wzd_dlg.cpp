/*
 * Sets the caption of the absence wizard and offers two static helpers for its pages.
 * NamePersonInNote finds the person through the page's parent window, so it works only on a page
 * whose direct parent is the wizard. LayoutListPage measures the note as it stands, so a page must
 * put the final text in first.
 */
#include "dialogs/absence_wzd_dlg.h"

#include <algorithm>

#include "app/wizard_page_layout.h"
#include "platform/ui/client_dc.h"
#include "controls/wizard_page.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

namespace {
constexpr int kPlaceholderId = 1280, kNoteId = 1069;
}

CAbsenceWzdDlg::CAbsenceWzdDlg(CWnd* pParentWnd) : CWizardDlg(IDD_ABSENCE_WIZARD, pParentWnd) {}

BOOL CAbsenceWzdDlg::OnInitDialog() {
    // Set before the base OnInitDialog runs, so that the id is in place by then.
    m_nPlaceholderID = kPlaceholderId;
    if (!m_strPerson.IsEmpty()) {
        CString caption;
        caption.Format(LoadResString(IDS_ABSENCE_WIZARD_OF), m_strPerson.GetString());
        SetWindowText(caption);
    }
    return CWizardDlg::OnInitDialog();
}

void CAbsenceWzdDlg::NamePersonInNote(CWizardPage& page, UINT textId) {
    // The cast gives null for a missing parent or one of another class, and the note then keeps
    // its text.
    const auto* wizard = dynamic_cast<const CAbsenceWzdDlg*>(page.GetParent());
    if (!wizard || wizard->m_strPerson.IsEmpty()) return;
    CString note;
    note.Format(LoadResString(textId), wizard->m_strPerson.GetString());
    page.SetDlgItemText(kNoteId, note);
}

void CAbsenceWzdDlg::LayoutListPage(CWizardPage& page, int listId, int num, int den) {
    if (CWnd* title = page.GetDlgItem(CWizardPage::kTitleId)) title->SetFont(&page.m_titleFont);
    const CWizardPageLayout layout = CWizardPageLayout::Of(page.GetParent());
    const int x = layout.X(), r = layout.R(), t = layout.H() / 10;
    MoveControl(&page, CWizardPage::kTitleId, x, layout.top + 10, r - x, t);
    // The note under the list keeps the height its wrapped text needs; the list gives way.
    int noteHeight = 0;
    if (CWnd* note = page.GetDlgItem(kNoteId)) {
        CString text;
        note->GetWindowText(text);
        CClientDC dc(note);
        CFont* font = note->GetFont();
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        CRect measured(0, 0, r - x, 0);
        dc.DrawText(text, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        if (old) dc.SelectObject(old);
        noteHeight = measured.Height();
    }
    const int listTop = layout.top + t + 15;
    // The smaller of the wanted share and the room the note leaves. With top 0, bottom and H()
    // 400, a share of 8/10 and a note 30 high, listTop is 55, the share 320 and the room 300, so
    // the list gets 300.
    const int listHeight = std::min(num * layout.H() / den, layout.bottom - 10 - noteHeight - 5 - listTop);
    const int listBottom = listTop + listHeight;
    MoveControl(&page, listId, x, listTop, r - x, listHeight);
    // The note takes spare room below the list but never less than its measured height: 35 instead
    // of 30 in the example above.
    MoveControl(&page, kNoteId, x, listBottom + 5, r - x, std::max(noteHeight, layout.bottom - listBottom - 10));
    layout.PlaceSideAndPage(&page);
}
