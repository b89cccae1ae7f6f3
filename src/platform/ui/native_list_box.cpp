// The "LISTBOX" control over QListWidget: single, multiple (LBS_MULTIPLESEL) and extended
// (LBS_EXTENDEDSEL) selection, item data, sorting, owner-drawn items.
#include <QListWidget>
#include <QScrollBar>

#include <algorithm>
#include <climits>

#include "platform/ui/control_defs.h"
#include "platform/ui/native_control.h"
#include "platform/ui/owner_draw_delegate.h"
#include "platform/ui/window_api.h"
#include "platform/ui/window_record.h"

namespace vorn_ui {

namespace {

// Answers list-box messages from a QListWidget whose items carry a text and a 64-bit data value.
// WndProc checks row numbers against the current count and leaves adding to Insert and searching
// to Find; both ask HasStrings() whether lParam is a text or plain item data, and both compare
// texts without regard to case. Changes made by messages run under UpdatingScope, so the parent
// hears of selection changes by the user and not of its own. With an owner-draw style,
// ApplyOwnerDraw installs a delegate, which is told to Forget() whenever items are added or
// removed.
int CompareTextNoCase(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

class ListBoxControl : public CNativeControl {
public:
    explicit ListBoxControl(HWND h) : CNativeControl(h) {
        const DWORD style = Style();
        m_list = new QListWidget;
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setUniformItemSizes(!(style & LBS_OWNERDRAWVARIABLE));
        if (style & LBS_NOSEL) m_list->setSelectionMode(QAbstractItemView::NoSelection);
        else if (style & LBS_EXTENDEDSEL) m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        else if (style & LBS_MULTIPLESEL) m_list->setSelectionMode(QAbstractItemView::MultiSelection);
        else m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        m_list->setVerticalScrollBarPolicy((style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn
                                           : (style & WS_VSCROLL)        ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
        m_list->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        ApplyOwnerDraw();
        // Qt emits this signal for selections made by code too. The m_updating test filters those
        // out, and without LBS_NOTIFY the parent is not told at all.
        QObject::connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
            if (!m_updating && (Style() & LBS_NOTIFY)) Command(LBN_SELCHANGE);
        });
        QObject::connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
            if (!m_updating && (Style() & LBS_NOTIFY)) Command(LBN_DBLCLK);
        });
        SetQtWidget(m_list);
    }

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Taken before the message is handled, so both can be out of date afterwards. The index
        // comes from wParam, which some messages use for a flag instead; LB_SETSEL, for one, has
        // its row in lParam.
        const int count = m_list->count();
        const int index = static_cast<int>(wParam);
        auto valid = [&](int i) { return i >= 0 && i < count; };
        switch (message) {
        case LB_ADDSTRING: return Insert(-1, lParam, Style() & LBS_SORT);
        case LB_INSERTSTRING: return Insert(index, lParam, false);
        case LB_DELETESTRING:
            if (!valid(index)) return LB_ERR;
            {
                UpdatingScope scope(m_updating);
                // takeItem() only detaches the item and passes ownership to the caller, so it has
                // to be deleted here.
                delete m_list->takeItem(index);
            }
            if (m_delegate) m_delegate->Forget();
            // Asks the list again because count still includes the deleted item.
            return m_list->count();
        case LB_RESETCONTENT: {
            UpdatingScope scope(m_updating);
            m_list->clear();
            if (m_delegate) m_delegate->Forget();
            return 0;
        }
        case LB_GETCOUNT: return count;
        case LB_GETCURSEL:
            // With multiple selection the answer is the focused row, selected or not. With single
            // selection it is the row actually selected, as LB_SETCARETINDEX can move the focus
            // away from it.
            if (IsMulti()) return m_list->currentRow();
            return SelectedRow();
        case LB_SETCURSEL: {
            if (IsMulti()) return LB_ERR;
            UpdatingScope scope(m_updating);
            if (!valid(index)) {
                // Clearing takes two steps: this drops the highlight and the next call the focused
                // row. Only an index of -1 counts as success.
                m_list->clearSelection();
                m_list->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
                return index == -1 ? 0 : LB_ERR;
            }
            m_list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
            m_list->scrollToItem(m_list->item(index));
            return index;
        }
        case LB_GETSEL: {
            const int i = static_cast<int>(wParam);
            if (!valid(i)) return LB_ERR;
            return m_list->item(i)->isSelected() ? 1 : 0;
        }
        case LB_SETSEL: {
            if (!IsMulti()) return LB_ERR;
            const int i = static_cast<int>(lParam);
            UpdatingScope scope(m_updating);
            // Row -1 addresses the whole list, so every item is selected or deselected according
            // to wParam.
            if (i == -1) {
                for (int r = 0; r < count; ++r) m_list->item(r)->setSelected(wParam != 0);
                return 0;
            }
            if (!valid(i)) return LB_ERR;
            m_list->item(i)->setSelected(wParam != 0);
            return 0;
        }
        case LB_SELITEMRANGE:
        case LB_SELITEMRANGEEX: {
            if (!IsMulti()) return LB_ERR;
            // LB_SELITEMRANGE packs both rows into lParam, 16 bits each, with the flag in wParam.
            // LB_SELITEMRANGEEX passes the rows as full values and has no flag.
            int first = message == LB_SELITEMRANGE ? LOWORD(lParam) : index;
            int last = message == LB_SELITEMRANGE ? HIWORD(lParam) : static_cast<int>(lParam);
            // For LB_SELITEMRANGEEX the order of the rows is the flag, so it must be read before
            // the swap. First 7 and last 3 gives false, and rows 3 to 7 are then deselected.
            bool select = message == LB_SELITEMRANGE ? wParam != 0 : first <= last;
            if (first > last) std::swap(first, last);
            UpdatingScope scope(m_updating);
            // The range is cut to the rows that exist; in an empty list the upper bound is -1 and
            // nothing happens.
            for (int r = std::max(0, first); r <= std::min(last, count - 1); ++r) m_list->item(r)->setSelected(select);
            return 0;
        }
        case LB_GETSELCOUNT: {
            if (!IsMulti()) return LB_ERR;
            return static_cast<LRESULT>(m_list->selectedItems().size());
        }
        case LB_GETSELITEMS: {
            if (!IsMulti()) return LB_ERR;
            auto* out = reinterpret_cast<int*>(lParam);
            int n = 0;
            // Here index is the number of entries the caller's array can hold, and the loop stops
            // once that many are written.
            for (int r = 0; r < count && n < index; ++r)
                if (m_list->item(r)->isSelected()) out[n++] = r;
            return n;
        }
        case LB_GETTEXT: {
            if (!valid(index)) return LB_ERR;
            const std::wstring text = m_list->item(index)->text().toStdWString();
            auto* buffer = reinterpret_cast<LPTSTR>(lParam);
            // A null buffer just gets the length. Otherwise the buffer needs room for the text and
            // its terminating zero, that is, the LB_GETTEXTLEN result plus one.
            if (buffer) {
                std::copy(text.begin(), text.end(), buffer);
                buffer[text.size()] = 0;
            }
            return static_cast<LRESULT>(text.size());
        }
        case LB_GETTEXTLEN:
            if (!valid(index)) return LB_ERR;
            // Measured on the same wide string that LB_GETTEXT copies. A QString counts UTF-16
            // units, which can be more where wchar_t has 32 bits.
            return static_cast<LRESULT>(m_list->item(index)->text().toStdWString().size());
        case LB_FINDSTRING: return Find(index, lParam, false);
        case LB_FINDSTRINGEXACT: return Find(index, lParam, true);
        case LB_SELECTSTRING: {
            const LRESULT found = Find(index, lParam, false);
            if (found == LB_ERR || IsMulti()) return found;
            UpdatingScope scope(m_updating);
            m_list->setCurrentRow(static_cast<int>(found), QItemSelectionModel::ClearAndSelect);
            return found;
        }
        case LB_GETITEMDATA:
            if (!valid(index)) return LB_ERR;
            return static_cast<LRESULT>(m_list->item(index)->data(kItemDataRole).toLongLong());
        case LB_SETITEMDATA:
            if (!valid(index)) return LB_ERR;
            m_list->item(index)->setData(kItemDataRole, static_cast<qlonglong>(lParam));
            return 0;
        case LB_GETTOPINDEX: {
            // The item just inside the top left corner of the viewport is the first visible one.
            // No item there gives row -1, reported as 0.
            const int top = m_list->indexAt(QPoint(1, 1)).row();
            return top < 0 ? 0 : top;
        }
        case LB_SETTOPINDEX:
            if (!valid(index)) return LB_ERR;
            m_list->scrollToItem(m_list->item(index), QAbstractItemView::PositionAtTop);
            return 0;
        case LB_GETITEMRECT: {
            if (!valid(index)) return LB_ERR;
            const QRect r = m_list->visualItemRect(m_list->item(index));
            *reinterpret_cast<RECT*>(lParam) = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
            return 0;
        }
        case LB_ITEMFROMPOINT: {
            const QPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            const QModelIndex at = m_list->indexAt(p);
            if (at.isValid()) return MAKELRESULT(at.row(), 0);
            // A high word of 1 marks a point outside the items. The low word is then the last row,
            // or 0 for an empty list.
            return MAKELRESULT(std::max(0, count - 1), 1);
        }
        case LB_GETITEMHEIGHT:
            if (m_delegate) return m_delegate->MeasureItem(m_list->uniformItemSizes() ? 0 : index, 0);
            return QFontMetrics(m_list->font()).height();
        case LB_SETITEMHEIGHT:
            if (m_delegate) m_delegate->SetFixedHeight(LOWORD(lParam));
            // Forces a new layout, so that the rows take up the new height at once.
            m_list->doItemsLayout();
            return 0;
        case LB_GETCARETINDEX: return m_list->currentRow();
        case LB_SETCARETINDEX: {
            if (!valid(index)) return LB_ERR;
            UpdatingScope scope(m_updating);
            // NoUpdate moves the focused row and leaves the selection as it is.
            m_list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
            return 0;
        }
        case WM_STYLECHANGED:
            // Only owner drawing and uniform sizing follow a later style change; the selection
            // mode and scroll bars are set once, in the constructor.
            if (wParam == static_cast<WPARAM>(GWL_STYLE)) ApplyOwnerDraw();
            return 0;
        case WM_KEYDOWN:
            // Return that reaches the list (no dialog took it) acts as a double click on the line.
            if (wParam == VK_RETURN) {
                if ((Style() & LBS_NOTIFY) && valid(m_list->currentRow())) Command(LBN_DBLCLK);
                return 0;
            }
            return CNativeControl::WndProc(message, wParam, lParam);
        default: return CNativeControl::WndProc(message, wParam, lParam);
        }
    }

protected:
    UINT CtlColorMessage() const override { return WM_CTLCOLORLISTBOX; }
    UINT DlgCode(const MSG*) const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void OnFocus(bool gained) override { Command(gained ? LBN_SETFOCUS : LBN_KILLFOCUS); }

private:
    // Owner-drawn items draw through the owner, whether the style came at creation or later
    // (a class that subclasses a template list box may add it).
    void ApplyOwnerDraw() {
        const DWORD style = Style();
        const bool owner = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
        const bool variable = (style & LBS_OWNERDRAWVARIABLE) != 0;
        // The delegate gets its fixed or variable mode when it is constructed, so a change of mode
        // needs a new one, just as losing the owner-draw style needs none.
        if (m_delegate && (!owner || variable != m_delegateVariable)) {
            m_delegate->Forget();
            m_list->setItemDelegate(nullptr);
            // The view is detached first, and deleteLater() keeps the object alive until control
            // returns to the event loop, so a call still running in it can finish.
            m_delegate->deleteLater();
            m_delegate = nullptr;
        }
        if (owner && !m_delegate) {
            m_delegate = new OwnerDrawDelegate(Window(), ODT_LISTBOX, variable, m_list);
            m_delegateVariable = variable;
            m_list->setItemDelegate(m_delegate);
        }
        m_list->setUniformItemSizes(!variable);
        m_list->viewport()->update();
    }

