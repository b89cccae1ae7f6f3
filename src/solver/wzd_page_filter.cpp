/*
 * Turns the user's choice of a kind into the selection and id list stored in the document. Kinds 1
 * and 2 make OnKindChanged call FillList, which runs the solver's preparation on a copy of the
 * timetable entries and lists the weights that come out, each row carrying its id as item data.
 * OnWizardNext reads the ticked ids back; for the other kinds the id list stays empty.
 */
#include "solver/wzd_page_filter.h"

#include <algorithm>

#include "app/wizard_page_layout.h"
#include "model/description_texts.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "platform/core/window_styles.h"
#include "platform/ui/bitmap.h"
#include "resource_ids.h"
#include "solver_engine/solver_preparation.h"
#include "solver_engine/solver_work.h"

namespace {

constexpr UINT kListId = 1074, kProgressId = 1075, kStatusId = 1076, kSideId = 1043, kKindId = 1028;
constexpr int kCheckedRows = 11;
constexpr int kActivityImage = 8;

}  // namespace

BEGIN_MESSAGE_MAP(CWzdPageFilter, CWizardPage)
    ON_CBN_SELCHANGE(kKindId, &CWzdPageFilter::OnKindChanged)
END_MESSAGE_MAP()

CWzdPageFilter::CWzdPageFilter(CWnd* pParentWnd, CScheduleData& data)
    : CWizardPage(pParentWnd, IDD_WZD_SOLVER_FILTER), m_data(data) {}

BOOL CWzdPageFilter::OnInitDialog() {
    CWizardPage::OnInitDialog();
    m_list.SubclassDlgItem(kListId, this);
    m_progress.SubclassDlgItem(kProgressId, this);
    m_kind.SubclassDlgItem(kKindId, this);
    CBitmap bitmap;
    // Magenta is the transparent colour: Add builds the mask from it.
    if (m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 10, 1) && bitmap.LoadBitmap(IDB_ENTITY_TYPES))
        m_images.Add(&bitmap, RGB(255, 0, 255));
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    m_list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    m_list.EnableWindow(m_nKind != 0);

    m_kind.SetFont(&m_titleFont);
    // The position of each text is the value of m_nKind: 0 open, 1 activities, 2 entities, 3 all.
    // Reordering them would break the tests for 1 and 2 below.
    for (UINT id : {IDS_FILTER_KIND_OPEN, IDS_FILTER_KIND_ACTIVITIES, IDS_FILTER_KIND_ENTITIES, IDS_FILTER_KIND_ALL})
        m_kind.AddString(LoadResString(id));
    // SetCurSel sends no selection notice, so OnKindChanged does not run here.
    m_kind.SetCurSel(0);

    const CWizardPageLayout layout = CWizardPageLayout::Of(GetOwner());
    const int x = layout.X(), f = layout.R() - x, h = layout.H();
    // The height of 200 includes the drop-down list, not just the closed box.
    m_kind.MoveWindow(x, layout.top + 10, f, 200);
    // With h = 400 the list starts at top + 55 and is 310 high, so the progress row begins at top
    // + 370.
    const int listTop = layout.top + 15 + h / 10, listHeight = 8 * h / 10 - 10;
    m_list.MoveWindow(x, listTop, f, listHeight);
    m_list.InsertColumn(0, LoadResString(IDS_FILTER_COLUMN), LVCFMT_LEFT, f - 5);
    const int y = listTop + listHeight + 5, rowHeight = layout.bottom - 5 - y;
    m_progress.MoveWindow(x, y, f / 2, rowHeight);
    m_progress.ShowWindow(SW_HIDE);
    MoveControl(this, kStatusId, x + f / 2 + 5, y, f - f / 2 - 5, rowHeight);
    layout.PlaceSideAndPage(this);
    (void)kSideId;
    return TRUE;
}

void CWzdPageFilter::OnKindChanged() {
    m_nKind = m_kind.GetCurSel();
    if (m_nKind == 1 || m_nKind == 2) {
        m_list.EnableWindow(TRUE);
        FillList();
    } else {
        m_list.DeleteAllItems();
        m_list.EnableWindow(FALSE);
    }
}

void CWzdPageFilter::Status(UINT id) {
    SetDlgItemText(kStatusId, id ? LoadResString(id) : CString());
    // FillList keeps the message loop waiting, so the new text has to be painted at once to be
    // seen.
    if (CWnd* status = GetDlgItem(kStatusId)) status->UpdateWindow();
}

