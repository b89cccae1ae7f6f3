// The "SysListView32" control in report mode over a QTreeView: columns, items with sub-item
// texts, item data, images of the small image list, check boxes (LVS_EX_CHECKBOXES), item
// states and selection, groups (shown as header rows with their items below them) and
// per-item colours asked with NM_CUSTOMDRAW. Every other view mode shows as a report too.
// The view reads the rows through a model over the control's own rows, so that a list of
// thousands of rows is filled without making an item object for each.
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/common_control_defs.h"
#include "platform/ui/image_list.h"
#include "platform/ui/header_ctrl.h"
#include "platform/ui/native_control.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_api.h"
#include "platform/ui/window_record.h"

namespace vorn_ui {

namespace {

// The model answers this role with true for column 0 of a group header and nowhere else, so a test
// from another column has to go through the sibling in column 0.
constexpr int kGroupRole = Qt::UserRole + 11;  // set on group header rows

// Each row lives on the heap behind a unique_ptr in m_rows, so its address holds while that vector
// grows or shifts. The waiting list and the shown groups keep plain pointers to rows and depend on
// this.
struct Row {
    // Entry 0 is the item's own text and entry n the text of sub-item n. The vector may be shorter
    // than the column list; readers check its size and take a missing entry as empty.
    std::vector<QString> texts;
    LPARAM param = 0;
    // A negative number means the row shows no icon.
    int image = -1;
    // Holds the LVIS_ bits together with the state image index, which starts at bit 12. With check
    // boxes on, index 1 is a clear box (0x1000) and index 2 a ticked one (0x2000).
    UINT state = 0;
    // This is the id of a group, not its position. A row whose id matches no group is still
    // counted and answered for, but group view has no place for it.
    int groupId = I_GROUPIDNONE;
    // Stays false while the row waits in m_pending, and in group view for a row without a group
    // there. IndexFor gives an invalid index for such a row.
    bool shown = false;  // the view knows of the row
    // Where the row last stood in its shown group: a hint, checked before use, so that a command
    // over every row of a long group does not look each one up from the group's start.
    mutable std::size_t shownAt = 0;
};

// A group as the owner defined it. What the view displays is the copy made from it in Rebuild, so
// a change here becomes visible only after a Rebuild.
struct Group {
    int id = 0;
    QString header;
    UINT align = LVGA_HEADER_LEFT;
    UINT state = 0;
};

// The two lowest bits of a column format hold the justification and the rest are other flags, so
// they are masked off first: LVCFMT_RIGHT (1) combined with LVCFMT_IMAGE still gives 1, and the
// text goes right.
Qt::Alignment AlignmentOf(int fmt) {
    return (fmt & 3) == LVCFMT_RIGHT ? Qt::AlignRight : (fmt & 3) == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
}

class ListViewControl;

// The view whose keys pass over the groups' headers: they are captions, not rows, so a key that
// would stop on one goes on to the next row in its direction (or back, at the list's end).
class ListTree : public QTreeView {
protected:
    // Space ticks or clears every selected row's check box as the focused row's goes, not the
    // focused row alone.
    void keyPressEvent(QKeyEvent* event) override {
        // The check box belongs to column 0, while the current index may stand in another column
        // of the row.
        const QModelIndex focused = currentIndex().siblingAtColumn(0);
        const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
        // With fewer than two selected rows, with a modifier held, or with the focus outside the
        // selection or on something without a check box, the key keeps Qt's usual meaning.
        if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier || rows.size() < 2 ||
            !rows.contains(focused) || !(model()->flags(focused) & Qt::ItemIsUserCheckable)) {
            QTreeView::keyPressEvent(event);
            return;
        }
        // The new value is worked out once, from the focused row, before the loop. A mixed
        // selection therefore ends up uniform: if the focused row is ticked and two others are
        // clear, all of them end clear.
        const bool check = model()->data(focused, Qt::CheckStateRole).toInt() != Qt::Checked;
        // Each setData ends in CheckChangedByUser, which tells the owner about the row only when
        // its state really differs, so rows that already have the wanted value cause no
        // notification.
        for (const QModelIndex& row : rows)
            if (model()->flags(row) & Qt::ItemIsUserCheckable)
                model()->setData(row, check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        event->accept();
    }
    // Qt works out the target first and the result is then moved off a group header. Only the
    // vertical moves named here are corrected; the result of other cursor actions is passed
    // through.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        QModelIndex next = QTreeView::moveCursor(action, modifiers);
        if (action != MoveUp && action != MoveDown && action != MovePageUp && action != MovePageDown && action != MoveHome &&
            action != MoveEnd)
            return next;
        const bool back = action == MoveUp || action == MovePageUp || action == MoveHome;
        // ListModel::flags leaves a header enabled but not selectable, which is what tells it from
        // a row here.
        auto isHeader = [this](const QModelIndex& i) { return i.isValid() && !(model()->flags(i) & Qt::ItemIsSelectable); };
        // The first turn keeps the key's direction and the second reverses it. With a header on
        // top and row A below it, Up from A lands on the header; nothing lies above, so the second
        // turn walks down and returns A, and the focus stays put.
        for (int turn = 0; isHeader(next) && turn < 2; ++turn) {
            QModelIndex at = next;
            const bool up = turn == 0 ? back : !back;
            while (isHeader(at)) at = up ? indexAbove(at) : indexBelow(at);
            if (at.isValid()) return at;
        }
        // The target is still a header only when neither direction holds a row; the focus then
        // stays where it was.
        return isHeader(next) ? currentIndex() : next;
    }
};

// The rows as the view sees them: a flat list, or in group view the groups as top rows with
// their rows below them.
class ListModel : public QAbstractItemModel {
public:
    // The model stores no rows of its own and answers from the control's members. The control must
    // therefore wrap each change of what is shown in the matching begin and end calls, or the
    // view's indexes stop fitting the data.
    ListModel(ListViewControl* control, QObject* parent) : QAbstractItemModel(parent), m_control(control) {}
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The control tells the view of its changes through these.
    using QAbstractItemModel::beginInsertRows;
    using QAbstractItemModel::beginRemoveRows;
    using QAbstractItemModel::beginResetModel;
    using QAbstractItemModel::endInsertRows;
    using QAbstractItemModel::endRemoveRows;
    using QAbstractItemModel::endResetModel;

private:
    ListViewControl* m_control;
};

// Paints a cell with the colours the owner chose for it through ListViewControl::Look, and group
// headers with a line under them.
class ListDelegate : public QStyledItemDelegate {
public:
    ListDelegate(ListViewControl* control, QObject* parent) : QStyledItemDelegate(parent), m_control(control) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ListViewControl* m_control;
};

// Turns list view messages into changes of m_rows and of the Qt view. The rows hold the states
// that messages read; the Qt selection mirrors them. SetState carries a change from the rows to
// Qt, SyncStatesFromQt carries one back, and m_updating keeps the first from setting off the
// second.
class ListViewControl : public CNativeControl {
    friend class ListModel;

public:
    explicit ListViewControl(HWND h) : CNativeControl(h) {
        m_tree = new ListTree;
        m_model = new ListModel(this, m_tree);
        m_tree->setModel(m_model);
        m_tree->setFrameShape(QFrame::NoFrame);
        // Groups are always displayed open, so there are no expanders, and without indentation the
        // rows below a header start at the same left edge as those of a flat list.
        m_tree->setRootIsDecorated(false);
        m_tree->setItemsExpandable(false);
        m_tree->setIndentation(0);
        // Equal heights spare the view from measuring each row of a long list. Rebuild switches
        // this off while group headers are shown.
        m_tree->setUniformRowHeights(true);
        m_tree->setAllColumnsShowFocus(true);
        // A stretched last section would take a width other than the one its column asks for.
        m_tree->header()->setStretchLastSection(false);
        m_tree->header()->setSectionsMovable(false);
        m_tree->header()->setVisible(!(Style() & LVS_NOCOLUMNHEADER));
        m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_tree->setSelectionMode((Style() & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                           : QAbstractItemView::ExtendedSelection);
        m_tree->setItemDelegate(new ListDelegate(this, m_tree));
        // Outside of Forward, as when Qt changes the selection by itself, the states are synced at
        // once. During forwarded input this is put off until the input has been handled.
        QObject::connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (!m_inInput) SyncStatesFromQt();
        });
        // Focus follows the current index, which can move without any change of the selection, so
        // it needs its own signal.
        QObject::connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            if (!m_inInput) SyncStatesFromQt();
        });
        // A click on a column caption concerns no item, hence -1 with the column as the sub-item.
        QObject::connect(m_tree->header(), &QHeaderView::sectionClicked, this, [this](int column) {
            NMLISTVIEW nm{};
            nm.iItem = -1;
            nm.iSubItem = column;
            Notify(&nm.hdr, LVN_COLUMNCLICK);
        });
        // A width the user drags stays the column's width.
        QObject::connect(m_tree->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
            // The header also reports sizes it takes while it is reset or while ApplyColumns runs.
            // Storing those would overwrite the widths that ApplyColumns is about to restore.
            if (!m_settingColumns && column >= 0 && column < static_cast<int>(m_columns.size()))
                m_columns[static_cast<std::size_t>(column)].width = size;
        });
        // Paint and tool tip events of a scroll area go to its viewport, so that is where the
        // filter has to sit, not on the tree.
        m_tree->viewport()->installEventFilter(this);
        SetQtWidget(m_tree);
    }

    // Custom draw: the colours of one cell for the current paint pass.
    struct CellLook {
        bool hasText = false, hasBack = false;
        QColor text, back;
    };
    // Asks the owner in two stages, first for the whole row and then, if the answer requests it,
    // for the single cell. Both answers are kept in m_looks, so painting further cells of the row
    // in the same pass does not ask about the row again.
    CellLook Look(int rowIndex, int column, const QRect& rect, UINT itemState) {
        CellLook look;
        // The owner has to opt in through its answer to the CDDS_PREPAINT notification sent from
        // eventFilter. A negative row is a group header, which has no item to ask about.
        if (!(m_prepaintResult & CDRF_NOTIFYITEMDRAW) || rowIndex < 0) return look;
        const Row& row = *m_rows[static_cast<std::size_t>(rowIndex)];
        NMLVCUSTOMDRAW cd{};
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(rowIndex);
        cd.nmcd.uItemState = itemState;
        cd.nmcd.lItemlParam = row.param;
        // QRect::right() is the last pixel inside while RECT's right lies one past it: a cell at 0
        // with width 100 has right() 99 and gives 100 here.
        cd.nmcd.rc = RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
        cd.clrText = m_textColor;
        cd.clrTextBk = m_textBkColor;
        cd.iSubItem = 0;
        // Column -1 stands for the answer about the whole row, so it cannot collide with the
        // answer for a real column.
        auto key = std::make_pair(rowIndex, -1);
        auto it = m_looks.find(key);
        LRESULT result = 0;
        if (it == m_looks.end()) {
            // The notification has to carry a device context; the surface provides one and must
            // live until Notify has returned.
            OwnerDrawSurface surface(cd.nmcd.rc);
            cd.nmcd.hdc = surface.Dc();
            result = Notify(&cd.nmcd.hdr, NM_CUSTOMDRAW);
            // The owner answers by writing colours into the structure, so they are read back after
            // the call and stored beside the result code.
            it = m_looks.emplace(key, std::make_pair(result, std::make_pair(cd.clrText, cd.clrTextBk))).first;
        }
        result = it->second.first;
        COLORREF text = it->second.second.first, back = it->second.second.second;
        if (result & CDRF_NOTIFYSUBITEMDRAW) {
            auto subKey = std::make_pair(rowIndex, column);
            auto sub = m_looks.find(subKey);
            if (sub == m_looks.end()) {
                // The cell's question starts from the row's colours. If the owner made the row red
                // and sets blue for column 2 alone, column 2 comes out blue and a column it leaves
                // untouched stays red.
                NMLVCUSTOMDRAW scd = cd;
                scd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
                scd.iSubItem = column;
                scd.clrText = text;
                scd.clrTextBk = back;
                OwnerDrawSurface surface(scd.nmcd.rc);
                scd.nmcd.hdc = surface.Dc();
                const LRESULT r = Notify(&scd.nmcd.hdr, NM_CUSTOMDRAW);
                sub = m_looks.emplace(subKey, std::make_pair(r, std::make_pair(scd.clrText, scd.clrTextBk))).first;
            }
            text = sub->second.second.first;
            back = sub->second.second.second;
        }
        // These two values name no colour of their own; without an override the delegate paints
        // with the palette.
        if (text != CLR_DEFAULT && text != CLR_NONE) {
            look.hasText = true;
            look.text = QColorOf(text);
        }
        if (back != CLR_DEFAULT && back != CLR_NONE) {
            look.hasBack = true;
            look.back = QColorOf(back);
        }
        return look;
    }

    // The index of the row at a place of the view; -1 for a group header.
    int RowOf(const QModelIndex& index) const {
        // In a flat view the place in the view is already the row number. In group view it counts
        // within one group, so the row's position in m_rows has to be searched for.
        const Row* row = RowAt(index);
        if (!row) return -1;
        return m_shownGrouped ? PositionOf(row) : index.row();
    }

    // Input the Qt widget handles: the states it changes are told once it is done, so that
    // an item's loss of selection and focus comes as one change.
    LRESULT Forward(UINT message, WPARAM wParam, LPARAM lParam) {
        // A notification sent during input can make the owner send a message that comes through
        // here again. Only the outermost call clears the flag and syncs, so the nested one does
        // not report a half-finished change.
        const bool outer = !m_inInput;
        m_inInput = true;
        const LRESULT r = CNativeControl::WndProc(message, wParam, lParam);
        if (outer) {
            m_inInput = false;
            SyncStatesFromQt();
        }
        return r;
    }

    // Most messages act directly on m_rows. Mouse and key input goes through Forward, so that Qt
    // decides what it means for the selection and the rows then take over the result.
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Rows added at the end join the tree together before anything else looks at it; the row
        // count and a row's text (set as the row is filled) are the rows' own and need no tree.
        if (message != LVM_INSERTITEM && message != LVM_GETITEMCOUNT && message != LVM_SETITEMTEXT) AttachPending();
        // Taken after AttachPending but before any notification of this message. Code that runs
        // after an owner's handler may have to read the size of m_rows again.
        const int count = static_cast<int>(m_rows.size());
        const int index = static_cast<int>(wParam);
        auto valid = [&](int i) { return i >= 0 && i < count; };
        switch (message) {
        case LVM_INSERTCOLUMN: return InsertColumn(index, reinterpret_cast<const LVCOLUMN*>(lParam));
        case LVM_DELETECOLUMN: {
            if (index < 0 || index >= static_cast<int>(m_columns.size())) return FALSE;
            m_columns.erase(m_columns.begin() + index);
            // The texts move along with the columns, so the columns behind the deleted one keep
            // their own texts. A row too short to have a text there needs no change.
            for (auto& row : m_rows)
                if (static_cast<int>(row->texts.size()) > index) row->texts.erase(row->texts.begin() + index);
            Rebuild();
            return TRUE;
        }
        case LVM_GETHEADER: return reinterpret_cast<LRESULT>(HeaderOfListView(Window()));
        case LVM_GETCOLUMN: {
            auto* col = reinterpret_cast<LVCOLUMN*>(lParam);
            if (!col || index < 0 || index >= static_cast<int>(m_columns.size())) return FALSE;
            const Column& c = m_columns[static_cast<std::size_t>(index)];
            // The width comes from the header as it is displayed, not from the stored column.
            if (col->mask & LVCF_WIDTH) col->cx = m_tree->header()->sectionSize(index);
            if (col->mask & LVCF_FMT) col->fmt = c.fmt;
            if (col->mask & LVCF_TEXT) CopyText(c.text, col->pszText, col->cchTextMax);
            if (col->mask & LVCF_SUBITEM) col->iSubItem = index;
            return TRUE;
        }
        case LVM_SETCOLUMN: {
            const auto* col = reinterpret_cast<const LVCOLUMN*>(lParam);
            if (!col || index < 0 || index >= static_cast<int>(m_columns.size())) return FALSE;
            Column& c = m_columns[static_cast<std::size_t>(index)];
            if (col->mask & LVCF_WIDTH) c.width = col->cx;
            if (col->mask & LVCF_FMT) c.fmt = col->fmt;
            if ((col->mask & LVCF_TEXT) && col->pszText) c.text = QString::fromStdWString(col->pszText);
            // The changed column has been stored first; ApplyColumns then sends the captions and
            // widths of the whole list of columns to the header.
            ApplyColumns();
            return TRUE;
        }
        case LVM_GETCOLUMNWIDTH:
            return index >= 0 && index < static_cast<int>(m_columns.size()) ? m_tree->header()->sectionSize(index) : 0;
        case LVM_SETCOLUMNWIDTH: {
            if (index < 0 || index >= static_cast<int>(m_columns.size())) return FALSE;
            // LOWORD drops the sign, and the cast to short brings it back:
            // LVSCW_AUTOSIZE_USEHEADER (-2) arrives as 65534 and becomes -2 again.
            int width = static_cast<short>(LOWORD(lParam));
            // Both automatic widths are measured the same way: Qt takes the wider of the contents
            // and the caption.
            if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
                m_tree->resizeColumnToContents(index);
                width = m_tree->header()->sectionSize(index);
            }
            // The result is stored as well, because the next Rebuild resets the header and applies
            // the stored widths.
            m_columns[static_cast<std::size_t>(index)].width = width;
            m_tree->header()->resizeSection(index, width);
            return TRUE;
        }
        case LVM_INSERTITEM: return InsertItem(reinterpret_cast<const LVITEM*>(lParam));
        case LVM_DELETEITEM: {
            if (!valid(index)) return FALSE;
            NMLISTVIEW nm{};
            nm.iItem = index;
            nm.lParam = m_rows[static_cast<std::size_t>(index)]->param;
            // Sent while the row still exists, so the owner can read the item and release what its
            // lParam refers to.
            Notify(&nm.hdr, LVN_DELETEITEM);
            DeleteRow(index);
            return TRUE;
        }
        case LVM_DELETEALLITEMS: {
            NMLISTVIEW nm{};
            nm.iItem = -1;
            // An answer of TRUE spares the notification per item.
            const bool quiet = Notify(&nm.hdr, LVN_DELETEALLITEMS) != 0;
            // The size is read again on each turn because the owner's handler runs in between and
            // may change the rows.
            for (int i = 0; !quiet && i < static_cast<int>(m_rows.size()); ++i) {
                NMLISTVIEW each{};
                each.iItem = i;
                each.lParam = m_rows[static_cast<std::size_t>(i)]->param;
                Notify(&each.hdr, LVN_DELETEITEM);
            }
            DeleteAllRows();
            return TRUE;
        }
        case LVM_GETITEMCOUNT: return count;
        case LVM_SETITEMCOUNT: return TRUE;
        case LVM_GETITEM: return GetItem(reinterpret_cast<LVITEM*>(lParam));
        case LVM_SETITEM: return SetItem(reinterpret_cast<const LVITEM*>(lParam));
        case LVM_GETITEMTEXT: {
            auto* item = reinterpret_cast<LVITEM*>(lParam);
            if (!item || !valid(index)) return 0;
            const Row& row = *m_rows[static_cast<std::size_t>(index)];
            // A sub-item that never received a text reads as empty.
            const QString text = item->iSubItem < static_cast<int>(row.texts.size()) ? row.texts[static_cast<std::size_t>(item->iSubItem)] : QString();
            return CopyText(text, item->pszText, item->cchTextMax);
        }
        case LVM_SETITEMTEXT: {
            const auto* item = reinterpret_cast<const LVITEM*>(lParam);
            if (!item || !valid(index)) return FALSE;
            // The item number comes from wParam and only the text may change here, so both fields
            // are set on a copy, whatever the caller's structure holds in them.
            LVITEM copy = *item;
            copy.iItem = index;
            copy.mask = LVIF_TEXT;
            return SetItem(&copy);
        }
        case LVM_GETITEMSTATE:
            if (!valid(index)) return 0;
            // For this message lParam is the mask of the state bits the caller wants.
            return m_rows[static_cast<std::size_t>(index)]->state & static_cast<UINT>(lParam);
        case LVM_SETITEMSTATE: {
            const auto* item = reinterpret_cast<const LVITEM*>(lParam);
            if (!item) return FALSE;
            // Item -1 applies the change to every row in turn, with one notification for each row
            // whose state really changes.
            if (index == -1) {
                for (int i = 0; i < count; ++i) SetState(i, item->state, item->stateMask);
                return TRUE;
            }
            if (!valid(index)) return FALSE;
            SetState(index, item->state, item->stateMask);
            return TRUE;
        }
        case LVM_GETNEXTITEM: return NextItem(index, static_cast<int>(LOWORD(lParam)));
        case LVM_GETSELECTEDCOUNT:
            // Counts from the rows' own states, so selected rows that group view does not show are
            // included.
            return std::count_if(m_rows.begin(), m_rows.end(), [](const auto& r) { return (r->state & LVIS_SELECTED) != 0; });
        case LVM_GETSELECTIONMARK: return m_selectionMark;
        case LVM_SETSELECTIONMARK: {
            const int old = m_selectionMark;
            m_selectionMark = static_cast<int>(lParam);
            return old;
        }
        case LVM_GETITEMRECT: {
            auto* rc = reinterpret_cast<RECT*>(lParam);
            if (!rc || !valid(index)) return FALSE;
            QRect r = RowRect(index);
            // On entry the left field carries the code of the wanted part, which is why it is read
            // before the rectangle is overwritten. The label part keeps the extent of the cells;
            // the other parts use the row widened by RowRect.
            if (rc->left == LVIR_LABEL && !m_columns.empty()) r = VisualRowRect(IndexFor(index));
            *rc = ClientRect(r);
            return TRUE;
        }
        case LVM_HITTEST:
        case LVM_SUBITEMHITTEST: {
            auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
            if (!info) return -1;
            const QModelIndex at = IndexAtPoint(info->pt);
            // A point on a group header has a valid index but no row, so RowOf gives -1 and the
            // flags say nowhere.
            info->iItem = at.isValid() ? RowOf(at) : -1;
            info->iSubItem = at.isValid() ? at.column() : 0;
            info->flags = info->iItem >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
            return info->iItem;
        }
        case LVM_ENSUREVISIBLE:
            if (!valid(index)) return FALSE;
            // A row that group view does not show has no place to scroll to; the view is then left
            // as it is.
            if (const QModelIndex at = IndexFor(index); at.isValid()) m_tree->scrollTo(at);
            return TRUE;
        case LVM_GETTOPINDEX: {
            // Probes just inside the top left corner of the rows' area. Over a group header or an
            // empty list there is no row number, and 0 is answered.
            const QModelIndex top = m_tree->indexAt(QPoint(1, 1));
            const int row = top.isValid() ? RowOf(top) : -1;
            return row < 0 ? 0 : row;
        }
        case LVM_GETCOUNTPERPAGE: {
            // Qt gives -1 as the height hint when there are no rows; the lower bound of 1 keeps
            // the division defined.
            const int height = std::max(1, m_tree->sizeHintForRow(0));
            return m_tree->viewport()->height() / height;
        }
        case LVM_FINDITEM: {
            const auto* find = reinterpret_cast<const LVFINDINFO*>(lParam);
            if (!find) return -1;
            for (int n = 0; n < count; ++n) {
                // The search begins behind the given row and wraps round, with that row itself
                // last. With 5 rows and start 2 the order is 3, 4, 0, 1, 2; with start -1 it is 0
                // to 4.
                const int i = (index + 1 + n) % count;
                const Row& row = *m_rows[static_cast<std::size_t>(i)];
                if ((find->flags & LVFI_PARAM) && row.param == find->lParam) return i;
                if ((find->flags & (LVFI_STRING | LVFI_PARTIAL)) && find->psz && !row.texts.empty()) {
                    const QString text = QString::fromStdWString(find->psz);
                    // A partial search matches the beginning of the item's text and a full one the
                    // whole text, both without regard to case.
                    if ((find->flags & LVFI_PARTIAL) ? row.texts[0].startsWith(text, Qt::CaseInsensitive)
                                                     : row.texts[0].compare(text, Qt::CaseInsensitive) == 0)
                        return i;
                }
            }
            return -1;
        }
        case LVM_SETIMAGELIST: {
            IMAGELIST__* old = wParam == LVSIL_STATE ? m_stateImages : wParam == LVSIL_SMALL ? m_smallImages : m_normalImages;
            if (wParam == LVSIL_STATE) m_stateImages = reinterpret_cast<IMAGELIST__*>(lParam);
            else if (wParam == LVSIL_SMALL) m_smallImages = reinterpret_cast<IMAGELIST__*>(lParam);
            else m_normalImages = reinterpret_cast<IMAGELIST__*>(lParam);
            // Only the small images appear in the rows, so only they decide the icon size.
            if (wParam == LVSIL_SMALL && m_smallImages) {
                int cx = 16, cy = 16;
                ImageList_GetIconSize(m_smallImages, &cx, &cy);
                m_tree->setIconSize(QSize(cx, cy));
            }
            Rebuild();
            return reinterpret_cast<LRESULT>(old);
        }
        case LVM_GETIMAGELIST:
            return reinterpret_cast<LRESULT>(static_cast<HIMAGELIST>(wParam == LVSIL_STATE ? m_stateImages : wParam == LVSIL_SMALL ? m_smallImages : m_normalImages));
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            const DWORD old = m_exStyle;
            // A mask of 0 means that every bit is replaced. With LVS_EX_CHECKBOXES as the mask and
            // 0 as the value, the check boxes go and the other bits stay.
            const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
            m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
            m_tree->setAllColumnsShowFocus(true);
            // Check boxes change what the model answers for column 0, so the view must be rebuilt.
            // The label tip bit is looked up when a tip is due and needs nothing here.
            if ((old ^ m_exStyle) & LVS_EX_CHECKBOXES) Rebuild();
            return old;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE: return m_exStyle;
        case LVM_SETBKCOLOR:
        case LVM_SETTEXTBKCOLOR:
        case LVM_SETTEXTCOLOR: {
            const auto color = static_cast<COLORREF>(lParam);
            QPalette p = m_tree->palette();
            if (message == LVM_SETTEXTCOLOR) {
                m_textColor = color;
                p.setColor(QPalette::Text, QColorOf(color));
            } else if (message == LVM_SETBKCOLOR) {
                // CLR_NONE is not a drawable colour, so the present background of the palette is
                // kept.
                if (color != CLR_NONE) p.setColor(QPalette::Base, QColorOf(color));
            } else {
                // Not put into the palette: it is the background that custom draw offers the owner
                // as the starting value.
                m_textBkColor = color;
            }
            m_tree->setPalette(p);
            return TRUE;
        }
        case LVM_ENABLEGROUPVIEW: {
            const bool enable = wParam != 0;
            // The answer tells whether anything changed: 0 if the view was already in this mode, 1
            // if it was switched.
            if (enable == m_groupView) return 0;
            m_groupView = enable;
            Rebuild();
            return 1;
        }
        case LVM_ISGROUPVIEWENABLED: return m_groupView;
        case LVM_INSERTGROUP: return InsertGroup(index, reinterpret_cast<const LVGROUP*>(lParam));
        case LVM_REMOVEGROUP: {
            auto it = FindGroup(index);
            if (it == m_groups.end()) return -1;
            const int position = static_cast<int>(it - m_groups.begin());
            // The group's items go with it.
            for (int i = static_cast<int>(m_rows.size()) - 1; i >= 0; --i)
                if (m_rows[static_cast<std::size_t>(i)]->groupId == index) SendMessage(Window(), LVM_DELETEITEM, static_cast<WPARAM>(i), 0);
            // Looked up again because deleting the items ran the owner's handlers; if they changed
            // m_groups, the first iterator is no longer valid.
            m_groups.erase(FindGroup(index));
            Rebuild();
            return position;
        }
        case LVM_REMOVEALLGROUPS:
            // The rows stay and keep their group ids. Without any group, Rebuild falls back to the
            // flat list even while group view is enabled.
            m_groups.clear();
            Rebuild();
            return 0;
        case LVM_HASGROUP: return FindGroup(index) != m_groups.end();
        case LVM_GETGROUPCOUNT: return static_cast<LRESULT>(m_groups.size());
        case LVM_GETGROUPINFO: {
            auto* g = reinterpret_cast<LVGROUP*>(lParam);
            auto it = FindGroup(index);
            if (!g || it == m_groups.end()) return -1;
            if (g->mask & LVGF_HEADER) CopyText(it->header, g->pszHeader, g->cchHeader);
            if (g->mask & LVGF_ALIGN) g->uAlign = it->align;
            if (g->mask & LVGF_GROUPID) g->iGroupId = it->id;
            // Only the bits named in the caller's mask are answered.
            if (g->mask & LVGF_STATE) g->state = it->state & g->stateMask;
            return it->id;
        }
        case LVM_SETGROUPINFO: {
            const auto* g = reinterpret_cast<const LVGROUP*>(lParam);
            auto it = FindGroup(index);
            if (!g || it == m_groups.end()) return -1;
            if ((g->mask & LVGF_HEADER) && g->pszHeader) it->header = QString::fromStdWString(g->pszHeader);
            if (g->mask & LVGF_ALIGN) it->align = g->uAlign;
            if (g->mask & LVGF_STATE) it->state = (it->state & ~g->stateMask) | (g->state & g->stateMask);
            // The view works on copies of the caption and alignment, which only a Rebuild makes
            // anew.
            Rebuild();
            return it->id;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            // Qt handles the press first, so by the time the owner gets the click notification,
            // the item states already show the new selection.
            const LRESULT r = Forward(message, wParam, lParam);
            const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (message == WM_LBUTTONDOWN) {
                m_dragStart = pt;
                // Remembers the pressed row as a possible start of a drag. It is looked up after
                // the press was handled; -1 means no drag can begin from this press.
                m_dragItem = ItemAt(pt);
                m_dragSent = false;
            }
            SendClick(message == WM_LBUTTONDOWN ? NM_CLICK : NM_RCLICK, pt);
            return r;
        }
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK: {
            const LRESULT r = Forward(message, wParam, lParam);
            SendClick(message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_RDBLCLK, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return r;
        }
        case WM_MOUSEMOVE: {
            const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // A drag begins once the pointer has moved past the system's threshold in either
            // direction with the left button down. It is reported once for each press, with the
            // pressed row and the point of the press, not the present position.
            if ((wParam & MK_LBUTTON) && m_dragItem >= 0 && !m_dragSent &&
                (std::abs(pt.x - m_dragStart.x) > GetSystemMetrics(SM_CXDRAG) ||
                 std::abs(pt.y - m_dragStart.y) > GetSystemMetrics(SM_CYDRAG))) {
                // Set before the notification, because the owner may handle further mouse messages
                // inside its handler, and those moves must not start a second drag.
                m_dragSent = true;
                NMLISTVIEW nm{};
                nm.iItem = m_dragItem;
                nm.ptAction = m_dragStart;
                // The pressed row may have been deleted since, so its number is checked again
                // before the row is read.
                nm.lParam = valid(m_dragItem) ? m_rows[static_cast<std::size_t>(m_dragItem)]->param : 0;
                Notify(&nm.hdr, LVN_BEGINDRAG);
                return 0;  // the owner runs the drag from here
            }
            // Moves during a drag are kept from Qt, which would otherwise stretch the selection
            // along with the pointer.
            if (m_dragSent) return 0;
            return Forward(message, wParam, lParam);
        }
        case WM_LBUTTONUP:
            m_dragItem = -1;
            // The release that ends a drag belongs to the drag, so Qt does not receive it as the
            // end of a click.
            if (m_dragSent) {
                m_dragSent = false;
                return 0;
            }
            return Forward(message, wParam, lParam);
        case WM_KEYDOWN: {
            NMLVKEYDOWN nm{};
            nm.wVKey = static_cast<WORD>(wParam);
            // The owner hears of the key before Qt acts on it, so in this handler the states are
            // still those from before the key.
            Notify(&nm.hdr, LVN_KEYDOWN);
            // Return asks the owner to act on the selected rows, as a double click does.
            if (wParam == VK_RETURN) {
                NMHDR ret{};
                Notify(&ret, NM_RETURN);
                return 0;
            }
            return Forward(message, wParam, lParam);
        }
        case WM_KEYUP:
        case WM_CHAR:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: return Forward(message, wParam, lParam);
        default: return CNativeControl::WndProc(message, wParam, lParam);
        }
    }

