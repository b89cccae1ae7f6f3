/*
 * Runs the options page: builds a tree of rows, shows the values in force in it and carries edited
 * rows back on Apply. Document rows go through a COptionsModel, which checks them and hands back
 * marks for those refused; program rows are written straight to the application object. The rows
 * are built once, and the same row pointers then serve loading, reading and comparing, so a new
 * row needs its place in each of these steps. A load overwrites the tree's values and clears its
 * marks, which is why Apply reads the language before the model runs and marks refused rows only
 * after its last load.
 */
#include "dialogs/wnd_options.h"

#include <algorithm>

#include "app/scheduler_app.h"
#include "controls/app_document.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_date.h"
#include "controls/option_tree_item_file.h"
#include "controls/option_tree_item_radio.h"
#include "controls/option_tree_item_spinner.h"
#include "dialogs/mark_tree_item.h"
#include "dialogs/option_rows.h"
#include "frame/main_frame.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "options_engine/options_model.h"
#include "platform/core/file_system.h"
#include "platform/core/load_res_string.h"
#include "platform/core/window_styles.h"
#include "platform/ui/cmd_target.h"
#include "platform/ui/message_box.h"
#include "resource_ids.h"

namespace {

constexpr DWORD kOptionsTreeStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kOptionsTreeOptions = 0x19;  // info pane, shaded expand column and root rows
constexpr int kLabelColumn = 200;
// The weekday names of 1, 2 and 3 January 2000 (a Saturday, a Sunday, a Monday).
constexpr UINT kFirstWeekdayNames[] = {IDS_WEEKDAY_SATURDAY, IDS_WEEKDAY_SUNDAY, IDS_WEEKDAY_MONDAY};

// The place of an id in the list becomes the option's index, and that index is what gets stored
// and compared. Reordering the ids of a choice therefore changes the meaning of values already
// stored.
std::vector<CString> Texts(std::initializer_list<UINT> ids) {
    std::vector<CString> texts;
    for (UINT id : ids) texts.push_back(LoadResString(id));
    return texts;
}

std::vector<CString> OnOff() { return Texts({IDS_OPT_ON, IDS_OPT_OFF}); }

// Option 0 (on) for a set flag, option 1 (off) otherwise; and back.
int OnOffIndex(int flag) { return flag ? 0 : 1; }
// A missing row reads as 0, and so does every checked index other than 0.
int FlagOf(const COptionTreeItemRadio* row) { return row && row->GetCheckedIndex() == 0 ? 1 : 0; }

// A missing row gives -1, which matches no option.
int CheckedIndex(const COptionTreeItemRadio* row) { return row ? row->GetCheckedIndex() : -1; }

// The value starts as the fallback, so a missing row hands back what the caller already had and
// the setting stays unchanged.
int NumberOf(const COptionTreeItemSpinner* row, int fallback) {
    int value = fallback;
    if (row) row->GetIntValue(value);
    return value;
}

void Check(COptionTreeItemRadio* row, int index) {
    if (row) row->SetCheckedIndex(index);
}

void SetNumber(COptionTreeItemSpinner* row, int value) {
    if (row) row->SetIntText(value);
}

}  // namespace

