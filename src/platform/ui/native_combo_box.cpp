// The "COMBOBOX" control over QComboBox: drop-down list (CBS_DROPDOWNLIST), drop-down with
// an edit field (CBS_DROPDOWN) and simple (CBS_SIMPLE, an always-editable box), item data,
// sorting and owner-drawn entries. The window keeps the height of its selection field; the
// height it is given beyond that is the height of the dropped list, as with the system's box.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

#include "platform/ui/control_defs.h"
#include "platform/ui/native_control.h"
#include "platform/ui/owner_draw_delegate.h"
#include "platform/ui/window_api.h"
#include "platform/ui/window_record.h"

namespace vorn_ui {

namespace {

// Orders by character code with case ignored, not by the sorting rules of a language.
int CompareNoCase(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

class ComboBoxControl;

// QComboBox that tells its control when the list opens and closes, and lets an owner-drawn
// box draw its selection field through the owner.
class ComboWidget : public QComboBox {
public:
    explicit ComboWidget(ComboBoxControl* control) : m_control(control) {}
    void showPopup() override;
    void hidePopup() override;
    bool Dropped() const { return m_dropped; }
    // Stays null unless the box is owner-drawn; paintEvent chooses its way of painting by it.
    OwnerDrawDelegate* delegate = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ComboBoxControl* m_control;
    bool m_dropped = false;
};

// Translates CB_ messages into calls on a QComboBox and its signals into CBN_ notifications. The
// entries live in the Qt box, with the item data of each under kItemDataRole. Messages that change
// the list or the selection run under m_updating, so the signals they cause are not reported as
// actions of the user.
class ComboBoxControl : public CNativeControl {
public:
    explicit ComboBoxControl(HWND h) : CNativeControl(h) {
        const DWORD style = Style();
        m_combo = new ComboWidget(this);
        m_combo->setFrame(true);
        m_combo->setInsertPolicy(QComboBox::NoInsert);
        m_combo->setMaxVisibleItems(30);
        // The low two bits hold the kind as a number: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and
        // CBS_DROPDOWNLIST 3. Here too the kind is compared, not tested bit by bit.
        const UINT kind = style & 3;
        if (kind == CBS_DROPDOWN || kind == CBS_SIMPLE) {
            m_combo->setEditable(true);
            // Qt gives an editable box a completer by default, which would extend what the user
            // types.
            m_combo->setCompleter(nullptr);
            // textEdited is raised by typing, not by setEditText. Both notifications go out after
            // the line edit has taken the text, so a handler reads the new contents.
            QObject::connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, [this] {
                if (m_updating) return;
                Command(CBN_EDITUPDATE);
                Command(CBN_EDITCHANGE);
            });
        }
        if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
            m_delegate = new OwnerDrawDelegate(h, ODT_COMBOBOX, (style & CBS_OWNERDRAWVARIABLE) != 0, m_combo);
            m_combo->setItemDelegate(m_delegate);
            m_combo->delegate = m_delegate;
        }
        // This signal also follows changes made by code, which is why the guard is needed.
        // Choosing the entry that is already current raises activated below but not this one.
        QObject::connect(m_combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
            if (!m_updating) Command(CBN_SELCHANGE);
        });
        QObject::connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this](int) {
            if (!m_updating) Command(CBN_SELENDOK);
        });
        SetQtWidget(m_combo);
        // Must come before KeepFieldHeight shrinks the window. A box created 200 high with a field
        // of 24 remembers 200 for the list and becomes 24 high.
        m_droppedHeight = h->widget->height();
        KeepFieldHeight();
        if (kind != CBS_DROPDOWNLIST) SetText(h->text);
    }

    void Dropping(bool open) {
        if (open) Command(CBN_DROPDOWN);
        else Command(CBN_CLOSEUP);
    }

    // Called from ComboWidget::paintEvent only when a delegate is set, so m_delegate is not
    // tested. With no selection the owner gets index -1 and item data 0.
    void DrawField(QPainter& painter, const QRect& rect) {
        const int index = m_combo->currentIndex();
        UINT state = ODS_COMBOBOXEDIT;
        if (m_combo->hasFocus()) state |= ODS_SELECTED | ODS_FOCUS;
        if (!m_combo->isEnabled()) state |= ODS_DISABLED;
        const LPARAM data = index >= 0 ? static_cast<LPARAM>(m_combo->itemData(index, kItemDataRole).toLongLong()) : 0;
        m_delegate->DrawItem(painter, rect, index, state, data);
    }

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const int count = m_combo->count();
        const int index = static_cast<int>(wParam);
        // With three entries 0 to 2 are valid. A wParam of -1 turns into a negative index and is
        // refused.
        auto valid = [&](int i) { return i >= 0 && i < count; };
        switch (message) {
        case WM_SIZE:
        case WM_WINDOWPOSCHANGED: {
            // The base class fits the Qt box to the new client area first; KeepFieldHeight may
            // then resize the window once more.
            const LRESULT r = CNativeControl::WndProc(message, wParam, lParam);
            KeepFieldHeight();
            return r;
        }
        // Only CB_ADDSTRING sorts. CB_INSERTSTRING puts the entry where the caller asks, even in a
        // box with CBS_SORT.
        case CB_ADDSTRING: return Insert(-1, lParam, Style() & CBS_SORT);
        case CB_INSERTSTRING: return Insert(index, lParam, false);
        case CB_DELETESTRING: {
            if (!valid(index)) return CB_ERR;
            UpdatingScope scope(m_updating);
            m_combo->removeItem(index);
            // The entries behind the removed one have moved up by one index, so the delegate is
            // told, as it is after an insertion or a reset.
            if (m_delegate) m_delegate->Forget();
            return m_combo->count();
        }
        case CB_RESETCONTENT: {
            UpdatingScope scope(m_updating);
            m_combo->clear();
            if (m_combo->isEditable()) m_combo->setEditText(QString());
            if (m_delegate) m_delegate->Forget();
            return CB_OKAY;
        }
        case CB_GETCOUNT: return count;
        case CB_GETCURSEL: return m_combo->currentIndex();
        case CB_SETCURSEL: {
            UpdatingScope scope(m_updating);
            // An index of -1 is the usual way to clear the selection. It answers CB_ERR as well,
            // so that result does not mean the call had no effect.
            if (!valid(index)) {
                m_combo->setCurrentIndex(-1);
                if (m_combo->isEditable()) m_combo->setEditText(QString());
                return CB_ERR;
            }
            m_combo->setCurrentIndex(index);
            return index;
        }
        case CB_GETLBTEXT: {
            if (!valid(index)) return CB_ERR;
            const std::wstring text = m_combo->itemText(index).toStdWString();
            // The message carries no buffer size. The caller must have room for CB_GETLBTEXTLEN
            // characters and the terminator: "abc" writes four characters and answers 3.
            if (auto* buffer = reinterpret_cast<LPTSTR>(lParam)) {
                std::copy(text.begin(), text.end(), buffer);
                buffer[text.size()] = 0;
            }
            return static_cast<LRESULT>(text.size());
        }
        case CB_GETLBTEXTLEN:
            if (!valid(index)) return CB_ERR;
            return static_cast<LRESULT>(m_combo->itemText(index).toStdWString().size());
        case CB_FINDSTRING: return Find(index, lParam, false);
        case CB_FINDSTRINGEXACT: return Find(index, lParam, true);
        case CB_SELECTSTRING: {
            const LRESULT found = Find(index, lParam, false);
            // When nothing matches, the old selection stays.
            if (found == CB_ERR) return CB_ERR;
            UpdatingScope scope(m_updating);
            m_combo->setCurrentIndex(static_cast<int>(found));
            return found;
        }
        case CB_GETITEMDATA:
            if (!valid(index)) return CB_ERR;
            return static_cast<LRESULT>(m_combo->itemData(index, kItemDataRole).toLongLong());
        case CB_SETITEMDATA:
            if (!valid(index)) return CB_ERR;
            m_combo->setItemData(index, static_cast<qlonglong>(lParam), kItemDataRole);
            return CB_OKAY;
        case CB_SHOWDROPDOWN:
            // The test of Dropped() keeps a repeated request from sending a second CBN_DROPDOWN or
            // CBN_CLOSEUP.
            if (wParam && !m_combo->Dropped()) m_combo->showPopup();
            else if (!wParam && m_combo->Dropped()) m_combo->hidePopup();
            return TRUE;
        case CB_GETDROPPEDSTATE: return m_combo->Dropped() ? TRUE : FALSE;
        case CB_LIMITTEXT:
            // Zero asks for the default limit, which is 32767 characters in a QLineEdit.
            if (m_combo->lineEdit()) m_combo->lineEdit()->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
            return TRUE;
        case CB_GETEDITSEL: {
            QLineEdit* edit = m_combo->lineEdit();
            int start = 0, end = 0;
            if (edit) {
                // Without a selection both ends are the caret position. A box without an edit
                // field answers 0 for both.
                start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
                end = edit->hasSelectedText() ? edit->selectionEnd() : start;
            }
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
            // The packed result has only 16 bits for each end; the pointers above receive the full
            // values.
            return MAKELRESULT(start, end);
        }
        case CB_SETEDITSEL: {
            QLineEdit* edit = m_combo->lineEdit();
            if (!edit) return CB_ERR;
            const int length = static_cast<int>(edit->text().size());
            // The words are signed, so 0xFFFF reads as -1. Start 0 and end -1 on a text of five
            // characters selects all five; a negative start removes the selection.
            int start = static_cast<short>(LOWORD(lParam)), end = static_cast<short>(HIWORD(lParam));
            if (start < 0) {
                edit->deselect();
                return TRUE;
            }
            if (end < 0 || end > length) end = length;
            // A start past the end is pulled back: start 9 and end 12 on five characters give an
            // empty selection at 5.
            edit->setSelection(std::min(start, length), end - std::min(start, length));
            return TRUE;
        }
        case CB_GETITEMHEIGHT:
            if (m_delegate) return m_delegate->MeasureItem(index, 0);
            return QFontMetrics(m_combo->font()).height();
        case CB_SETITEMHEIGHT:
            if (m_delegate && index >= 0) m_delegate->SetFixedHeight(static_cast<int>(lParam));
            // The height of the selection field is measured through the delegate, so the window
            // may have to follow.
            KeepFieldHeight();
            return 0;
        case CB_GETDROPPEDCONTROLRECT: {
            RECT rc;
            GetWindowRect(Window(), &rc);
            // The rectangle starts at the field but has the remembered height of the open list,
            // not the reduced height of the window.
            rc.bottom = rc.top + m_droppedHeight;
            *reinterpret_cast<RECT*>(lParam) = rc;
            return TRUE;
        }
        case CB_SETDROPPEDWIDTH:
            m_combo->view()->setMinimumWidth(static_cast<int>(wParam));
            return static_cast<LRESULT>(wParam);
        case CB_GETTOPINDEX: return 0;
        default: return CNativeControl::WndProc(message, wParam, lParam);
        }
    }

