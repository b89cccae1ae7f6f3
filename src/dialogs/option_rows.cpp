/*
 * Builds labelled rows in an option tree, each with an editor suited to one kind of value. Insert
 * allocates the item, hands it to the tree and sets its texts; the public builders then create the
 * editor and fill it. A builder returns its row even when the editor could not be created, so a
 * returned pointer does not prove that the value is shown. The tree is held by reference and must
 * outlive this object.
 */
#include "dialogs/option_rows.h"

#include <climits>

#include "controls/option_tree.h"
#include "controls/option_tree_item_check_box.h"
#include "controls/option_tree_item_color.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_date.h"
#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_file.h"
#include "controls/option_tree_item_image.h"
#include "controls/option_tree_item_radio.h"
#include "controls/option_tree_item_spinner.h"
#include "controls/option_tree_item_static.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "platform/core/window_styles.h"
#include "resource_ids.h"

namespace {

constexpr DWORD kLongTextEditStyle = 0x10C0;  // ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN
constexpr DWORD kTextOptionMultiLine = 0x40000;
constexpr DWORD kCheckFrame = 0x400;
constexpr DWORD kColourOptions = 0x40000;
constexpr DWORD kSpinnerOptions = 0x40400;
constexpr DWORD kImageOptions = 0x40000;
constexpr DWORD kLongDateStyle = 4;  // DTS_LONGDATEFORMAT
constexpr DWORD kFileOptions = 0x60000;  // open-file dialog, full path shown
constexpr DWORD kOpenFileDialog = 2;

// The fill styles in hatch-number order: six hatches, plain, four gradients.
struct HatchImage {
    UINT icon;
    UINT tip;
};
// The position in this array is the hatch number that AddHatch selects by, so 0 is horizontal, 6
// plain and 10 the last gradient. Reordering or inserting entries would change what existing
// numbers mean; a new style belongs at the end.
constexpr HatchImage kHatchImages[] = {
    {IDI_HATCH_HORIZONTAL, IDS_DLG_HATCH_HORIZONTAL},   {IDI_HATCH_VERTICAL, IDS_DLG_HATCH_VERTICAL},
    {IDI_HATCH_FDIAGONAL, IDS_DLG_HATCH_FALLING},         {IDI_HATCH_BDIAGONAL, IDS_DLG_HATCH_RISING},
    {IDI_HATCH_CROSS, IDS_DLG_HATCH_CROSS},             {IDI_HATCH_DIAGCROSS, IDS_DLG_HATCH_DIAGONAL_CROSS},
    {IDI_FILL_PLAIN, IDS_DLG_HATCH_PLAIN},             {IDI_FILL_GRADIENT_H, IDS_DLG_HATCH_GRADIENT_ACROSS},
    {IDI_FILL_GRADIENT_V, IDS_DLG_HATCH_GRADIENT_DOWN}, {IDI_FILL_GRADIENT_H2, IDS_DLG_HATCH_MIRRORED_ACROSS},
    {IDI_FILL_GRADIENT_V2, IDS_DLG_HATCH_MIRRORED_DOWN},
};

}  // namespace

// The template body is visible only in this file, so a new kind of row needs its builder here too.
template <class Item>
Item* COptionRows::Insert(COptionTreeItem* parent, const CString& label, const CString& info) {
    auto* item = new Item;
    // The item joins the tree before it gets its texts, and before the calling builder creates the
    // editor.
    m_tree.InsertItem(parent, item);
    item->SetLabel(label);
    item->SetInfoText(info);
    return item;
}

// A group is a plain item without an editor. Its returned pointer is what callers pass as the
// parent of the rows that belong under it.
COptionTreeItem* COptionRows::AddGroup(COptionTreeItem* parent, const CString& label, const CString& info) {
    return Insert<COptionTreeItem>(parent, label, info);
}

COptionTreeItemEdit* COptionRows::AddText(COptionTreeItem* parent, const CString& label, const CString& info,
                                            const CString& value) {
    auto* row = Insert<COptionTreeItemEdit>(parent, label, info);
    // The value is set only once the edit window exists; if creation fails, the row stays in the
    // tree with its label and description.
    if (row->CreateEditWindow(0, 0)) row->SetWindowText(value);
    return row;
}

COptionTreeItemEdit* COptionRows::AddCount(COptionTreeItem* parent, const CString& label, const CString& info,
                                             const CString& value) {
    auto* row = Insert<COptionTreeItemEdit>(parent, label, info);
    // The lower limit 0 rules out negative counts, and INT_MAX keeps an accepted number within an
    // int. The value itself is passed as text so that a blank can be shown, which a number could
    // not express.
    row->SetNumberRange(0, INT_MAX);
    if (row->CreateEditWindow(0, OT_EDIT_NUMERICAL)) row->SetWindowText(value);
    return row;
}

COptionTreeItemEdit* COptionRows::AddLongText(COptionTreeItem* parent, const CString& label, const CString& info,
                                                const CString& value) {
    auto* row = Insert<COptionTreeItemEdit>(parent, label, info);
    // The first argument holds Windows edit styles, the second an option of the tree's own editor.
    // ES_WANTRETURN lets Enter start a new line in the text instead of pressing the dialog's
    // default button.
    if (row->CreateEditWindow(kLongTextEditStyle, kTextOptionMultiLine)) row->SetWindowText(value);
    return row;
}