BEGIN_MESSAGE_MAP(CWndOptions, CFramePage)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(ID_OPTIONS_APPLY, &CWndOptions::OnApply)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_APPLY, &CWndOptions::OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_OPTIONS_REVERT, &CWndOptions::OnRevert)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_REVERT, &CWndOptions::OnUpdateRevert)
    ON_COMMAND(ID_DELETE_ACTIVITIES_WITHOUT_ENTRIES, &CWndOptions::OnDeleteActivitiesWithoutEntries)
    ON_COMMAND(ID_DELETE_ENTITIES_WITHOUT_ENTRIES, &CWndOptions::OnDeleteEntitiesWithoutEntries)
    ON_COMMAND(ID_DELETE_ENTITIES_WITHOUT_ACTIVITIES, &CWndOptions::OnDeleteEntitiesWithoutActivities)
    ON_COMMAND(ID_DELETE_ACTIVITIES_WITHOUT_MEMBERS, &CWndOptions::OnDeleteActivitiesWithoutMembers)
    ON_COMMAND(ID_ACTIVITY_PALETTE, &CWndOptions::OnPalette)
    ON_UPDATE_COMMAND_UI(ID_ACTIVITY_PALETTE, &CWndOptions::OnUpdatePalette)
    ON_COMMAND(ID_EDIT_CATEGORIES, &CWndOptions::OnEditCategories)
    ON_COMMAND(ID_EDIT_FUNDERS, &CWndOptions::OnEditFunders)
    ON_COMMAND(ID_EDIT_REWARDS, &CWndOptions::OnEditRewards)
    ON_COMMAND(ID_EDIT_ACTIVITY_NAMES, &CWndOptions::OnEditActivityNames)
    ON_COMMAND(ID_EDIT_HOLIDAYS, &CWndOptions::OnHolidays)
    ON_COMMAND(ID_EDIT_DAY_SCHEDULE, &CWndOptions::OnDaySchedule)
    ON_COMMAND(ID_RUN_SOLVER, &CWndOptions::OnRunSolver)
    ON_COMMAND(ID_IMPORT_ENTITIES, &CWndOptions::OnImportEntities)
    ON_COMMAND(ID_IMPORT_ENTITY_LIST, &CWndOptions::OnImportEntityList)
    ON_COMMAND(ID_IMPORT_ROOMS, &CWndOptions::OnImportRooms)
    ON_COMMAND(ID_IMPORT_ACTIVITIES, &CWndOptions::OnImportActivities)
    ON_COMMAND(ID_IMPORT_TIMETABLE, &CWndOptions::OnImportTimetable)
    ON_COMMAND(ID_EXPORT_SETTINGS, &CWndOptions::ExportSettings)
    ON_COMMAND(ID_IMPORT_SETTINGS, &CWndOptions::ImportSettings)
END_MESSAGE_MAP()

CWndOptions::CWndOptions() = default;
CWndOptions::~CWndOptions() = default;

// Gives a reference in every case, so callers need no null test. Without an application document
// they all get the same static empty one, which lives as long as the program.
CScheduleData& CWndOptions::Document() {
    static CScheduleData empty;
    CScheduleData* data = GetAppDocument();
    return data ? *data : empty;
}

CSchedulerApp* CWndOptions::App() { return GetSchedulerApp(); }

// Returning -1 makes Windows give up creating the page, so that is kept for a failure of the base
// class.
int CWndOptions::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFramePage::OnCreate(lpCreateStruct) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    // Without the tree the page stays empty; apply and revert then find no rows.
    if (!m_tree.Create(kOptionsTreeStyle, client, this, kTreeId, kOptionsTreeOptions)) return 0;
    m_tree.SetNotify(TRUE, this);
    m_tree.SetColumnWidth(kLabelColumn);
    // The rows must exist before the load, which fills them through the pointers set here. Most of
    // the starting values given in BuildRows are placeholders that the load replaces at once.
    BuildRows();
    LoadFromDocument();
    m_tree.ExpandAllItems();
    return 0;
}

