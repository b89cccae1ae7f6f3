#pragma once
// The Qt date edit of the date picker, made to read a date typed whole as the field shows it.
//
// Qt's edit moves to the next part of the date as soon as a part is full, and then takes the
// separator typed after it as a request to move on once more: "07/11/2025" left the month
// behind and typed the rest into the year. Here the separator typed after a part that filled
// itself up is taken as already passed. When typing ends (the field loses the focus, Enter, or
// the program reads the date) the keys typed are read (see typed_date.h): a date that exists and
// lies in the field's range is taken; anything else is refused with the reason, and the picker
// puts back the date the field had before the typing began.
#include <QDate>
#include <QDateTimeEdit>
#include <QString>

#include <functional>
#include <map>

#include "platform/core/win_types.h"
#include "platform/ui/typed_date.h"

namespace vorn_ui {

// The texts of a refusal in the language pack.
constexpr UINT kDateRefusedId = 61751, kDateIncompleteId = 61752, kDateNoSuchMonthId = 61753,
               kDateNoSuchDayId = 61754, kDateOutOfRangeId = 61755, kDateRefusedCaptionId = 61756,
               kDateNoneId = 61757;

// Why a date read from typed keys is not taken, in the words of the language pack: the date as
// read does not exist, is not whole, or lies outside the range (dates shown in format).
QString TypedDateRefusal(const TypedDate& read, const QDate& lowest, const QDate& highest, const QString& format,
                         const QLocale& locale);

class TypedDateEdit : public QDateTimeEdit {
public:
    explicit TypedDateEdit(const QDateTime& value) : QDateTimeEdit(value) {}
    // Called before the first key of a typing changes anything; gives whether the field had a
    // date, into whose parts a part typed alone goes.
    std::function<bool()> onTypingBegins;
    // Called with the text typed and the reason, in the words of the language pack, when what
    // was typed is not taken. The edit still shows the text typed.
    std::function<void(const QString& typed, const QString& why)> onRefused;

    // Keys typed elsewhere for the field to read (its open calendar): they are kept as typed and
    // the field shows them so, not as the parts of a date it would make of them before they are
    // read, until the typing ends. TakeBackKey is a Backspace there.
    void TypeKeys(const QString& text);
    void TakeBackKey();
    // A click on a part of the field: the keys typed next are read into the parts they are
    // typed in, not as one text with those before.
    void PartClicked();
    // Takes or refuses what was typed since typing began; nothing when nothing was typed.
    void FinishTyping();
    // Whether keys were typed that are not yet taken or refused.
    bool Typing() const { return m_typing; }
    // The program set the date: what was typed before is gone.
    void ForgetTyping() {
        ShowValue();
        m_typing = false;
        m_passed.clear();
        m_typedParts.clear();
        m_lastTypedPart = -1;
        m_keys.clear();
        m_keysAreTheText = m_keysOnly = true;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The typing begins with its first key: the part it begins in and the date before it.
    void BeginTyping();
    // The field shows the keys typed elsewhere; ShowValue puts back the field's own text.
    void ShowKeys();
    void ShowValue();
    // Passes a printable key to the part being typed, past what the edit filled in itself.
    void KeyInPart(QKeyEvent* event, const QString& typed);
    // The piece of the display format that the part (by index) shows.
    FormatPiece PartPiece(int part) const;
    // A digit typed into a part showing a day or a month by number or name: kept as typed
    // rather than fitted to the other parts; false for any other part.
    bool DigitInNumberPart(int part, const QString& digit);
    // The separator shown before the current part of the date.
    QString SeparatorBeforeCurrentPart() const;
    // Sets the date read, or tells why it is refused.
    void Take(const TypedDate& read, const QString& typed);

    bool m_typing = false;
    // The part the typing began in, and the date the field had then (none: invalid).
    int m_firstPart = 0;
    QDate m_dateBeforeTyping;
    // The date the parts typed go into: the one before the typing, or the one keys that edit
    // or step a part left.
    QDate m_partsBase;
    // What the field showed before the digits of the part typed last.
    QDate m_shownBeforePart;
    // What is left of the separator already passed, when the part before it filled itself up.
    QString m_passed;
    // The keys typed into each part (by index) since typing began, and the part typed last.
    std::map<int, QString> m_typedParts;
    int m_lastTypedPart = -1;
    // The part the last key left the edit in.
    int m_partAfterLastKey = 0;
    // The printable keys typed since typing began, and whether only they were typed.
    QString m_keys;
    bool m_keysAreTheText = true;
    // Whether no key but the printable ones (and a Backspace right after one) edited the text.
    bool m_keysOnly = true;
    // Whether the field shows the keys typed elsewhere rather than its date.
    bool m_showingKeys = false;
};

}  // namespace vorn_ui