protected:
    UINT CtlColorMessage() const override { return 0; }
    // Tells a dialog to leave the arrow keys and characters to the list instead of using them to
    // move between controls.
    UINT DlgCode(const MSG*) const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void OnFocus(bool gained) override {
        NMHDR nm{};
        Notify(&nm, gained ? NM_SETFOCUS : NM_KILLFOCUS);
    }

    // Sees the viewport's events before the view does. For a paint it asks the owner about the
    // pass first, and the event then goes on, so that the delegate finds m_prepaintResult already
    // set.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == m_tree->viewport() && e->type() == QEvent::ToolTip && (m_exStyle & LVS_EX_LABELTIP))
            return ShowLabelTip(static_cast<QHelpEvent*>(e));
        if (watched == m_tree->viewport() && e->type() == QEvent::Paint) {
            // A new paint pass asks the owner again.
            m_looks.clear();
            // Opens the pass for the owner. Its answer decides whether Look asks about single rows
            // at all.
            NMLVCUSTOMDRAW cd{};
            cd.nmcd.dwDrawStage = CDDS_PREPAINT;
            const QRect r = m_tree->viewport()->rect();
            cd.nmcd.rc = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
            cd.clrText = m_textColor;
            cd.clrTextBk = m_textBkColor;
            m_prepaintResult = Notify(&cd.nmcd.hdr, NM_CUSTOMDRAW);
        }
        return CNativeControl::eventFilter(watched, e);
    }