// Creates the rows group by group and keeps a pointer to each row that is read later. Without an
// application object the rows start from neutral values, and the language row is left out.
void CWndOptions::BuildRows() {
    COptionRows rows(m_tree);
    CScheduleData& data = Document();
    CSchedulerApp* app = App();
    auto text = [](UINT id) { return LoadResString(id); };

    COptionTreeItem* plan = rows.AddGroup(nullptr, text(IDS_OPT_PLAN_GROUP), text(IDS_OPT_PLAN_GROUP_INFO));
    m_pPlanKind = rows.AddChoice(plan, text(IDS_OPT_PLAN_KIND), text(IDS_OPT_PLAN_KIND_INFO),
                                 Texts({IDS_OPT_WEEK_TEMPLATE, IDS_OPT_DATED_PLAN}), data.HasDefaultStartDate() ? 0 : 1);
    // The order counts: the row is later selected by the index from GetFirstWeekDayIndex, while
    // GetFirstWeekdayChoice reads it back by its text. Both have to agree with these three names.
    m_pFirstWeekday = rows.AddDropList(plan, text(IDS_OPT_FIRST_WEEKDAY), text(IDS_OPT_FIRST_WEEKDAY_INFO),
                                       Texts({IDS_WEEKDAY_SATURDAY, IDS_WEEKDAY_SUNDAY, IDS_WEEKDAY_MONDAY}), 0);
    m_pStartDate = rows.AddDate(plan, text(IDS_OPT_START_DATE), text(IDS_OPT_START_DATE_INFO), data.GetStartDate());
    m_pDays = rows.AddNumber(plan, text(IDS_OPT_DAYS), text(IDS_OPT_DAYS_INFO), 6, 1, 21);
    m_pHourIndex = rows.AddNumber(plan, text(IDS_OPT_HOUR_INDEX), text(IDS_OPT_HOUR_INDEX_INFO), 0, 0, 10);

    COptionTreeItem* view = rows.AddGroup(nullptr, text(IDS_OPT_VIEW_GROUP), text(IDS_OPT_VIEW_GROUP_INFO));
    m_pTitleFormat = rows.AddChoice(view, text(IDS_OPT_TITLE_FORMAT), text(IDS_OPT_TITLE_FORMAT_INFO),
                                    Texts({IDS_OPT_TITLE_WEEKDAY, IDS_OPT_TITLE_WEEKDAY_DATE, IDS_OPT_TITLE_DATE}), 0);
    m_pMaxTabs = rows.AddNumber(view, text(IDS_OPT_MAX_TABS), text(IDS_OPT_MAX_TABS_INFO), 30, 1, 99);

    COptionTreeItem* program = rows.AddGroup(nullptr, text(IDS_OPT_PROGRAM_GROUP), text(IDS_OPT_PROGRAM_GROUP_INFO));
    // The setting stored is the option's index, not a number of minutes: 0 is off, and 1, 2 and 3
    // stand for the options named 5, 10 and 15.
    m_pAutoSave = rows.AddChoice(program, text(IDS_OPT_AUTOSAVE), text(IDS_OPT_AUTOSAVE_INFO),
                                 Texts({IDS_OPT_AUTOSAVE_OFF, IDS_OPT_AUTOSAVE_5, IDS_OPT_AUTOSAVE_10, IDS_OPT_AUTOSAVE_15}),
                                 0);
    m_pClock = rows.AddChoice(program, text(IDS_OPT_CLOCK), text(IDS_OPT_CLOCK_INFO), OnOff(), 0);
    m_pContactsTips = rows.AddChoice(program, text(IDS_OPT_CONTACTS_TIPS), text(IDS_OPT_CONTACTS_TIPS_INFO), OnOff(), 0);

    COptionTreeItem* pages = rows.AddGroup(nullptr, text(IDS_OPT_PAGES_GROUP), text(IDS_OPT_PAGES_GROUP_INFO));
    m_pMinColumnWidth = rows.AddNumber(pages, text(IDS_OPT_MIN_COLUMN_WIDTH), text(IDS_OPT_MIN_COLUMN_WIDTH_INFO), 100,
                                       50, 500);
    // On is the first option, so a set flag has to be turned into index 0 and a cleared one into
    // index 1.
    m_pTts = rows.AddChoice(pages, text(IDS_OPT_TTS), text(IDS_OPT_TTS_INFO), OnOff(), OnOffIndex(app ? app->m_bTts : 0));
    m_pSeparatePages =
        rows.AddChoice(pages, text(IDS_OPT_SEPARATE_PAGES), text(IDS_OPT_SEPARATE_PAGES_INFO), OnOff(), 0);
    m_pNewsFeed = rows.AddOpenFile(pages, text(IDS_OPT_NEWS_FEED), text(IDS_OPT_NEWS_FEED_INFO),
                                   app ? app->m_strRss : CString(), L"xml", L"XML files|*.xml|");

    COptionTreeItem* look = rows.AddGroup(nullptr, text(IDS_OPT_LOOK_GROUP), text(IDS_OPT_LOOK_GROUP_INFO));
    std::vector<CString> languages;
    FillLanguageList(languages);
    // The row is built only when at least one language pack was found and the application takes
    // its language from the packs. Otherwise m_pLanguage stays null, which is why each use of it
    // tests the pointer first.
    if (!languages.empty() && app && app->m_bLanguageFromLocale)
        m_pLanguage = rows.AddDropList(look, text(IDS_OPT_LANGUAGE), text(IDS_OPT_LANGUAGE_INFO), languages,
                                       LanguageIndex(languages, app->m_strLanguage));
    m_pExplorerStyle = rows.AddChoice(
        look, text(IDS_OPT_EXPLORER_STYLE), text(IDS_OPT_EXPLORER_STYLE_INFO),
        Texts({IDS_OPT_EXPLORER_STYLE_0, IDS_OPT_EXPLORER_STYLE_1, IDS_OPT_EXPLORER_STYLE_2, IDS_OPT_EXPLORER_STYLE_3}),
        app ? app->m_nExplorerBarStyle : 0);
    m_pTabStyle = rows.AddChoice(look, text(IDS_OPT_TAB_STYLE), text(IDS_OPT_TAB_STYLE_INFO),
                                 Texts({IDS_OPT_TAB_STYLE_0, IDS_OPT_TAB_STYLE_1, IDS_OPT_TAB_STYLE_2,
                                        IDS_OPT_TAB_STYLE_3, IDS_OPT_TAB_STYLE_4}),
                                 app ? app->m_nTabStyle : 0);
}