void CWzdPageFilter::FillList() {
    const bool entities = m_nKind == 2;
    m_list.DeleteAllItems();
    m_list.SetRedraw(FALSE);
    // Each step is worth kStepUnits, so that the long weighing can move the bar within its own.
    constexpr int kStepUnits = 100;
    m_progress.SetRange32(0, (entities ? 8 : 7) * kStepUnits);
    m_progress.SetStep(kStepUnits);
    m_progress.SetPos(0);
    m_progress.ShowWindow(SW_SHOW);

    // The preview weighs a working copy of the timetable: the same entries the run will add and
    // the same fixing of placed entries, while the document's own entries are put back untouched.
    CTimetableEntryArray live;
    // The swap moves the original entries into live, and the document then gets the copy. The
    // preparation steps work on m_data itself, so the copy has to stand there while they run.
    live.swap(m_data.m_arrEntries);
    m_data.m_arrEntries = live;
    Status(IDS_FILTER_CREATING);
    m_data.CreateUnplacedEntries();
    m_progress.StepIt();
    Status(IDS_FILTER_COLLECTING);
    CSolverWork work;
    CollectSlotOptions(m_data, nullptr, work, m_data.m_nMode == 0);
    m_progress.StepIt();
    // Only mode 0, the exhaustive search, fixes placed entries. The bar's step is taken in either
    // case, so the later positions are the same in every mode.
    if (m_data.m_nMode == 0) {
        Status(IDS_FILTER_FIXING);
        FixPlacedEntries(m_data);
    }
    m_progress.StepIt();
    Status(IDS_FILTER_WEIGHING);
    const int weighFrom = m_progress.GetPos();
    WeighSlotConflicts(nullptr, m_data, [&](std::size_t done, std::size_t total) {
        // The bar moves within this one step: from 300, with 50 of 200 done, it stands at 325. The
        // maximum with 1 avoids a division by zero when there is nothing to weigh.
        m_progress.SetPos(weighFrom + static_cast<int>(kStepUnits * done / std::max<std::size_t>(total, 1)));
        m_progress.UpdateWindow();
    });
    // StepIt adds to the current position, so the bar first returns to the step's start. From 400
    // it would go on to 500 instead of ending at 400.
    m_progress.SetPos(weighFrom);
    m_progress.StepIt();
    Status(IDS_FILTER_ACTIVITY_WEIGHTS);
    m_data.BuildActivityWeights();
    m_progress.StepIt();
    if (entities) {
        Status(IDS_FILTER_ENTITY_WEIGHTS);
        m_data.BuildEntityWeights();
        m_progress.StepIt();
    }
    Status(IDS_FILTER_TIDYING);
    // The originals return to the document, and live now holds the worked copy, which is dropped
    // on return. Whatever needs the worked entries must come before this line; the weights read
    // below are already built.
    m_data.m_arrEntries.swap(live);
    m_progress.StepIt();

    int row = 0;
    if (entities) {
        for (const CEntityWeight& weight : m_data.m_arrEntityWeights) {
            // For an entity its type number picks the image; activity rows all use kActivityImage.
            const int index = m_list.InsertItem(row, weight.m_strName, weight.m_nType);
            m_list.SetItemData(index, static_cast<DWORD_PTR>(weight.m_nEntity));
            ++row;
        }
    } else {
        for (const CActivityWeight& weight : m_data.m_arrActivityWeights) {
            const auto activity = m_data.FindActivity(weight.m_nActivity);
            // A weight whose activity is not found uses up no row number, so the rows stay
            // contiguous.
            if (activity == m_data.m_arrActivities.end()) continue;
            CString text;
            text.Format(IDS_FILTER_ACTIVITY_ROW, activity->GetDisplayName().GetString(),
                        FormatActivityMembersOfType(m_data, weight, kEntityTeacher).GetString(),
                        FormatActivityMembersOfType(m_data, weight, kEntityClass).GetString());
            const int index = m_list.InsertItem(row, text, kActivityImage);
            m_list.SetItemData(index, static_cast<DWORD_PTR>(weight.m_nActivity));
            ++row;
        }
    }
    // The first 11 rows start ticked as a proposal; a list of 4 rows has all 4 ticked.
    for (int k = 0; k < std::min(row, kCheckedRows); ++k) m_list.SetCheck(k, TRUE);

    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
    m_progress.ShowWindow(SW_HIDE);
    m_progress.SetPos(0);
    Status(0);
}

int CWzdPageFilter::OnWizardNext() {
    m_nKind = m_kind.GetCurSel();
    // Cleared first, so that going back and choosing another kind leaves no ids from the earlier
    // choice.
    m_data.m_arrSolverIds.clear();
    if (m_nKind == 1 || m_nKind == 2) {
        for (int k = 0; k < m_list.GetItemCount(); ++k) {
            if (!m_list.GetCheck(k)) continue;
            const int id = static_cast<int>(m_list.GetItemData(k));
            // An id goes into the list only if the document still finds it. Entity id 0 is refused
            // even before the search.
            const bool exists = m_nKind == 1 ? m_data.FindActivity(id) != m_data.m_arrActivities.end()
                                             : id != 0 && m_data.FindEntity(id) != m_data.m_arrEntities.end();
            if (exists) m_data.m_arrSolverIds.push_back(id);
        }
    }
    m_data.m_nSolverSelection = m_nKind;
    return 0;
}