private:
    struct Column {
        QString text;
        int width = 100;
        int fmt = LVCFMT_LEFT;
    };

    // Copies at most max - 1 characters and always ends them with a zero: with room for 4, "Hello"
    // becomes "Hel" and the result is 3. Without a buffer or without room, nothing is written and
    // the result is 0.
    static LRESULT CopyText(const QString& text, LPTSTR buffer, int max) {
        if (!buffer || max <= 0) return 0;
        const std::wstring w = text.toStdWString();
        const int n = std::min<int>(max - 1, static_cast<int>(w.size()));
        std::copy_n(w.c_str(), n, buffer);
        buffer[n] = 0;
        return n;
    }

    // Where a row stands in the view; invalid for a row the view does not show.
    QModelIndex IndexFor(int index, int column = 0) const {
        // In a flat view the row number is the place. In group view the place is found through the
        // row's hint, and the whole group is numbered again only if the hint is wrong. After a
        // deletion, the next lookup behind it pays for that once, and the following ones hit
        // directly.
        const Row& row = *m_rows[static_cast<std::size_t>(index)];
        if (!row.shown) return QModelIndex();
        if (!m_shownGrouped) return m_model->index(index, column);
        const int group = ShownGroupOf(row.groupId);
        if (group < 0) return QModelIndex();
        const std::vector<Row*>& rows = m_shownGroups[static_cast<std::size_t>(group)].rows;
        if (row.shownAt >= rows.size() || rows[row.shownAt] != &row) {
            // The group changed since the hints were set: they are all set again at once.
            for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->shownAt = i;
            // After renumbering, a mismatch means that the group's list does not hold this row at
            // all.
            if (row.shownAt >= rows.size() || rows[row.shownAt] != &row) return QModelIndex();
        }
        // The index below the group's header is what gives it the right parent.
        return m_model->index(static_cast<int>(row.shownAt), column, m_model->index(group, 0));
    }

    // The row at a place of the view; null for a group header.
    Row* RowAt(const QModelIndex& index) const {
        if (!index.isValid()) return nullptr;
        // Limited by m_flatCount, not by the size of m_rows, so that rows still waiting to be
        // attached cannot be reached through an index.
        if (!m_shownGrouped)
            return index.internalId() == 0 && index.row() < m_flatCount ? m_rows[static_cast<std::size_t>(index.row())].get() : nullptr;
        // The internal id holds the parent: 0 for the top level, which in group view means a
        // header, and group position + 1 for a row below a header.
        if (index.internalId() == 0 || index.internalId() > m_shownGroups.size()) return nullptr;
        const std::vector<Row*>& rows = m_shownGroups[index.internalId() - 1].rows;
        return index.row() < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(index.row())] : nullptr;
    }

    // A search from the start of m_rows. Code that needs it for many rows at once, such as
    // SyncStatesFromQt, builds a map instead.
    int PositionOf(const Row* row) const {
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].get() == row) return static_cast<int>(i);
        return -1;
    }

    // Gives the position in m_shownGroups, which is also the header's row in the view, or -1 if
    // the view shows no group with this id.
    int ShownGroupOf(int id) const {
        for (std::size_t g = 0; g < m_shownGroups.size(); ++g)
            if (m_shownGroups[g].id == id) return static_cast<int>(g);
        return -1;
    }

    std::vector<Group>::iterator FindGroup(int id) {
        return std::find_if(m_groups.begin(), m_groups.end(), [id](const Group& g) { return g.id == id; });
    }

    bool Checkboxes() const { return (m_exStyle & LVS_EX_CHECKBOXES) != 0; }

    // Messages carry points relative to the window's client area, while Qt wants them relative to
    // the viewport, so the point goes through the containing widget.
    QPoint ViewportPoint(POINT client) const {
        QWidget* container = Window()->widget.data();
        const QPoint inContainer = ClientRectInWidget(Window()).topLeft() + QPoint(client.x, client.y);
        return m_tree->viewport()->mapFrom(container, inContainer);
    }

    // The way back from ViewportPoint. Right and bottom are built from width and height because
    // RECT's far edges lie one pixel outside.
    RECT ClientRect(const QRect& viewportRect) const {
        QWidget* container = Window()->widget.data();
        const QPoint topLeft = m_tree->viewport()->mapTo(container, viewportRect.topLeft()) - ClientRectInWidget(Window()).topLeft();
        return RECT{topLeft.x(), topLeft.y(), topLeft.x() + viewportRect.width(), topLeft.y() + viewportRect.height()};
    }

    // A row's place across the columns that show.
    QRect VisualRowRect(const QModelIndex& index) const {
        if (!index.isValid()) return QRect();
        const QHeaderView* header = m_tree->header();
        // logicalIndexAt adds the scroll offset itself, so passing its negative asks for the very
        // start of the columns. Scrolled by 50 with a total of 300, -50 stands for pixel 0 and 249
        // for pixel 299, the last one.
        const int first = header->logicalIndexAt(-header->offset());
        const int last = header->logicalIndexAt(header->length() - header->offset() - 1);
        // With no section at that place the header answers -1, and column 0 is used instead.
        return m_tree->visualRect(index.sibling(index.row(), std::max(0, first))) |
               m_tree->visualRect(index.sibling(index.row(), std::max(0, last)));
    }

    // The rectangle starts at the left edge of the viewport and reaches at least as far as the
    // header is long. It is empty for a row without a place in the view.
    QRect RowRect(int index) const {
        const QModelIndex at = IndexFor(index);
        if (!at.isValid()) return QRect();
        QRect r = VisualRowRect(at);
        r.setLeft(0);
        r.setRight(std::max(r.right(), m_tree->header()->length() - 1));
        return r;
    }

    // LVS_EX_LABELTIP: a cell whose text the column cuts short shows the whole text in a tip.
    bool ShowLabelTip(const QHelpEvent* e) {
        // The filter passes on the viewport's own event, so its position needs no conversion. Over
        // a group header or empty space there is no row, so the text stays empty and any tip is
        // hidden.
        const QModelIndex at = m_tree->indexAt(e->pos());
        const Row* row = RowAt(at);
        const QString text = row && at.column() < static_cast<int>(row->texts.size())
                                 ? row->texts[static_cast<std::size_t>(at.column())]
                                 : QString();
        const QRect cell = m_tree->visualRect(at);
        if (text.isEmpty() || !TextCut(at, text, cell)) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(e->globalPos(), text, m_tree->viewport(), cell);
        return true;
    }

    // Whether a cell's text is wider than the room the cell leaves it beside its icon and check box.
    bool TextCut(const QModelIndex& at, const QString& text, const QRect& cell) const {
        // Describes the cell to the style much as the delegate does when it paints, so the style
        // can answer how much room the icon and the check box leave for the text.
        QStyleOptionViewItem option;
        option.initFrom(m_tree->viewport());
        option.rect = cell;
        option.font = m_tree->font();
        option.fontMetrics = QFontMetrics(option.font);
        option.text = text;
        option.features |= QStyleOptionViewItem::HasDisplay;
        if (at.data(Qt::DecorationRole).isValid()) {
            option.features |= QStyleOptionViewItem::HasDecoration;
            option.decorationSize = m_tree->iconSize();
        }
        if (at.data(Qt::CheckStateRole).isValid()) option.features |= QStyleOptionViewItem::HasCheckIndicator;
        QStyle* style = m_tree->style();
        const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, m_tree);
        // The style keeps this margin free on both sides of the text. With a room of 100 and a
        // margin of 3, a text wider than 94 counts as cut.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1;
        return option.fontMetrics.horizontalAdvance(text) > room.width() - 2 * margin;
    }

    // The row under a point of the rows' area; none on the header or the scroll bars, which lie
    // beside the rows although the view would name the row across from them.
    QModelIndex IndexAtPoint(POINT client) const {
        const QPoint p = ViewportPoint(client);
        return m_tree->viewport()->rect().contains(p) ? m_tree->indexAt(p) : QModelIndex();
    }

    int ItemAt(POINT client) const {
        const QModelIndex at = IndexAtPoint(client);
        return at.isValid() ? RowOf(at) : -1;
    }

    void SendClick(int code, POINT pt) {
        NMITEMACTIVATE nm{};
        // Outside the rows the item is -1 and its lParam stays 0; the notification goes out all
        // the same, so the owner also learns of clicks on empty space.
        nm.iItem = ItemAt(pt);
        const QModelIndex at = IndexAtPoint(pt);
        nm.iSubItem = at.isValid() ? at.column() : 0;
        nm.ptAction = pt;
        if (nm.iItem >= 0) nm.lParam = m_rows[static_cast<std::size_t>(nm.iItem)]->param;
        Notify(&nm.hdr, code);
    }

    // At least 1, so that items have a cell even before a column exists. For this reason code that
    // reads m_columns compares with its own size and not with this count.
    int ColumnCount() const { return std::max<int>(1, static_cast<int>(m_columns.size())); }

    LRESULT InsertColumn(int index, const LVCOLUMN* col) {
        if (!col) return -1;
        Column c;
        if ((col->mask & LVCF_TEXT) && col->pszText) c.text = QString::fromStdWString(col->pszText);
        if (col->mask & LVCF_WIDTH) c.width = col->cx;
        if (col->mask & LVCF_FMT) c.fmt = col->fmt;
        // A position outside the list is moved to the nearest end: with 3 columns, 7 becomes 3 and
        // the new column is the last.
        index = std::clamp(index, 0, static_cast<int>(m_columns.size()));
        m_columns.insert(m_columns.begin() + index, c);
        // Texts from this position on move one place to the right, so they stay under their own
        // columns. A row with fewer texts needs nothing, since missing ones read as empty.
        for (auto& row : m_rows)
            if (static_cast<int>(row->texts.size()) > index) row->texts.insert(row->texts.begin() + index, QString());
        Rebuild();
        return index;
    }

    // The header shows the columns' captions, alignments and widths.
    void ApplyColumns() {
        // Resizing a section makes the header report the new size; the flag keeps the handler in
        // the constructor from treating it as a drag by the user.
        UpdatingScope scope(m_settingColumns);
        const int count = static_cast<int>(m_columns.size());
        if (count > 0) emit m_model->headerDataChanged(Qt::Horizontal, 0, count - 1);
        for (int i = 0; i < count; ++i) m_tree->header()->resizeSection(i, m_columns[static_cast<std::size_t>(i)].width);
    }

    // The view shows a row's new texts, image, check box.
    void RowChanged(int index) {
        const QModelIndex first = IndexFor(index);
        // The range covers the whole row, so that one signal serves a changed text in any column.
        if (first.isValid()) emit m_model->dataChanged(first, first.sibling(first.row(), ColumnCount() - 1));
    }

    // The Rows flag extends the change to all columns of the row, which selectedRows needs in
    // order to count it.
    void SelectInView(const QModelIndex& at, bool selected) {
        if (at.isValid())
            m_tree->selectionModel()->select(at, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                                     QItemSelectionModel::Rows);
    }

    // The view shows the selection and the focus of a row it has just been told of.
    void ShowStateOf(int index) {
        // Only adds selection and focus and never takes them away, which is enough for rows the
        // view has just received and which start unselected.
        const UINT state = m_rows[static_cast<std::size_t>(index)]->state;
        if (!(state & (LVIS_SELECTED | LVIS_FOCUSED))) return;
        const QModelIndex at = IndexFor(index);
        if (state & LVIS_SELECTED) SelectInView(at, true);
        // NoUpdate moves the focus without touching the selection, which the line before has
        // already settled.
        if ((state & LVIS_FOCUSED) && at.isValid()) m_tree->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    }

    // Shows every row anew: a flat list, or the groups with their rows when group view is on.
    // A reset sets the header back, so the columns are applied again.
    void Rebuild() {
        // A reset empties Qt's selection. Without the guard, the rows would take that over as the
        // user's doing and lose their states, which the last step here still needs.
        UpdatingScope scope(m_updating);
        {
            UpdatingScope columns(m_settingColumns);
            m_model->beginResetModel();
            // The reset shows all rows that have a place, so those waiting to be attached are
            // covered and must not be announced a second time.
            m_pending.clear();
            // Group view without any group is shown as a flat list; otherwise all rows would
            // disappear.
            m_shownGrouped = m_groupView && !m_groups.empty();
            m_shownGroups.clear();
            m_flatCount = 0;
            if (m_shownGrouped) {
                for (const Group& g : m_groups) m_shownGroups.push_back(ShownGroup{g.id, g.header, g.align, {}});
                // Items outside every group are not shown in group view.
                for (auto& row : m_rows) {
                    // Rows are visited in the order of m_rows, so each group lists its rows in
                    // that order. PlaceRow relies on this when it counts a new row's position.
                    const int group = ShownGroupOf(row->groupId);
                    row->shown = group >= 0;
                    if (row->shown) m_shownGroups[static_cast<std::size_t>(group)].rows.push_back(row.get());
                }
            } else {
                for (auto& row : m_rows) row->shown = true;
                m_flatCount = static_cast<int>(m_rows.size());
            }
            m_model->endResetModel();
        }
        ApplyColumns();
        // Headers are drawn in bold and may need another height than the rows, so heights are
        // treated as equal only in a flat list.
        m_tree->setUniformRowHeights(!m_shownGrouped);
        if (m_shownGrouped) {
            // A reset forgets both the spanning and the expansion, so both are set again for every
            // header.
            for (int g = 0; g < static_cast<int>(m_shownGroups.size()); ++g) m_tree->setFirstColumnSpanned(g, QModelIndex(), true);
            m_tree->expandAll();
        }
        // Brings back the selection and the focus from the rows' states, which the reset did not
        // touch.
        for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) ShowStateOf(i);
    }

    LRESULT InsertGroup(int index, const LVGROUP* g) {
        // A group needs an id that no other group has, because rows and messages refer to groups
        // by id and a lookup stops at the first match.
        if (!g || !(g->mask & LVGF_GROUPID) || FindGroup(g->iGroupId) != m_groups.end()) return -1;
        Group group;
        group.id = g->iGroupId;
        if ((g->mask & LVGF_HEADER) && g->pszHeader) group.header = QString::fromStdWString(g->pszHeader);
        if (g->mask & LVGF_ALIGN) group.align = g->uAlign;
        if (g->mask & LVGF_STATE) group.state = g->state & g->stateMask;
        // A position below 0 or past the end puts the group last.
        const int position = index < 0 || index > static_cast<int>(m_groups.size()) ? static_cast<int>(m_groups.size()) : index;
        m_groups.insert(m_groups.begin() + position, group);
        Rebuild();
        return position;
    }

    // Builds the row completely before placing it and tells the owner last, when the row can be
    // read under the returned index. An entry for a sub-item is refused; those texts are set on an
    // existing item.
    LRESULT InsertItem(const LVITEM* lv) {
        if (!lv || lv->iSubItem != 0) return -1;
        auto row = std::make_unique<Row>();
        row->texts.resize(static_cast<std::size_t>(ColumnCount()));
        // LPSTR_TEXTCALLBACK is a marker value and not a readable string, so it must be sorted out
        // before the pointer is used; the text then stays empty.
        if ((lv->mask & LVIF_TEXT) && lv->pszText && lv->pszText != LPSTR_TEXTCALLBACK)
            row->texts[0] = QStringOfWide(lv->pszText);
        if (lv->mask & LVIF_PARAM) row->param = lv->lParam;
        if (lv->mask & LVIF_IMAGE) row->image = lv->iImage;
        if (lv->mask & LVIF_STATE) row->state = lv->state & lv->stateMask;
        if (lv->mask & LVIF_GROUPID) row->groupId = lv->iGroupId;
        // With check boxes on, a row that brings no state image starts with a clear box instead of
        // none.
        if (Checkboxes() && !(row->state & LVIS_STATEIMAGEMASK)) row->state |= INDEXTOSTATEIMAGEMASK(1);
        int index = lv->iItem;
        // An index outside the list appends the row, so a very large number serves as "at the
        // end".
        if (index < 0 || index > static_cast<int>(m_rows.size())) index = static_cast<int>(m_rows.size());
        // The sort styles override the caller's index. The new row goes before the first one that
        // must follow it, and thus behind its equals: in an ascending "a", "c", "c", a new "b"
        // gets index 1 and another "c" index 3.
        if (Style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
            const bool down = Style() & LVS_SORTDESCENDING;
            index = 0;
            while (index < static_cast<int>(m_rows.size())) {
                const int cmp = QString::compare(m_rows[static_cast<std::size_t>(index)]->texts[0], row->texts[0], Qt::CaseInsensitive);
                if (down ? cmp < 0 : cmp > 0) break;
                ++index;
            }
        }
        // The pointer is kept because the ownership moves into PlaceRow.
        Row* added = row.get();
        PlaceRow(index, std::move(row));
        NMLISTVIEW nm{};
        nm.iItem = index;
        nm.lParam = added->param;
        Notify(&nm.hdr, LVN_INSERTITEM);
        return index;
    }

    // Puts a new row where its index (and group) says. A row added at the end waits, with the
    // rows added after it, and the view hears of them together at the next message or event.
    void PlaceRow(int index, std::unique_ptr<Row> row) {
        Row* added = row.get();
        if (index == static_cast<int>(m_rows.size())) {
            m_rows.push_back(std::move(row));
            // The view has no place for this row at present, so it is neither shown nor queued.
            if (m_shownGrouped && ShownGroupOf(added->groupId) < 0) return;
            // Only the first row of a batch starts the timer; those that follow find it running.
            // If a message attaches the batch earlier, the timer finds nothing left to do.
            if (m_pending.empty()) QTimer::singleShot(0, this, [this] { AttachPending(); });
            m_pending.push_back(added);
            return;
        }
        // Rows waiting at the end must be attached before one is put in front of them; otherwise
        // the new row's index could lie beyond what the view knows.
        AttachPending();
        UpdatingScope scope(m_updating);
        if (!m_shownGrouped) {
            // Qt requires the announcement before the data changes and the closing call after it.
            // The row, its flag and the count all change in between.
            m_model->beginInsertRows(QModelIndex(), index, index);
            m_rows.insert(m_rows.begin() + index, std::move(row));
            added->shown = true;
            ++m_flatCount;
            m_model->endInsertRows();
        } else {
            const int group = ShownGroupOf(added->groupId);
            if (group < 0) {
                m_rows.insert(m_rows.begin() + index, std::move(row));
                return;
            }
            // The place within the group is the number of its shown rows in front of the new one.
            // With the groups A, B, A, A and a new A row at index 3, two A rows come first, so the
            // position is 2.
            const int position = static_cast<int>(std::count_if(m_rows.begin(), m_rows.begin() + index, [added](const auto& r) {
                return r->shown && r->groupId == added->groupId;
            }));
            std::vector<Row*>& rows = m_shownGroups[static_cast<std::size_t>(group)].rows;
            m_model->beginInsertRows(m_model->index(group, 0), position, position);
            m_rows.insert(m_rows.begin() + index, std::move(row));
            rows.insert(rows.begin() + position, added);
            added->shown = true;
            m_model->endInsertRows();
        }
        // Only after endInsertRows does the view have an index that can be selected.
        ShowStateOf(index);
    }

    // The view hears of the rows waiting at the end, each group's at once.
    void AttachPending() {
        if (m_pending.empty()) return;
        UpdatingScope scope(m_updating);
        // The list is taken over and emptied before any signal goes out, so a call that arrives
        // meanwhile does not attach the same rows again.
        const std::vector<Row*> pending = std::move(m_pending);
        m_pending.clear();
        if (!m_shownGrouped) {
            // In a flat view the waiting rows are exactly those behind m_flatCount. With 1000
            // shown and 3 waiting, rows 1000 to 1002 are announced in one step.
            const int first = m_flatCount, last = static_cast<int>(m_rows.size()) - 1;
            if (last < first) return;
            m_model->beginInsertRows(QModelIndex(), first, last);
            for (int i = first; i <= last; ++i) m_rows[static_cast<std::size_t>(i)]->shown = true;
            m_flatCount = last + 1;
            m_model->endInsertRows();
        } else {
            // The waiting rows are sorted by group first, so that each group needs a single
            // insertion however the rows were mixed.
            std::vector<std::vector<Row*>> added(m_shownGroups.size());
            for (Row* row : pending)
                if (const int group = ShownGroupOf(row->groupId); group >= 0) added[static_cast<std::size_t>(group)].push_back(row);
            for (std::size_t g = 0; g < added.size(); ++g) {
                if (added[g].empty()) continue;
                std::vector<Row*>& rows = m_shownGroups[g].rows;
                const int first = static_cast<int>(rows.size());
                m_model->beginInsertRows(m_model->index(static_cast<int>(g), 0), first, first + static_cast<int>(added[g].size()) - 1);
                rows.insert(rows.end(), added[g].begin(), added[g].end());
                for (Row* row : added[g]) row->shown = true;
                m_model->endInsertRows();
            }
        }
        // Only rows with a selection or focus to show are looked up, since each PositionOf runs
        // through the rows.
        for (Row* row : pending)
            if (row->shown && (row->state & (LVIS_SELECTED | LVIS_FOCUSED))) ShowStateOf(PositionOf(row));
    }

    void DeleteRow(int index) {
        UpdatingScope scope(m_updating);
        Row* row = m_rows[static_cast<std::size_t>(index)].get();
        const QModelIndex at = IndexFor(index);
        // The view never heard of this row, so nothing has to be announced to it.
        if (!at.isValid()) {
            m_rows.erase(m_rows.begin() + index);
            return;
        }
        // The index is taken and the removal announced while the row still exists; the row leaves
        // both lists before the closing call.
        m_model->beginRemoveRows(at.parent(), at.row(), at.row());
        if (m_shownGrouped) {
            // The internal id of a row's index is its group's position plus 1.
            std::vector<Row*>& rows = m_shownGroups[at.internalId() - 1].rows;
            rows.erase(std::find(rows.begin(), rows.end(), row));
        } else {
            --m_flatCount;
        }
        m_rows.erase(m_rows.begin() + index);
        m_model->endRemoveRows();
    }

    // Removes every row; the header and the groups stay as they are.
    void DeleteAllRows() {
        UpdatingScope scope(m_updating);
        // These pointers would dangle once m_rows is emptied.
        m_pending.clear();
        if (m_shownGrouped) {
            for (std::size_t g = 0; g < m_shownGroups.size(); ++g) {
                std::vector<Row*>& rows = m_shownGroups[g].rows;
                if (rows.empty()) continue;
                // Each group announces its rows as one block, and only groups that have any,
                // because Qt takes no empty range.
                m_model->beginRemoveRows(m_model->index(static_cast<int>(g), 0), 0, static_cast<int>(rows.size()) - 1);
                rows.clear();
                m_model->endRemoveRows();
            }
        } else if (m_flatCount > 0) {
            m_model->beginRemoveRows(QModelIndex(), 0, m_flatCount - 1);
            m_flatCount = 0;
            m_rows.clear();
            m_model->endRemoveRows();
        }
        // In group view the rows themselves go only here, after each group has let go of its
        // pointers; this also removes those the view did not show.
        m_rows.clear();
    }

    LRESULT GetItem(LVITEM* lv) const {
        if (!lv || lv->iItem < 0 || lv->iItem >= static_cast<int>(m_rows.size())) return FALSE;
        const Row& row = *m_rows[static_cast<std::size_t>(lv->iItem)];
        if (lv->mask & LVIF_TEXT) {
            const QString text = lv->iSubItem < static_cast<int>(row.texts.size()) ? row.texts[static_cast<std::size_t>(lv->iSubItem)] : QString();
            CopyText(text, lv->pszText, lv->cchTextMax);
        }
        if (lv->mask & LVIF_PARAM) lv->lParam = row.param;
        if (lv->mask & LVIF_IMAGE) lv->iImage = row.image;
        // Only the bits in the caller's stateMask are filled in.
        if (lv->mask & LVIF_STATE) lv->state = row.state & lv->stateMask;
        if (lv->mask & LVIF_GROUPID) lv->iGroupId = row.groupId;
        return TRUE;
    }

    LRESULT SetItem(const LVITEM* lv) {
        if (!lv || lv->iItem < 0 || lv->iItem >= static_cast<int>(m_rows.size())) return FALSE;
        Row& row = *m_rows[static_cast<std::size_t>(lv->iItem)];
        if (lv->iSubItem < 0 || lv->iSubItem >= ColumnCount()) return FALSE;
        if ((lv->mask & LVIF_TEXT) && lv->pszText && lv->pszText != LPSTR_TEXTCALLBACK) {
            // A row can have fewer texts than there are columns, so the vector grows up to the
            // sub-item being set.
            if (static_cast<int>(row.texts.size()) <= lv->iSubItem) row.texts.resize(static_cast<std::size_t>(lv->iSubItem) + 1);
            row.texts[static_cast<std::size_t>(lv->iSubItem)] = QStringOfWide(lv->pszText);
        }
        // Data and image belong to the item as a whole, so an entry for a sub-item does not change
        // them.
        if (lv->iSubItem == 0) {
            if (lv->mask & LVIF_PARAM) row.param = lv->lParam;
            if (lv->mask & LVIF_IMAGE) row.image = lv->iImage;
        }
        const bool regroup = (lv->mask & LVIF_GROUPID) && lv->iGroupId != row.groupId;
        if (regroup) row.groupId = lv->iGroupId;
        // Moving to another group changes two lists and perhaps whether the row is shown at all,
        // so everything is built anew. That also shows a new text or image, so RowChanged is
        // needed only without a move.
        if (regroup) Rebuild();
        else if (row.shown && (lv->mask & (LVIF_TEXT | LVIF_IMAGE))) RowChanged(lv->iItem);
        // Comes last, when the row already stands in its final place, because SetState selects it
        // in the view and notifies the owner.
        if (lv->mask & LVIF_STATE) SetState(lv->iItem, lv->state, lv->stateMask);
        return TRUE;
    }

    // The one path by which messages change a state: it settles the other rows, stores the new
    // state, shows it in the view and then tells the owner.
    void SetState(int index, UINT state, UINT mask) {
        Row& row = *m_rows[static_cast<std::size_t>(index)];
        const UINT old = row.state;
        // Bits outside the mask keep their value. From 0x1001 (clear box, focused), setting
        // LVIS_SELECTED (2) under the same mask gives 0x1003.
        const UINT next = (old & ~mask) | (state & mask);
        // Without a real change there is no notification.
        if (next == old) return;
        // The former holder gives up the focus first, through its own call, so the owner hears of
        // the loss before the gain.
        if ((next & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) {
            // One item has the focus.
            for (int i = 0; i < static_cast<int>(m_rows.size()); ++i)
                if (i != index && (m_rows[static_cast<std::size_t>(i)]->state & LVIS_FOCUSED)) SetState(i, 0, LVIS_FOCUSED);
        }
        // With LVS_SINGLESEL the other selected rows are cleared in the same way before this one
        // is marked.
        if ((next & LVIS_SELECTED) && (Style() & LVS_SINGLESEL)) {
            for (int i = 0; i < static_cast<int>(m_rows.size()); ++i)
                if (i != index && (m_rows[static_cast<std::size_t>(i)]->state & LVIS_SELECTED)) SetState(i, 0, LVIS_SELECTED);
        }
        row.state = next;
        if (row.shown) {
            // Qt answers these calls with the same signals that a user's click causes. The guard
            // keeps them from coming back as a second change; it ends before SendChanged, so the
            // owner's handler runs without it.
            UpdatingScope scope(m_updating);
            const QModelIndex at = IndexFor(index);
            if ((old ^ next) & LVIS_SELECTED) SelectInView(at, (next & LVIS_SELECTED) != 0);
            // Only gaining the focus is passed on. When a row loses it, the current index stays
            // until another row takes it.
            if ((next & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) m_tree->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
            if (Checkboxes() && ((old ^ next) & LVIS_STATEIMAGEMASK)) emit m_model->dataChanged(at, at, {Qt::CheckStateRole});
        }
        if ((next & LVIS_SELECTED) && !(old & LVIS_SELECTED)) m_selectionMark = index;
        SendChanged(index, old, next);
    }

    void SendChanged(int index, UINT old, UINT next) {
        NMLISTVIEW nm{};
        nm.iItem = index;
        nm.uOldState = old;
        nm.uNewState = next;
        nm.uChanged = LVIF_STATE;
        nm.lParam = m_rows[static_cast<std::size_t>(index)]->param;
        Notify(&nm.hdr, LVN_ITEMCHANGED);
    }

    // The user changed the selection or the focus in Qt: the rows take the new states,
    // and the owner hears of every change, losses first.
    void SyncStatesFromQt() {
        if (m_updating) return;
        const QItemSelectionModel* selection = m_tree->selectionModel();
        std::vector<char> selected(m_rows.size(), 0);
        // Group view gives places within groups. One map of all positions replaces a search
        // through m_rows for each selected row.
        std::unordered_map<const Row*, int> positions;
        if (m_shownGrouped)
            for (std::size_t i = 0; i < m_rows.size(); ++i) positions.emplace(m_rows[i].get(), static_cast<int>(i));
        for (const QItemSelectionRange& range : selection->selection()) {
            for (int r = range.top(); r <= range.bottom(); ++r) {
                const Row* row = RowAt(m_model->index(r, 0, range.parent()));
                if (!row) continue;
                const int i = m_shownGrouped ? positions[row] : r;
                selected[static_cast<std::size_t>(i)] = 1;
            }
        }
        // If the current index is a group header, this is null and no row counts as focused.
        const Row* current = RowAt(selection->currentIndex());
        std::vector<std::pair<int, UINT>> changes;
        for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
            const Row& row = *m_rows[static_cast<std::size_t>(i)];
            // A row the view does not show cannot have been changed by the user, so its state is
            // left alone.
            if (!row.shown) continue;
            // Only these two bits are decided by Qt; the state image with the check mark is
            // carried over.
            UINT next = row.state & ~(LVIS_SELECTED | LVIS_FOCUSED);
            if (selected[static_cast<std::size_t>(i)]) next |= LVIS_SELECTED;
            if (&row == current) next |= LVIS_FOCUSED;
            if (next != row.state) changes.emplace_back(i, next);
        }
        // Sorts changes that lose a bit to the front and keeps the row order otherwise. If the
        // selection moves from row 4 to row 1, the list holds 1 before 4, and the sort lets the
        // owner hear of row 4 first.
        std::stable_sort(changes.begin(), changes.end(), [this](const auto& a, const auto& b) {
            // The old bits that are absent from the new state are the ones being lost.
            const bool aLoses = (m_rows[static_cast<std::size_t>(a.first)]->state & ~a.second) != 0;
            const bool bLoses = (m_rows[static_cast<std::size_t>(b.first)]->state & ~b.second) != 0;
            return aLoses && !bLoses;
        });
        for (const auto& [i, next] : changes) {
            // The owner's handler may have deleted rows after an earlier change, so the index is
            // checked again before it is used.
            if (i >= static_cast<int>(m_rows.size())) continue;
            Row& row = *m_rows[static_cast<std::size_t>(i)];
            const UINT old = row.state;
            // Stored before the notification, so that the owner reads the new state if it asks
            // from its handler.
            row.state = next;
            if ((next & LVIS_SELECTED) && !(old & LVIS_SELECTED)) m_selectionMark = i;
            SendChanged(i, old, next);
        }
    }

    // The user ticked or cleared a row's check box.
    bool CheckChangedByUser(const QModelIndex& at, bool checked) {
        const int index = RowOf(at);
        if (index < 0 || !Checkboxes()) return false;
        Row& row = *m_rows[static_cast<std::size_t>(index)];
        const UINT old = row.state;
        // Replaces only the state image: 2 for ticked, which is 0x2000, and 1 for clear, which is
        // 0x1000.
        const UINT next = (old & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(checked ? 2u : 1u);
        // The wanted state is already there, so the request counts as done and the owner is not
        // told.
        if (next == old) return true;
        row.state = next;
        emit m_model->dataChanged(at, at, {Qt::CheckStateRole});
        SendChanged(index, old, next);
        return true;
    }

    LRESULT NextItem(int start, int flags) const {
        const int count = static_cast<int>(m_rows.size());
        const bool below = !(flags & LVNI_ABOVE);
        // The start row itself is never returned. A start of -1 begins at row 0 going down, while
        // with LVNI_ABOVE a start of 2 tries 1 and then 0.
        for (int i = below ? start + 1 : start - 1; i >= 0 && i < count; i += below ? 1 : -1) {
            const UINT state = m_rows[static_cast<std::size_t>(i)]->state;
            // Flags combine: a row must meet each condition asked for, and with neither of the two
            // the next row is returned as it is.
            if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) continue;
            if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) continue;
            return i;
        }
        return -1;
    }

    // The copy of a group that the view is showing. The model reads it instead of m_groups, so its
    // answers stay the same until Rebuild announces a reset. The rows point into m_rows and do not
    // own anything.
    struct ShownGroup {
        int id;
        QString header;
        UINT align;
        std::vector<Row*> rows;
    };

    QTreeView* m_tree = nullptr;
    ListModel* m_model = nullptr;
    std::vector<Column> m_columns;
    std::vector<std::unique_ptr<Row>> m_rows;
    // What the view shows: the first m_flatCount rows, or in group view each group's rows.
    bool m_shownGrouped = false;
    int m_flatCount = 0;
    std::vector<ShownGroup> m_shownGroups;
    // Rows added at the end that the view has not heard of yet (see AttachPending).
    std::vector<Row*> m_pending;
    std::vector<Group> m_groups;
    // What the owner asked for. m_shownGrouped is what the view really does, and the two differ
    // while there is no group.
    bool m_groupView = false;
    bool m_settingColumns = false;
    DWORD m_exStyle = 0;
    ImageListRef m_smallImages;
    ImageListRef m_normalImages;
    ImageListRef m_stateImages;
    mutable ImageListIcons m_icons;
    COLORREF m_textColor = CLR_DEFAULT;
    COLORREF m_textBkColor = CLR_DEFAULT;
    // The owner's answer for the present paint pass; with CDRF_DODEFAULT no row is asked about.
    LRESULT m_prepaintResult = CDRF_DODEFAULT;
    // The key is row and column, with column -1 for the whole row; the value is the owner's result
    // with its text and background colours. It is good for one paint pass only, since row numbers
    // and colours may change afterwards.
    std::map<std::pair<int, int>, std::pair<LRESULT, std::pair<COLORREF, COLORREF>>> m_looks;
    int m_selectionMark = -1;
    POINT m_dragStart{0, 0};
    // The row under the last left press, from which a drag may start, or -1.
    int m_dragItem = -1;
    bool m_dragSent = false;
    bool m_inInput = false;
};

void ListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Asked through column 0, because the model answers this role only there.
    if (index.sibling(index.row(), 0).data(kGroupRole).toBool()) {
        // A group header: its text over a line across the row.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(157, 185, 235));
        const int y = option.rect.bottom();
        painter->drawLine(option.rect.left() + 2, y, option.rect.right() - 2, y);
        painter->restore();
        return;
    }
    const int row = m_control->RowOf(index);
    UINT state = 0;
    if (option.state & QStyle::State_Selected) state |= CDIS_SELECTED;
    if (option.state & QStyle::State_HasFocus) state |= CDIS_FOCUS;
    const auto look = m_control->Look(row, index.column(), option.rect, state);
    QStyleOptionViewItem opt = option;
    // The highlight of a selected row takes precedence over the owner's colours. The background is
    // filled before the base class paints, so that icon and text come out on top of it.
    if (look.hasBack && !(option.state & QStyle::State_Selected)) painter->fillRect(option.rect, look.back);
    if (look.hasText && !(option.state & QStyle::State_Selected)) opt.palette.setColor(QPalette::Text, look.text);
    QStyledItemDelegate::paint(painter, opt, index);
}

// The internal id of an index tells its parent: 0 at the top level, group position + 1 below a
// header. Row 2 of the group at position 1 thus gets the id 2, and parent() leads back to top row
// 1.
QModelIndex ListModel::index(int row, int column, const QModelIndex& parent) const {
    const ListViewControl& c = *m_control;
    if (row < 0 || column < 0 || column >= c.ColumnCount()) return QModelIndex();
    if (!parent.isValid()) {
        // Rows that are still waiting do not count here, as the view has not been told of them.
        const int count = c.m_shownGrouped ? static_cast<int>(c.m_shownGroups.size()) : c.m_flatCount;
        return row < count ? createIndex(row, column, quintptr(0)) : QModelIndex();
    }
    // Only a group's first column has rows below it.
    if (!c.m_shownGrouped || parent.internalId() != 0 || parent.column() != 0 ||
        parent.row() >= static_cast<int>(c.m_shownGroups.size()))
        return QModelIndex();
    const auto& rows = c.m_shownGroups[static_cast<std::size_t>(parent.row())].rows;
    return row < static_cast<int>(rows.size()) ? createIndex(row, column, quintptr(parent.row()) + 1) : QModelIndex();
}