protected:
    void SetText(const std::wstring& text) override {
        if (!m_combo->isEditable()) {
            // A drop-down list shows only its entries: the text selects the entry it names.
            const int found = m_combo->findText(QString::fromStdWString(text), Qt::MatchFixedString);
            // The match covers the whole entry and ignores case. A text that names no entry leaves
            // the selection alone.
            if (found >= 0) {
                UpdatingScope scope(m_updating);
                m_combo->setCurrentIndex(found);
            }
            return;
        }
        UpdatingScope scope(m_updating);
        m_combo->setEditText(QString::fromStdWString(text));
    }

    std::wstring GetText() const override {
        if (m_combo->isEditable()) return m_combo->currentText().toStdWString();
        const int index = m_combo->currentIndex();
        return index >= 0 ? m_combo->itemText(index).toStdWString() : std::wstring();
    }

    UINT CtlColorMessage() const override { return WM_CTLCOLOREDIT; }
    UINT DlgCode(const MSG*) const override {
        // While the list is open the box asks for all keys, so that the dialog does not take
        // Return and Escape for itself.
        return DLGC_WANTCHARS | DLGC_WANTARROWS | (m_combo->Dropped() ? DLGC_WANTALLKEYS : 0u);
    }
    void OnFocus(bool gained) override { Command(gained ? CBN_SETFOCUS : CBN_KILLFOCUS); }