void CWndOptions::OnSize(UINT nType, int cx, int cy) {
    CFramePage::OnSize(nType, cx, cy);
    // A size message can come before the tree has a window, and there is none at all when creating
    // the tree failed.
    if (!m_tree.m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    m_tree.MoveWindow(&client, TRUE);
    // Painting is switched on first, because with redraw off the update and the invalidation below
    // would show nothing. The tree also takes the keyboard focus on each size change.
    m_tree.SendMessage(WM_SETREDRAW, TRUE, 0);
    m_tree.UpdateWindow();
    m_tree.SetFocus();
    m_tree.Invalidate();
}

// Command routing also carries the queries that enable or grey buttons, so this runs often.
// UpdateWindow paints only when some part of the tree is waiting to be painted, so the extra call
// costs little and the tree is up to date before a handler runs.
BOOL CWndOptions::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_tree.m_hWnd) m_tree.UpdateWindow();
    return CFramePage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Reloads the rows on each kind of update except a change of the current entity. A reload discards
// edits that were not applied, so merely picking another entity must not cause one.
void CWndOptions::Update(int kind) {
    if (kind == kUpdateCurrentEntity) return;
    // After maximizing, a visible tree is repainted and focused first; the rows are then reloaded
    // as for the other kinds.
    if (kind == kUpdateMaximized && IsWindowVisible() && m_tree.m_hWnd) {
        m_tree.SendMessage(WM_SETREDRAW, TRUE, 0);
        m_tree.Invalidate();
        m_tree.UpdateWindow();
        m_tree.SetFocus();
    }
    LoadFromDocument();
}

int CWndOptions::LanguageIndex(const std::vector<CString>& languages, const CString& language) {
    const auto found = std::find(languages.begin(), languages.end(), language);
    return found == languages.end() ? 0 : static_cast<int>(found - languages.begin());
}

// Also empty when the row has no window. OnApply tests for the same window before it stores the
// language, so that empty text does not replace the setting.
CString CWndOptions::LanguageShown() const {
    CString language;
    if (m_pLanguage && m_pLanguage->m_hWnd) m_pLanguage->GetWindowText(language);
    return language;
}

void CWndOptions::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// The list is emptied first, so without an application object the caller gets no languages rather
// than its old ones.
void CWndOptions::FillLanguageList(std::vector<CString>& list) {
    list.clear();
    CSchedulerApp* app = App();
    if (!app) return;
    // The packs are resource scripts beside the program: Locale/<name>.rc.
    for (const CString& name : FindFiles(CombinePath(app->GetAppFolder(), L"Locale"), L"*.rc")) {
        const CString file = GetPathFileName(name);
        // "Polish.rc" gives "Polish", and so does "Polish.RC", since case is ignored. A file
        // called just ".rc" has a length of 3 and is left out, as its name would be empty.
        if (file.GetLength() > 3 && file.Right(3).CompareNoCase(L".rc") == 0) list.push_back(file.Left(file.GetLength() - 3));
    }
}