COptionTreeItemComboBox* COptionRows::AddListText(COptionTreeItem* parent, const CString& label,
                                                    const CString& info, const std::vector<CString>& list,
                                                    const CString& value, bool select) {
    auto* row = Insert<COptionTreeItemComboBox>(parent, label, info);
    // Without a combo window there is nothing to fill, so the row is returned as it is.
    if (!row->CreateComboWindow(0)) return row;
    // The entries have to be in before the search below, which looks through the filled list.
    for (const CString& entry : list) row->AddString(entry);
    // The entry that equals the value; a search by prefix could pick another one.
    const int index = select && !value.IsEmpty() ? row->FindStringExact(-1, value) : CB_ERR;
    // With the entries "Pour slab" and "Pour" and the value "Pour", index 1 is selected. An empty
    // value is not searched for, and like a value missing from the list it goes in as plain text.
    if (index != CB_ERR) row->SetCurSel(index);
    else row->SetWindowText(value);
    return row;
}

COptionTreeItemComboBox* COptionRows::AddDropList(COptionTreeItem* parent, const CString& label, const CString& info,
                                                  const std::vector<CString>& list, int selected) {
    auto* row = Insert<COptionTreeItemComboBox>(parent, label, info);
    if (!row->CreateComboWindow(CBS_DROPDOWNLIST)) return row;
    for (const CString& entry : list) row->AddString(entry);
    // The index refers to the order of the list passed in, so it can be set only after all entries
    // are added.
    row->SetCurSel(selected);
    return row;
}

COptionTreeItemFile* COptionRows::AddOpenFile(COptionTreeItem* parent, const CString& label, const CString& info,
                                              const CString& path, const CString& defaultExt, const CString& filter) {
    auto* row = Insert<COptionTreeItemFile>(parent, label, info);
    // No editor window is created here: the row just receives its path and what the file dialog
    // needs when it is opened.
    row->SetDialogOptions(path, defaultExt, filter, kFileOptions, kOpenFileDialog);
    return row;
}

COptionTreeItemRadio* COptionRows::AddChoice(COptionTreeItem* parent, const CString& label, const CString& info,
                                               const std::vector<CString>& options, int checked) {
    auto* row = Insert<COptionTreeItemRadio>(parent, label, info);
    if (!row->CreateRadioWindow()) return row;
    // The comparison yields the checked flag of each option: with three options and checked equal
    // to 1 the flags are false, true, false.
    for (size_t k = 0; k < options.size(); ++k) row->AddOption(static_cast<int>(k) == checked, options[k]);
    return row;
}

COptionTreeItemCheckBox* COptionRows::AddCheck(COptionTreeItem* parent, const CString& label, const CString& info,
                                                 BOOL checked) {
    auto* row = Insert<COptionTreeItemCheckBox>(parent, label, info);
    // The state is set in a separate step because it needs the check window.
    if (row->CreateCheckWindow(FALSE, kCheckFrame)) row->SetCheck(checked);
    return row;
}

COptionTreeItemColor* COptionRows::AddColour(COptionTreeItem* parent, const CString& label, const CString& info,
                                               COLORREF colour) {
    auto* row = Insert<COptionTreeItemColor>(parent, label, info);
    // The colour goes in with the creation call, so no later step has to set it.
    row->CreateColorWindow(kColourOptions, colour, 0);
    return row;
}

COptionTreeItemSpinner* COptionRows::AddNumber(COptionTreeItem* parent, const CString& label, const CString& info,
                                                 int value, int minimum, int maximum) {
    auto* row = Insert<COptionTreeItemSpinner>(parent, label, info);
    // The order is value, minimum, maximum. All three are ints, so the compiler would not notice a
    // swap. The value is passed on without being limited to the range here.
    row->CreateSpinnerWindow(kSpinnerOptions, value, minimum, maximum);
    return row;
}

COptionTreeItemDate* COptionRows::AddDate(COptionTreeItem* parent, const CString& label, const CString& info,
                                            const COleDateTime& date) {
    auto* row = Insert<COptionTreeItemDate>(parent, label, info);
    // DTS_SHOWNONE lets the date field be empty, which the unset case below depends on.
    if (!row->CreateDateWindow(L"yyyy, MMM d, ddd", kLongDateStyle | DTS_SHOWNONE)) return row;
    // A date that was never set shows as an empty field, not as the day that marks it unset.
    if (IsUnplacedDate(date)) row->SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    else row->SetTime(date);
    return row;
}

COptionTreeItemImage* COptionRows::AddHatch(COptionTreeItem* parent, const CString& label, const CString& info,
                                              int hatch, int columns) {
    auto* row = Insert<COptionTreeItemImage>(parent, label, info);
    if (!row->CreateImageWindow(kImageOptions, 16, 16, columns)) return row;
    // Pictures are added in array order, which makes the index of each one equal to its hatch
    // number; SetSelected below relies on that.
    for (const HatchImage& image : kHatchImages) row->AddImage(image.icon, LoadResString(image.tip));
    row->SetSelected(hatch);
    return row;
}

COptionTreeItemStatic* COptionRows::AddStatic(COptionTreeItem* parent, const CString& label, const CString& info,
                                                const CString& value) {
    auto* row = Insert<COptionTreeItemStatic>(parent, label, info);
    // There is no editor to create, so the text is set directly; with the default empty value just
    // the label shows.
    row->SetStaticText(value);
    return row;
}