QModelIndex ListModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == 0) return QModelIndex();
    // A parent is always given in column 0, the only column that has children in this model.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr(0));
}

int ListModel::rowCount(const QModelIndex& parent) const {
    const ListViewControl& c = *m_control;
    if (!parent.isValid()) return c.m_shownGrouped ? static_cast<int>(c.m_shownGroups.size()) : c.m_flatCount;
    // A flat row, a row below a header and any column other than the first have no children.
    if (!c.m_shownGrouped || parent.internalId() != 0 || parent.column() != 0 ||
        parent.row() >= static_cast<int>(c.m_shownGroups.size()))
        return 0;
    return static_cast<int>(c.m_shownGroups[static_cast<std::size_t>(parent.row())].rows.size());
}

int ListModel::columnCount(const QModelIndex&) const { return m_control->ColumnCount(); }

QVariant ListModel::data(const QModelIndex& index, int role) const {
    ListViewControl& c = *m_control;
    if (!index.isValid()) return QVariant();
    // In group view an internal id of 0 marks a header, which has contents in its first column
    // only; Rebuild spans that column over the whole row.
    if (c.m_shownGrouped && index.internalId() == 0) {
        if (index.row() >= static_cast<int>(c.m_shownGroups.size()) || index.column() != 0) return QVariant();
        const auto& group = c.m_shownGroups[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole: return group.header;
        case kGroupRole: return true;
        case Qt::FontRole: {
            QFont bold = c.m_tree->font();
            bold.setBold(true);
            return bold;
        }
        case Qt::ForegroundRole: return QBrush(QColor(0, 51, 153));
        case Qt::TextAlignmentRole:
            return static_cast<int>(((group.align & LVGA_HEADER_CENTER)  ? Qt::AlignHCenter
                                     : (group.align & LVGA_HEADER_RIGHT) ? Qt::AlignRight
                                                                          : Qt::AlignLeft) |
                                    Qt::AlignVCenter);
        default: return QVariant();
        }
    }
    const Row* row = c.RowAt(index);
    if (!row) return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return column < static_cast<int>(row->texts.size()) ? row->texts[static_cast<std::size_t>(column)] : QString();
    case Qt::TextAlignmentRole: {
        // Without any column the single cell that ColumnCount still provides has no format and
        // falls back to the left.
        const int fmt = column < static_cast<int>(c.m_columns.size()) ? c.m_columns[static_cast<std::size_t>(column)].fmt : 0;
        return static_cast<int>(AlignmentOf(fmt) | Qt::AlignVCenter);
    }
    case Qt::DecorationRole:
        // Only the first column shows the image.
        if (column != 0 || row->image < 0) return QVariant();
        return c.m_icons.Of(c.m_smallImages, row->image);
    case Qt::CheckStateRole:
        if (column != 0 || !c.Checkboxes()) return QVariant();
        // The state image index starts at bit 12: 0x2000 gives 2, which is ticked. Any other
        // index, including 0, shows a clear box.
        return ((row->state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? Qt::Checked : Qt::Unchecked;
    default: return QVariant();
    }
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The check box is the only thing the view may edit; texts change through messages alone.
    if (role != Qt::CheckStateRole || index.column() != 0) return false;
    return m_control->CheckChangedByUser(index, value.toInt() == Qt::Checked);
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    const ListViewControl& c = *m_control;
    // A header stays enabled but cannot be selected, and ListTree::moveCursor recognises it by
    // that.
    if (!c.RowAt(index)) return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    // ItemNeverHasChildren spares the view from asking for children below each row.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (c.Checkboxes() && index.column() == 0) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const ListViewControl& c = *m_control;
    // Compared with the real number of columns, because ColumnCount reports 1 even when there are
    // none and section 0 then has no caption.
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(c.m_columns.size())) return QVariant();
    const auto& column = c.m_columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return column.text;
    if (role == Qt::TextAlignmentRole) return static_cast<int>(AlignmentOf(column.fmt) | Qt::AlignVCenter);
    return QVariant();
}

}  // namespace

CNativeControl* CreateListViewControl(HWND h) { return new ListViewControl(h); }

}  // namespace vorn_ui