// Compares the shown text with the loaded weekday names, so both have to come from the same string
// resources. A missing row or any other text falls through to day 3, the Monday.
COleDateTime CWndOptions::GetFirstWeekdayChoice() const {
    CString text;
    if (m_pFirstWeekday && m_pFirstWeekday->m_hWnd) m_pFirstWeekday->GetWindowText(text);
    int day = 3;
    if (text == LoadResString(kFirstWeekdayNames[0]))
        day = 1;
    else if (text == LoadResString(kFirstWeekdayNames[1]))
        day = 2;
    return COleDateTime(2000, 1, day, 0, 0, 0);
}

COLORREF CWndOptions::MakeRandomColour() {
    // Masking with 0x7F leaves 0 to 127, so each part lies between 128 and 255: a draw ending in
    // 0x05 gives 133. Separate statements fix the order of the draws; inside one expression the
    // compiler could choose it, and the same seed could give other colours.
    const int red = 128 + static_cast<int>(m_random.GenRandInt32() & 0x7F);
    const int green = 128 + static_cast<int>(m_random.GenRandInt32() & 0x7F);
    const int blue = 128 + static_cast<int>(m_random.GenRandInt32() & 0x7F);
    return RGB(red, green, blue);
}

// Copies the rows into the model and the application. The model only holds the document's values
// until Apply checks them, whereas the program's settings take effect here, whether or not the
// model later refuses a row. The model must be loaded beforehand, because its values are the
// fallbacks for rows that cannot be read.
void CWndOptions::ReadControls(COptionsModel& model) {
    CScheduleData& data = Document();
    CSchedulerApp* app = App();
    // The first weekday of a document with entries is the document's and changes with Apply; an
    // empty document follows the program's setting, which changes at once.
    model.m_dtFirstWeekday = GetFirstWeekdayChoice();
    if (data.m_arrEntities.empty() && app) app->m_dtFirstWeekDay = model.m_dtFirstWeekday;
    model.m_nPlanKind = CheckedIndex(m_pPlanKind);
    if (m_pStartDate && m_pStartDate->m_hWnd) m_pStartDate->GetTime(model.m_dtChosenStart);
    if (model.m_nPlanKind == 0) model.m_dtChosenStart = model.m_dtFirstWeekday;
    model.m_nDays = NumberOf(m_pDays, model.m_nDays);
    model.m_nHourIndex = NumberOf(m_pHourIndex, model.m_nHourIndex);
    model.m_nTitleFormat = CheckedIndex(m_pTitleFormat);
    // Without an application object only the document's values are read.
    if (!app) return;

    app->m_nAutoSave = CheckedIndex(m_pAutoSave);
    app->m_bClock = FlagOf(m_pClock);
    app->m_bSeparatePages = FlagOf(m_pSeparatePages);
    app->m_bContactsTt = FlagOf(m_pContactsTips);
    app->m_bTts = FlagOf(m_pTts);
    app->m_nMinColumnWidth = NumberOf(m_pMinColumnWidth, app->m_nMinColumnWidth);
    app->m_nMaxTabs = NumberOf(m_pMaxTabs, app->m_nMaxTabs);
    if (m_pNewsFeed) app->m_strRss = m_pNewsFeed->GetPath();
    CMainFrame* frame = app->GetMainFrame();
    app->m_nTabStyle = CheckedIndex(m_pTabStyle);
    // The frame takes the new look at once, with no restart; without a frame the style is only
    // stored.
    if (frame) frame->ApplyTabStyle(app->m_nTabStyle);
    app->m_nExplorerBarStyle = CheckedIndex(m_pExplorerStyle);
    if (frame) {
        frame->ApplyExplorerBarStyle(app->m_nExplorerBarStyle);
        frame->GetExplorerBar().Invalidate();
    }
}