    bool IsMulti() const { return (Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    // False only for an owner-drawn list without LBS_HASSTRINGS. There the lParam of an insert or
    // search is the item's data, not a pointer to text.
    bool HasStrings() const {
        const DWORD style = Style();
        return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
    }

    // Scans from the top and returns the first selected row, or LB_ERR when none is.
    int SelectedRow() const {
        for (int r = 0; r < m_list->count(); ++r)
            if (m_list->item(r)->isSelected()) return r;
        return LB_ERR;
    }

    LRESULT Insert(int index, LPARAM lParam, bool sorted) {
        auto* item = new QListWidgetItem;
        if (HasStrings()) {
            item->setText(QString::fromStdWString(lParam ? reinterpret_cast<LPCTSTR>(lParam) : L""));
            item->setData(kItemDataRole, qlonglong(0));
        } else {
            item->setData(kItemDataRole, static_cast<qlonglong>(lParam));
        }
        const int count = m_list->count();
        if (sorted && HasStrings()) {
            index = 0;
            while (index < count && CompareTextNoCase(m_list->item(index)->text(), item->text()) <= 0) ++index;
        } else if (index < 0 || index > count) {
            if (index > count) {
                delete item;
                return LB_ERR;
            }
            index = count;
        }
        UpdatingScope scope(m_updating);
        m_list->insertItem(index, item);
        if (m_delegate) m_delegate->Forget();
        return index;
    }

    // Items whose text begins with (or equals) the text, without regard to case, searching
    // from the item after start and wrapping round.
    LRESULT Find(int start, LPARAM lParam, bool exact) const {
        const int count = m_list->count();
        if (count == 0) return LB_ERR;
        if (!HasStrings()) {
            for (int n = 0; n < count; ++n) {
                const int r = (start + 1 + n + count) % count;
                if (m_list->item(r)->data(kItemDataRole).toLongLong() == static_cast<qlonglong>(lParam)) return r;
            }
            return LB_ERR;
        }
        const QString text = QString::fromStdWString(lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"");
        // A start outside the list becomes -1, so that the search begins at row 0.
        if (start < -1 || start >= count) start = -1;
        for (int n = 0; n < count; ++n) {
            // With 4 items and start 2 the rows are tried as 3, 0, 1, 2. The start row comes last,
            // so it can still be found when nothing else matches.
            const int r = (start + 1 + n) % count;
            const QString item = m_list->item(r)->text();
            if (exact ? CompareTextNoCase(item, text) == 0 : item.startsWith(text, Qt::CaseInsensitive)) return r;
        }
        return LB_ERR;
    }

    QListWidget* m_list = nullptr;
    // Null unless the style asks for owner drawing. The list is its parent, because
    // setItemDelegate() does not take ownership.
    OwnerDrawDelegate* m_delegate = nullptr;
    // The mode m_delegate was built with, compared in ApplyOwnerDraw to notice a switch between
    // fixed and variable.
    bool m_delegateVariable = false;
};

}  // namespace

CNativeControl* CreateListBoxControl(HWND h) { return new ListBoxControl(h); }

}  // namespace vorn_ui