private:
    // Reduces the window to its selection field and remembers a greater height as that of the
    // dropped list. Runs after creation, after a size change and after a new item height.
    void KeepFieldHeight() {
        HWND h = Window();
        QWidget* container = h->widget.data();
        // A simple box keeps the size it is given.
        if (!container || (Style() & 3) == CBS_SIMPLE) return;
        int field = m_combo->sizeHint().height();
        // Index -1 stands for the selection field. With a hint of 22 and a measured height of 20
        // the field becomes max(22, 26), which is 26.
        if (m_delegate) field = std::max(field, m_delegate->MeasureItem(-1, 0) + 6);
        const int height = field + NonClientMargins(h).top() + NonClientMargins(h).bottom();
        // Resizing brings the control back here through WM_SIZE; the comparison ends that loop
        // once the height fits.
        if (container->height() != height) {
            // The remembered height only grows: after 200, a window set to 150 still drops a list
            // of 200.
            m_droppedHeight = std::max(m_droppedHeight, container->height());
            container->resize(container->width(), height);
        }
    }

    // An index of -1 appends. For a sorted insertion the given index is ignored and the place is
    // searched.
    LRESULT Insert(int index, LPARAM lParam, bool sorted) {
        const DWORD style = Style();
        // An owner-drawn box without CBS_HASSTRINGS keeps no text: lParam is then the item data
        // itself and must not be read as a string.
        const bool hasStrings = !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (style & CBS_HASSTRINGS);
        const QString text = hasStrings ? QString::fromStdWString(lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"") : QString();
        const qlonglong data = hasStrings ? 0 : static_cast<qlonglong>(lParam);
        const int count = m_combo->count();
        if (sorted && hasStrings) {
            // Passing over equal entries puts a duplicate behind the ones already there: "pear"
            // added to "apple", "Pear" gets index 2.
            index = 0;
            while (index < count && CompareNoCase(m_combo->itemText(index), text) <= 0) ++index;
        } else if (index < 0) {
            index = count;
        } else if (index > count) {
            return CB_ERR;
        }
        UpdatingScope scope(m_updating);
        // The selection and the typed text are read before insertItem, which may change both.
        const int current = m_combo->currentIndex();
        const QString typed = m_combo->isEditable() ? m_combo->currentText() : QString();
        m_combo->insertItem(index, text);
        m_combo->setItemData(index, data, kItemDataRole);
        // Adding entries never selects one, nor changes what the edit field shows: Qt makes the
        // first entry of an empty list current, and taking that back would empty the field.
        if (current < 0 && m_combo->currentIndex() >= 0) {
            m_combo->setCurrentIndex(-1);
            if (m_combo->isEditable()) m_combo->setEditText(typed);
        }
        if (m_delegate) m_delegate->Forget();
        return index;
    }

    // Searches in a circle that begins behind start and looks at start itself last. With four
    // entries and start 2 the order is 3, 0, 1, 2; with start -1 it is 0 to 3.
    LRESULT Find(int start, LPARAM lParam, bool exact) const {
        const int count = m_combo->count();
        if (count == 0) return CB_ERR;
        const DWORD style = Style();
        const bool hasStrings = !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (style & CBS_HASSTRINGS);
        // An index outside the list searches from the top instead of failing.
        if (start < -1 || start >= count) start = -1;
        const QString text = hasStrings ? QString::fromStdWString(lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"") : QString();
        for (int n = 0; n < count; ++n) {
            const int r = (start + 1 + n) % count;
            if (!hasStrings) {
                // Without strings the search compares the item data with lParam, and exact makes
                // no difference.
                if (m_combo->itemData(r, kItemDataRole).toLongLong() == static_cast<qlonglong>(lParam)) return r;
                continue;
            }
            const QString item = m_combo->itemText(r);
            if (exact ? CompareNoCase(item, text) == 0 : item.startsWith(text, Qt::CaseInsensitive)) return r;
        }
        return CB_ERR;
    }

    ComboWidget* m_combo = nullptr;
    OwnerDrawDelegate* m_delegate = nullptr;
    // Height reported for the field and its open list together; KeepFieldHeight maintains it.
    int m_droppedHeight = 0;
};

// The flag and CBN_DROPDOWN come before the list opens, so the owner can still fill it in its
// handler.
void ComboWidget::showPopup() {
    m_dropped = true;
    m_control->Dropping(true);
    QComboBox::showPopup();
}

void ComboWidget::hidePopup() {
    QComboBox::hidePopup();
    // Qt may call this when no list is open; the flag keeps CBN_CLOSEUP paired with an earlier
    // CBN_DROPDOWN.
    if (!m_dropped) return;
    // Cleared before the notification, so a handler asking CB_GETDROPPEDSTATE is told the list is
    // closed.
    m_dropped = false;
    m_control->Dropping(false);
}

void ComboWidget::paintEvent(QPaintEvent* e) {
    if (!delegate) {
        QComboBox::paintEvent(e);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are taken out so that the style paints only the frame and the arrow. The owner
    // then draws the entry into the field rectangle.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    m_control->DrawField(painter, field);
}

}  // namespace

// As with the other controls, the window's widget becomes the Qt parent and deletes the object.
CNativeControl* CreateComboBoxControl(HWND h) { return new ComboBoxControl(h); }

}  // namespace vorn_ui