// Marks of an earlier Apply go first, then the model is loaded, filled from the rows and applied.
// Loading before ReadControls matters, since the number rows fall back on the model's values.
void CWndOptions::OnApply() {
    if (!m_tree.m_hWnd) return;
    m_tree.m_markManager.RemoveAllMarks(TRUE);
    CScheduleData& data = Document();
    COptionsModel model(data);
    model.LoadFromDocument();
    // The language is read before the model applies: the update the plan's changes send
    // shows every row's value in force again.
    const CString language = LanguageShown();
    ReadControls(model);
    // The model validates every row first and applies those that are not refused.
    std::vector<COptionsModel::Mark> marks;
    model.Apply(marks);
    CSchedulerApp* app = App();
    if (m_pLanguage && m_pLanguage->m_hWnd && app) {
        // The message appears only when the language really changed, with case ignored. The name
        // is stored either way, in the form the row shows.
        if (language.CompareNoCase(app->m_strLanguage) != 0)
            MessageBox(LoadResString(IDS_OPTIONS_LANGUAGE_NEXT_START), LoadResString(IDS_OPTIONS_APPLY_CAPTION),
                       MB_OK | MB_ICONINFORMATION);
        app->m_strLanguage = language;
    }
    // The load comes before the marking because it removes all marks; the other way round the
    // refused rows would lose theirs at once.
    LoadFromDocument();
    if (!marks.empty()) ShowRefusedRows(marks);
}

// Finds the tree row for each mark, marks it with the reason and gathers one line per row for a
// single message. A mark that is neither for the plan kind nor for the start date is taken as the
// days row, so a further kind of row in the model needs its own branch here, both for the pointer
// and for the label.
void CWndOptions::ShowRefusedRows(const std::vector<COptionsModel::Mark>& marks) {
    // The refused rows show the document's values again, marked with the reason.
    CString lines;
    for (const COptionsModel::Mark& mark : marks) {
        const bool kind = mark.row == COptionsModel::Row::PlanKind;
        const bool start = mark.row == COptionsModel::Row::StartDate;
        COptionTreeItem* row = kind ? static_cast<COptionTreeItem*>(m_pPlanKind)
                               : start ? static_cast<COptionTreeItem*>(m_pStartDate)
                                       : static_cast<COptionTreeItem*>(m_pDays);
        const CString reason = LoadResString(mark.textId);
        MarkTreeItem(m_tree, row, reason);
        CString line;
        // Format takes plain character pointers. The loaded strings are temporaries that live
        // until the end of this statement, so their pointers stay valid during the call.
        line.Format(LoadResString(IDS_OPTIONS_NOT_APPLIED_ROW),
                    LoadResString(kind ? IDS_OPT_PLAN_KIND : start ? IDS_OPT_START_DATE : IDS_OPT_DAYS).GetString(),
                    reason.GetString());
        lines += line + L"\n";
    }
    CString text;
    text.Format(LoadResString(IDS_OPTIONS_NOT_APPLIED), lines.GetString());
    // The other rows were applied: the box tells which were kept and why, it reports no failure.
    MessageBox(text, LoadResString(IDS_OPTIONS_APPLY_CAPTION), MB_OK | MB_ICONINFORMATION);
}

// Drops edits that were not applied yet. It does not take back an earlier Apply, whose values are
// by then the ones in force.
void CWndOptions::OnRevert() { LoadFromDocument(); }

// Revert has something to do when a row it takes back differs from the value in force, or a
// refused row still carries its mark.
void CWndOptions::OnUpdateRevert(CCmdUI* pCmdUI) { pCmdUI->Enable(RowsDifferFromDocument()); }

bool CWndOptions::RowsDifferFromDocument() {
    if (!m_tree.m_hWnd) return false;
    // A refused row already shows the document's value again, so comparing values would miss it;
    // the mark alone keeps Revert enabled until a load clears it.
    if (m_tree.m_markManager.GetMarkCount() > 0) return true;
    CScheduleData& data = Document();
    // A row that was not built never counts as different.
    const auto differs = [](const COptionTreeItemRadio* row, int index) { return row && row->GetCheckedIndex() != index; };
    // The expected value doubles as the fallback, so a spinner whose text leaves it untouched
    // counts as unchanged.
    const auto numberDiffers = [](const COptionTreeItemSpinner* row, int value) { return row && NumberOf(row, value) != value; };
    if (differs(m_pPlanKind, data.HasDefaultStartDate() ? 0 : 1) || numberDiffers(m_pDays, data.m_nDays) ||
        numberDiffers(m_pHourIndex, data.m_nHourIndex) || differs(m_pTitleFormat, data.m_nTitleFormat))
        return true;
    if (m_pStartDate && m_pStartDate->m_hWnd) {
        // While the field has the focus a date may be half typed, and reading it would end the
        // typing after its first key: Revert stays on until the field is left.
        const CWnd* focus = CWnd::GetFocus();
        if (focus && focus->m_hWnd == m_pStartDate->m_hWnd) return true;
        COleDateTime shown;
        m_pStartDate->GetTime(shown);
        const COleDateTime start = data.GetStartDate();
        // Only the calendar day is compared, so a differing time of day does not enable Revert.
        if (shown.GetYear() != start.GetYear() || shown.GetMonth() != start.GetMonth() || shown.GetDay() != start.GetDay())
            return true;
    }
    if (m_pFirstWeekday && m_pFirstWeekday->m_hWnd &&
        m_pFirstWeekday->GetCurSel() != GetFirstWeekDayIndex(data.GetFirstWeekdayDate()))
        return true;
    const CSchedulerApp* app = App();
    // Covers the same program settings that LoadFromDocument restores. A setting loaded there but
    // left out here could be edited without Revert becoming available.
    return app && (differs(m_pAutoSave, app->m_nAutoSave) || numberDiffers(m_pMinColumnWidth, app->m_nMinColumnWidth) ||
                   numberDiffers(m_pMaxTabs, app->m_nMaxTabs) || differs(m_pClock, OnOffIndex(app->m_bClock)) ||
                   differs(m_pSeparatePages, OnOffIndex(app->m_bSeparatePages)) ||
                   differs(m_pContactsTips, OnOffIndex(app->m_bContactsTt)) || differs(m_pTts, OnOffIndex(app->m_bTts)) ||
                   differs(m_pExplorerStyle, app->m_nExplorerBarStyle) || differs(m_pTabStyle, app->m_nTabStyle) ||
                   (m_pNewsFeed && m_pNewsFeed->GetPath() != app->m_strRss) ||
                   (m_pLanguage && LanguageShown() != app->m_strLanguage));
}

// Puts the values in force into every row and clears the marks, discarding whatever was edited. It
// serves the first display, Revert, the updates from outside and the end of Apply, so it must only
// write to the rows and never to the document or the application.
void CWndOptions::LoadFromDocument() {
    if (!m_tree.m_hWnd) return;
    m_tree.m_markManager.RemoveAllMarks(TRUE);
    CScheduleData& data = Document();
    CSchedulerApp* app = App();
    Check(m_pPlanKind, data.HasDefaultStartDate() ? 0 : 1);
    if (m_pStartDate && m_pStartDate->m_hWnd) m_pStartDate->SetTime(data.GetStartDate());
    SetNumber(m_pDays, data.m_nDays);
    // The index is 0 for Saturday, 1 for Sunday and 2 for Monday, in the order BuildRows gave the
    // list.
    if (m_pFirstWeekday && m_pFirstWeekday->m_hWnd) m_pFirstWeekday->SetCurSel(GetFirstWeekDayIndex(data.GetFirstWeekdayDate()));
    SetNumber(m_pHourIndex, data.m_nHourIndex);
    Check(m_pTitleFormat, data.m_nTitleFormat);
    if (app) {
        Check(m_pAutoSave, app->m_nAutoSave);
        SetNumber(m_pMinColumnWidth, app->m_nMinColumnWidth);
        SetNumber(m_pMaxTabs, app->m_nMaxTabs);
        Check(m_pClock, OnOffIndex(app->m_bClock));
        Check(m_pSeparatePages, OnOffIndex(app->m_bSeparatePages));
        Check(m_pContactsTips, OnOffIndex(app->m_bContactsTt));
        Check(m_pTts, OnOffIndex(app->m_bTts));
        Check(m_pExplorerStyle, app->m_nExplorerBarStyle);
        Check(m_pTabStyle, app->m_nTabStyle);
        if (m_pNewsFeed) m_pNewsFeed->SetPath(app->m_strRss);
        if (m_pLanguage && m_pLanguage->m_hWnd) {
            std::vector<CString> languages;
            // The index is looked up in a freshly read list, so it relies on the folder giving the
            // same packs in the same order as when the row was built.
            FillLanguageList(languages);
            m_pLanguage->SetCurSel(LanguageIndex(languages, app->m_strLanguage));
        }
    }
    // Every row shows the value in force, not only the one whose editor is open.
    m_tree.Repaint();
}
