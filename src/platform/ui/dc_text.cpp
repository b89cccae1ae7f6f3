// CDC: text output, measuring and DrawText.
#include <QPainter>

#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "platform/ui/dc.h"
#include "platform/ui/dc_record.h"
#include "platform/ui/drawn_text_listener.h"
#include "platform/ui/font_measures.h"

using namespace vorn_ui;

namespace {

// A DC with no font selected falls back to the stock system font, so measuring and drawing still
// have a record to read. The accessors below dereference the result without a check and depend on
// that fallback.
const FontRecord* FontRecordOf(const HDC__* dc) {
    FontRecord* f = ToFont(dc->st.font);
    return f ? f : ToFont(GetStockObject(SYSTEM_FONT));
}

const QFont& FontOf(const HDC__* dc) { return FontRecordOf(dc)->font; }
const FontMeasures& MeasuresOf(const HDC__* dc) { return *FontRecordOf(dc)->measures; }

// The text as the DC's font shows it. The symbol face "Marlett" draws menu marks for letters;
// here its check mark ('a') and bullet ('h') become the same marks in the face that stands in
// for it.
QString ToQ(const HDC__* dc, LPCTSTR text, int count) {
    // Null text gives an empty string; a negative count means the text is zero-terminated and is
    // measured here.
    if (!text) return QString();
    if (count < 0) count = static_cast<int>(wcslen(text));
    QString s = QString::fromWCharArray(text, count);
    const FontRecord* f = ToFont(dc->st.font);
    // Only the selected font is looked at, not the fallback. Each replacement swaps one character
    // for one, so the length stays the same and the per-character spacing array of ExtTextOut
    // still lines up.
    if (f && QString::fromWCharArray(f->log.lfFaceName).compare(QLatin1String("Marlett"), Qt::CaseInsensitive) == 0) {
        s.replace(QLatin1Char('a'), QChar(0x2713));
        s.replace(QLatin1Char('h'), QChar(0x2022));
    }
    return s;
}

int Advance(const FontMeasures& m, const QString& s) { return m.horizontalAdvance(s); }

// Extra pixels the justification gives to break character number k (counted since
// SetTextJustification).
int BreakExtra(const DcState& st, int k) {
    // The division below needs a positive count, and zero means no justification is set. The
    // remainder goes one pixel at a time to the first breaks: 7 extra pixels over 3 breaks give 3,
    // 2 and 2, which add up to 7 again.
    if (st.justifyCount <= 0) return 0;
    const int base = st.justifyExtra / st.justifyCount;
    const int rest = st.justifyExtra % st.justifyCount;
    return base + (k < rest ? 1 : 0);
}

// Width of a run as DrawRun will lay it out: the plain advance, the character extra once per
// character (the last one included), and the justification share of each space.
int JustifiedWidth(const HDC__* dc, const FontMeasures& m, const QString& s) {
    int w = Advance(m, s) + dc->st.charExtra * static_cast<int>(s.size());
    if (dc->st.justifyCount > 0) {
        // Counts on a local copy, so measuring a run does not use up its breaks; DrawRun alone
        // moves justifyUsed forward.
        int k = dc->st.justifyUsed;
        for (QChar c : s)
            if (c == QLatin1Char(' ')) w += BreakExtra(dc->st, k++);
    }
    return w;
}

// The selected font's escapement in degrees, counter-clockwise; 0 for upright text.
double EscapementDegrees(const HDC__* dc) {
    const FontRecord* f = ToFont(dc->st.font);
    // lfEscapement is in tenths of a degree. Whole turns drop out and the sign stays: 4500 becomes
    // 900, which is 90.0 degrees, and -900 becomes -90.0.
    const int tenths = f ? static_cast<int>(f->log.lfEscapement % 3600) : 0;
    return tenths / 10.0;
}

// The point reached from `origin` by going `along` pixels in the writing direction and `down`
// pixels towards the glyphs' bottom, for text turned by `degrees` counter-clockwise.
QPoint AlongText(QPoint origin, double along, double down, double degrees) {
    // Upright text skips the trigonometry and rounding, so whole-pixel offsets stay exact.
    if (degrees == 0) return origin + QPoint(static_cast<int>(along), static_cast<int>(down));
    const double a = qDegreesToRadians(degrees);
    // The y axis points down, hence the minus on the sine for y. At 90 degrees, along = 10 and
    // down = 0 gives (0, -10), straight up; along = 0 and down = 5 gives (5, 0), to the right.
    return origin + QPoint(static_cast<int>(std::lround(along * std::cos(a) + down * std::sin(a))),
                           static_cast<int>(std::lround(-along * std::sin(a) + down * std::cos(a))));
}

// Draws a run of text with its top-left at (x, y) in device coordinates, in the text colour,
// with the background box filled in opaque mode. Returns the width drawn. A font with an
// escapement turns the run about (x, y), as GDI turns it about the reference point.
int DrawRun(HDC dc, int x, int y, const QString& s, const QRegion* extraClip, bool opaqueBackground) {
    const QFont& font = FontOf(dc);
    const FontMeasures& m = MeasuresOf(dc);
    const int height = m.ascent() + m.descent();
    // Either kind of extra spacing forces the character-by-character path below, since a single
    // drawText call for the whole run would place the glyphs without it.
    const bool justify = dc->st.justifyCount > 0 || dc->st.charExtra != 0;
    const int width = justify ? JustifiedWidth(dc, m, s) : Advance(m, s);
    if (s.isEmpty()) return 0;
    DcState saved;
    const bool clipped = extraClip != nullptr;
    if (clipped) {
        // The extra clip is put into the DC's own state because ApplyRegion and ApplyCoverage take
        // no clip argument. It narrows a clip that is already set and does not replace it; the
        // state is put back at the end.
        saved = dc->st;
        dc->st.clip = dc->st.hasClip ? (dc->st.clip & *extraClip) : *extraClip;
        dc->st.hasClip = true;
    }
    const double degrees = EscapementDegrees(dc);
    // The same transform turns the background box and the glyph picture, which keeps the two
    // aligned.
    const QTransform turn = QTransform().rotate(-degrees);  // Qt turns clockwise on a y-down surface
    if (opaqueBackground) {
        // Filled before the glyphs are composited, or it would cover them. Turned text gets the
        // turned rectangle as a polygon, not its upright bounding box.
        const QRegion box = degrees == 0 ? QRegion(x, y, width, height)
                                         : QRegion(turn.map(QPolygon(QRect(0, 0, width, height))).translated(x, y));
        ApplyRegion(dc, box, R2_COPYPEN, SolidSource(dc->st.bkColor));
    }
    // Glyphs may reach outside the advance box (italics, overhangs): render with a margin.
    const int margin = height / 2 + 2;
    // With a height of 16 the margin is 10, so a run 50 wide is drawn in a 70 by 36 picture with
    // its top-left at (10, 10). The placement below subtracts the margin again.
    QImage coverage(width + 2 * margin, height + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    coverage.fill(0);
    {
        // The inner block ends the painter before the picture is transformed or composited.
        QPainter p(&coverage);
        p.setFont(font);
        p.setPen(QColor(GetRValue(dc->st.textColor), GetGValue(dc->st.textColor), GetBValue(dc->st.textColor)));
        if (!justify) {
            p.drawText(QPointF(margin, margin + m.ascent()), s);
        } else {
            int cx = margin;
            // Starts at the breaks already used, so a line drawn in several runs goes on handing
            // out the remainder where the last run stopped.
            int k = dc->st.justifyUsed;
            for (QChar c : s) {
                p.drawText(QPointF(cx, margin + m.ascent()), QString(c));
                cx += m.horizontalAdvance(c) + dc->st.charExtra;
                if (c == QLatin1Char(' ')) cx += BreakExtra(dc->st, k++);
            }
        }
    }
    if (degrees == 0) {
        ApplyCoverage(dc, coverage, QPoint(x - margin, y - margin), R2_COPYPEN);
    } else {
        // The run's top-left corner inside the coverage lands on (x, y) after turning.
        const QImage turned = coverage.transformed(turn, Qt::SmoothTransformation);
        // transformed() shifts its result so that the turned bounding box starts at (0, 0).
        // trueMatrix includes that shift, and so tells where the inner corner ended up in the new
        // picture.
        const QPointF corner = QImage::trueMatrix(turn, coverage.width(), coverage.height()).map(QPointF(margin, margin));
        ApplyCoverage(dc, turned, QPoint(x, y) - corner.toPoint(), R2_COPYPEN);
    }
    // Done after drawing, because the loop above reads the old value as its starting point. An
    // empty run has already returned and uses up nothing.
    if (dc->st.justifyCount > 0)
        for (QChar c : s)
            if (c == QLatin1Char(' ')) ++dc->st.justifyUsed;
    if (clipped) {
        // Restoring the state would also wind back the break count, so the new count is carried
        // across the restore.
        const int used = dc->st.justifyUsed;
        dc->st = saved;
        dc->st.justifyUsed = used;
    }
    // The length along the writing direction, also for turned text, without the margin.
    return width;
}

}  // namespace

// Includes character extra and justification, so the result matches what ExtTextOut lays out
// without a spacing array. The height is ascent plus descent, without leading. Without a DC the
// size is a default one.
CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    if (!m_hDC) return CSize();
    const FontMeasures& m = MeasuresOf(m_hDC);
    return CSize(JustifiedWidth(m_hDC, m, ToQ(m_hDC, text, count)), m.ascent() + m.descent());
}

BOOL CDC::GetTextExtentPoint32(LPCTSTR text, int count, LPSIZE size) const {
    if (!m_hDC || !size) return FALSE;
    *size = GetTextExtent(text, count);
    return TRUE;
}

// The handle versions in this part of the code forward to the CDC method; a null handle returns
// FALSE before FromHandle is called.
BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int count, LPSIZE size) {
    return dc && CDC::FromHandle(dc)->GetTextExtentPoint32(text, count, size);
}

// Gives the running width after each character in dx and the number of characters that fit in
// maxExtent. The scan goes on past maxExtent, so dx needs room for the whole text and size
// describes all of it. Each of the three outputs may be null.
BOOL CDC::GetTextExtentExPoint(LPCTSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) const {
    if (!m_hDC) return FALSE;
    const FontMeasures& m = MeasuresOf(m_hDC);
    const QString s = ToQ(m_hDC, text, count);
    int x = 0, fitted = 0;
    for (int i = 0; i < s.size(); ++i) {
        // Adds the difference between two prefix widths, not the width of the lone character, so
        // that kerning and shaping inside the run count. After step i, x equals the advance of the
        // first i + 1 characters.
        x += m.horizontalAdvance(s.left(i + 1)) - (i ? m.horizontalAdvance(s.left(i)) : 0);
        if (dx) dx[i] = x;
        if (x <= maxExtent) fitted = i + 1;
    }
    if (fit) *fit = fitted;
    if (size) *size = SIZE{x, m.ascent() + m.descent()};
    return TRUE;
}

// Measures the pieces between tabs and moves x to the next stop after each piece but the last.
// Several stops are used as a list of positions; a single one is the interval of an evenly spaced
// row; with none, the interval is eight average characters.
CSize CDC::GetTabbedTextExtent(LPCTSTR text, int count, int tabPositions, const INT* tabStops) const {
    if (!m_hDC) return CSize();
    const FontMeasures& m = MeasuresOf(m_hDC);
    const QString s = ToQ(m_hDC, text, count);
    const int defaultTab = 8 * m.averageCharWidth();
    int x = 0;
    int stopIndex = 0;
    const QStringList parts = s.split(QLatin1Char('\t'));
    for (int i = 0; i < parts.size(); ++i) {
        x += Advance(m, parts[i]);
        if (i + 1 < parts.size()) {
            int next;
            // The list is expected in ascending order: stopIndex moves only forward over the stops
            // x has reached. With stops 40 and 100 and x at 45, the stop at 40 is skipped and x
            // goes to 100.
            if (tabPositions > 1 && tabStops && stopIndex < tabPositions) {
                while (stopIndex < tabPositions && tabStops[stopIndex] <= x) ++stopIndex;
                next = stopIndex < tabPositions ? tabStops[stopIndex] : x + 1;
            } else {
                const int step = (tabPositions == 1 && tabStops) ? std::max(1, tabStops[0]) : defaultTab;
                // A tab moves at least one pixel, even from exactly on a stop: with a step of 48,
                // x = 50 goes to 96 and x = 48 also goes to 96. The lower bound of 1 on a given
                // stop keeps the divisor positive.
                next = (x / step + 1) * step;
            }
            x = next;
        }
    }
    return CSize(x, m.ascent() + m.descent());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const {
    if (!m_hDC || !tm) return FALSE;
    const QFont& font = FontOf(m_hDC);
    const FontMeasures& m = MeasuresOf(m_hDC);
    TEXTMETRIC t{};
    t.tmAscent = m.ascent();
    t.tmDescent = m.descent();
    t.tmHeight = t.tmAscent + t.tmDescent;
    // Clamped at zero for fonts whose pixel size is larger than ascent plus descent.
    t.tmInternalLeading = std::max(0, t.tmHeight - font.pixelSize());
    t.tmExternalLeading = std::max(0, m.leading());
    t.tmAveCharWidth = m.averageCharWidth();
    t.tmMaxCharWidth = m.maxWidth();
    t.tmWeight = font.weight();
    t.tmItalic = font.italic() ? 1 : 0;
    t.tmUnderlined = font.underline() ? 1 : 0;
    t.tmStruckOut = font.strikeOut() ? 1 : 0;
    t.tmFirstChar = 0x20;
    t.tmLastChar = 0xFFFC;
    t.tmDefaultChar = 0x1F;
    t.tmBreakChar = 0x20;
    t.tmDigitizedAspectX = t.tmDigitizedAspectY = 96;
    // As GDI has it: the bit is set for variable-pitch fonts.
    t.tmPitchAndFamily = static_cast<BYTE>((font.fixedPitch() ? 0 : TMPF_FIXED_PITCH) | TMPF_TRUETYPE | TMPF_VECTOR);
    // Taken from the selected font only; with none selected the field keeps the zero from the
    // initialisation above.
    if (FontRecord* f = ToFont(m_hDC->st.font)) t.tmCharSet = f->log.lfCharSet;
    *tm = t;
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC tm) { return dc && CDC::FromHandle(dc)->GetTextMetrics(tm); }

// Fills last - first + 1 entries, both ends included: 'A' to 'C' writes widths[0] to widths[2].
// Each character is measured alone, so kerning plays no part.
BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT widths) const {
    if (!m_hDC || !widths || last < first) return FALSE;
    const FontMeasures& m = MeasuresOf(m_hDC);
    for (UINT c = first; c <= last; ++c) widths[c - first] = m.horizontalAdvance(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
    return TRUE;
}

int CDC::GetTextFace(int count, LPTSTR face) const {
    CString name;
    GetTextFace(name);
    // Without a usable buffer the result is the size needed, terminator included. With one, it is
    // the number of characters copied, terminator not included.
    if (!face || count <= 0) return name.GetLength() + 1;
    const int n = std::min(count - 1, name.GetLength());
    wcsncpy(face, name, static_cast<std::size_t>(n));
    // wcsncpy writes no terminator when the name is cut, so it is set here; n is at most count -
    // 1, which leaves room for it.
    face[n] = 0;
    return n;
}

int CDC::GetTextFace(CString& face) const {
    FontRecord* f = m_hDC ? ToFont(m_hDC->st.font) : nullptr;
    face = f ? CString(f->log.lfFaceName) : CString();
    return face.GetLength();
}

// A negative count becomes 0 and draws nothing. Passed on as it is, it would turn into a huge
// unsigned count.
BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) { return ExtTextOut(x, y, 0, nullptr, text, static_cast<UINT>(std::max(0, count)), nullptr); }

BOOL TextOut(HDC dc, int x, int y, LPCTSTR text, int count) { return dc && CDC::FromHandle(dc)->TextOut(x, y, text, count); }

// Fills the optional rectangle, finds the top-left of the text from the alignment, then draws it
// as one run or, with dx, one run per character. dx must hold count entries.
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rc, LPCTSTR text, UINT count, const INT* dx) {
    if (!m_hDC) return FALSE;
    HDC dc = m_hDC;
    QRect box;
    if (rc) box = DeviceRect(dc, rc->left, rc->top, rc->right, rc->bottom);
    // Comes before the test for empty text, so a call with a rectangle and no text still fills it.
    if (rc && (options & ETO_OPAQUE)) ApplyRegion(dc, QRegion(box), R2_COPYPEN, SolidSource(dc->st.bkColor));
    if (!text || count == 0) return TRUE;
    const QString s = ToQ(dc, text, static_cast<int>(count));
    // Told once for the whole text, also when dx splits it into single-character runs.
    TellDrawnText(s);
    const FontMeasures& m = MeasuresOf(dc);
    // Measured before any drawing, because DrawRun moves justifyUsed on and the breaks would then
    // get other shares.
    const int width = dx ? 0 : JustifiedWidth(dc, m, s);
    int total = width;
    if (dx)
        for (UINT i = 0; i < count; ++i) total += dx[i];
    const UINT align = dc->st.textAlign;
    // With TA_UPDATECP the text starts at the current position, and the x and y passed in are not
    // used.
    const QPoint reference = (align & TA_UPDATECP) ? ToDevice(dc, dc->st.current.x, dc->st.current.y) : ToDevice(dc, x, y);
    const UINT h = align & TA_CENTER;
    int along = 0, down = 0;
    // The alignment offsets run along the writing direction, so AlongText can turn them with the
    // text. A total of 7 is moved back by 3 when centred and by 7 when right-aligned.
    if (h == TA_CENTER) along = -total / 2;
    else if (h == TA_RIGHT) along = -total;
    // TA_BASELINE contains the TA_BOTTOM bit, so it is compared as a whole and tested first;
    // otherwise baseline text would be placed as bottom-aligned.
    if ((align & TA_BASELINE) == TA_BASELINE) down = -m.ascent();
    else if (align & TA_BOTTOM) down = -(m.ascent() + m.descent());
    const double degrees = EscapementDegrees(dc);
    const QPoint p = AlongText(reference, along, down, degrees);
    const QRegion clipRegion(box);
    const QRegion* clip = (rc && (options & ETO_CLIPPED)) ? &clipRegion : nullptr;
    // Once ETO_OPAQUE has filled the rectangle, the runs do not fill boxes of their own.
    const bool opaque = dc->st.bkMode == OPAQUE && !(rc && (options & ETO_OPAQUE));
    if (dx) {
        int cx = 0;
        for (UINT i = 0; i < count; ++i) {
            // Steps from the run's start along the turned baseline direction, so the spacing in dx
            // also holds for text with an escapement.
            const QPoint at = AlongText(p, cx, 0, degrees);
            DrawRun(dc, at.x(), at.y(), s.mid(static_cast<int>(i), 1), clip, opaque);
            cx += dx[i];
        }
    } else {
        DrawRun(dc, p.x(), p.y(), s, clip, opaque);
    }
    if (align & TA_UPDATECP) {
        // Left-aligned text moves the position past its end and right-aligned text back to its
        // start; centred text leaves it alone.
        if (h == TA_LEFT) dc->st.current.x += total;
        else if (h == TA_RIGHT) dc->st.current.x -= total;
    }
    return TRUE;
}

// DrawText

namespace {

struct TextLine {
    QString text;       // what is drawn, prefixes resolved
    int underline = -1; // index of the character to underline, or -1
};

// Resolves '&' prefixes: "&&" is one '&', "&x" underlines x.
TextLine ResolvePrefix(const QString& raw, UINT format) {
    // "&File" becomes "File" with underline 0, and "A && &B" becomes "A & B" with underline 4. The
    // index counts in the resolved text, not the raw one, and the first prefix wins if there are
    // several.
    TextLine line;
    if (format & DT_NOPREFIX) {
        line.text = raw;
        return line;
    }
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] == QLatin1Char('&') && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != QLatin1Char('&') && line.underline < 0) line.underline = static_cast<int>(line.text.size());
        } else if (raw[i] == QLatin1Char('&')) {
            continue;  // a trailing '&' is dropped
        }
        line.text += raw[i];
    }
    // The '&' characters are still taken out; only the underline goes.
    if (format & DT_HIDEPREFIX) line.underline = -1;
    return line;
}

class TextMeasure {
public:
    // Keeps a reference to the measures, so it must not outlive the font record they belong to.
    // The tab width must be positive, as Width divides by it.
    TextMeasure(const FontMeasures& m, UINT format, int tabWidth) : m_(m), format_(format), tab_(tabWidth) {}
    int Width(const QString& s) const {
        if (!(format_ & DT_EXPANDTABS) || !s.contains(QLatin1Char('\t'))) return m_.horizontalAdvance(s);
        int x = 0;
        const QStringList parts = s.split(QLatin1Char('\t'));
        for (int i = 0; i < parts.size(); ++i) {
            x += m_.horizontalAdvance(parts[i]);
            // DrawText repeats this step when it draws the parts, so drawn and measured tab
            // positions agree; the two must change together.
            if (i + 1 < parts.size()) x = (x / tab_ + 1) * tab_;
        }
        return x;
    }

private:
    const FontMeasures& m_;
    UINT format_;
    int tab_;
};

QString ElideEnd(const TextMeasure& tm, const QString& s, int width) {
    const QString dots = QStringLiteral("...");
    if (tm.Width(s) <= width) return s;
    // Tries the longest cut first, so the first candidate that fits keeps the most text.
    for (int n = static_cast<int>(s.size()) - 1; n > 0; --n) {
        const QString candidate = s.left(n) + dots;
        if (tm.Width(candidate) <= width) return candidate;
    }
    // When not even the three dots fit, text that is not empty shrinks to a single dot.
    return tm.Width(dots) <= width ? dots : QString(s.isEmpty() ? QString() : dots.left(1));
}

QString ElideWord(const TextMeasure& tm, const QString& s, int width) {
    if (tm.Width(s) <= width) return s;
    // Cut after the last whole word that fits, then as the end ellipsis does.
    for (int n = static_cast<int>(s.size()) - 1; n > 0; --n) {
        // Cuts only in front of a space: "open the file" is tried as "open the..." and then as
        // "open...". If neither fits, the cut falls inside a word.
        if (s[n] != QLatin1Char(' ')) continue;
        const QString candidate = s.left(n) + QStringLiteral("...");
        if (tm.Width(candidate) <= width) return candidate;
    }
    return ElideEnd(tm, s, width);
}

QString ElidePath(const TextMeasure& tm, const QString& s, int width) {
    if (tm.Width(s) <= width) return s;
    const int slash = static_cast<int>(std::max(s.lastIndexOf(QLatin1Char('\\')), s.lastIndexOf(QLatin1Char('/'))));
    if (slash < 0) return ElideEnd(tm, s, width);
    // The tail keeps its separator, and the part before it is shortened from its end:
    // "C:\docs\report.txt" can shrink as far as "...\report.txt". If that is still too wide, the
    // tail is cut as well.
    const QString tail = s.mid(slash);
    for (int n = slash; n >= 0; --n) {
        const QString candidate = s.left(n) + QStringLiteral("...") + tail;
        if (tm.Width(candidate) <= width) return candidate;
    }
    return ElideEnd(tm, QStringLiteral("...") + tail, width);
}

// Splits a paragraph into lines no wider than width at spaces; a word wider than the line
// stays whole (or is broken by characters with DT_EDITCONTROL).
QStringList WrapParagraph(const TextMeasure& tm, const QString& para, int width, UINT format) {
    QStringList lines;
    QString rest = para;
    while (!rest.isEmpty()) {
        if (tm.Width(rest) <= width) {
            lines << rest;
            break;
        }
        int breakAt = -1;
        // Looks at each space and the end of the text as a break and keeps the last one that fits.
        // If five characters fit, "aa bb cc" breaks at 5, giving "aa bb" and then "cc".
        for (int i = 1; i <= rest.size(); ++i) {
            if (i < rest.size() && rest[i] != QLatin1Char(' ')) continue;
            if (tm.Width(rest.left(i)) <= width) breakAt = i;
            else break;
        }
        if (breakAt <= 0) {
            // No space fits: the first word goes whole, or cut by characters.
            const int space = static_cast<int>(rest.indexOf(QLatin1Char(' ')));
            if (format & DT_EDITCONTROL) {
                // Takes at least one character even if it is too wide, since otherwise the loop
                // would make no progress.
                int n = 1;
                while (n < rest.size() && tm.Width(rest.left(n + 1)) <= width) ++n;
                breakAt = n;
            } else {
                // This can be 0 when the paragraph starts with a space. That gives an empty line,
                // and removing the leading spaces below still shortens the rest, so the loop ends.
                breakAt = space < 0 ? static_cast<int>(rest.size()) : space;
            }
        }
        QString line = rest.left(breakAt);
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
        lines << line;
        rest = rest.mid(breakAt);
        while (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
    }
    // An empty paragraph still makes one line, so blank lines add to the text height.
    if (lines.isEmpty()) lines << QString();
    return lines;
}

}  // namespace

// Works in four stages: split the text into paragraphs and lines, shorten lines that are too wide,
// measure, then draw line by line. DT_CALCRECT stops after measuring. Returns the text height, or
// 0 if the DC, rectangle or text is missing.
int CDC::DrawText(LPCTSTR text, int count, LPRECT rc, UINT format) {
    if (!m_hDC || !rc || !text) return 0;
    HDC dc = m_hDC;
    const FontMeasures& m = MeasuresOf(dc);
    const int lineHeight = m.ascent() + m.descent() + ((format & DT_EXTERNALLEADING) ? std::max(0, m.leading()) : 0);
    // With DT_TABSTOP, bits 8 to 15 of format hold the tab size in characters: a size of 4 and an
    // average width of 6 give 24 pixels. Both factors are at least 1, so dividing by the tab width
    // is defined.
    const int tabWidth = ((format & DT_TABSTOP) ? std::max(1u, (format >> 8) & 0xFF) : 8u) * std::max(1, m.averageCharWidth());
    const UINT effectiveFormat = (format & DT_TABSTOP) ? (format & ~0xFF00u) : format;
    const TextMeasure tm(m, effectiveFormat, tabWidth);
    const CRect box(*rc);
    const int width = box.Width();

    // Paragraphs, then lines.
    QString all = ToQ(dc, text, count);
    QStringList paragraphs;
    if (format & DT_SINGLELINE) {
        // A "\r\n" pair turns into one space, not two.
        all.remove(QLatin1Char('\r'));
        all.replace(QLatin1Char('\n'), QLatin1Char(' '));
        paragraphs << all;
    } else {
        // The pair has to be folded before lone '\r' characters, or each "\r\n" would count as two
        // line breaks.
        all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        paragraphs = all.split(QLatin1Char('\n'));
    }
    std::vector<TextLine> lines;
    for (const QString& para : paragraphs) {
        if (format & DT_PREFIXONLY) {
            lines.push_back(ResolvePrefix(para, format));
            continue;
        }
        // Prefixes are resolved before wrapping so that widths are those of the drawn text.
        TextLine resolved = ResolvePrefix(para, format);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
            // WrapParagraph drops the spaces at breaks, so piece lengths do not add up to
            // positions. Searching from the end of the last piece finds the right copy of repeated
            // text: in "aa aa" the second piece is found at 3, not at 0.
            int consumed = 0;
            for (const QString& piece : WrapParagraph(tm, resolved.text, width, format)) {
                TextLine line;
                line.text = piece;
                const int start = static_cast<int>(resolved.text.indexOf(piece, consumed));
                if (resolved.underline >= 0 && start >= 0 && resolved.underline >= start &&
                    resolved.underline < start + piece.size())
                    line.underline = resolved.underline - start;
                if (start >= 0) consumed = start + static_cast<int>(piece.size());
                lines.push_back(line);
            }
        } else {
            lines.push_back(resolved);
        }
    }

    // Ellipses shorten lines that do not fit (not when only measuring).
    if (!(format & DT_CALCRECT)) {
        for (TextLine& line : lines) {
            if (tm.Width(line.text) <= width) continue;
            const QString before = line.text;
            if (format & DT_PATH_ELLIPSIS) line.text = ElidePath(tm, line.text, width);
            else if (format & DT_END_ELLIPSIS) line.text = ElideEnd(tm, line.text, width);
            else if (format & DT_WORD_ELLIPSIS) line.text = ElideWord(tm, line.text, width);
            // After a cut at the end, the last three characters are the dots. "Open..." has 7
            // characters, so an underline at 4 or beyond is dropped, as its character is gone.
            if (line.text != before && line.underline >= line.text.size() - 3) line.underline = -1;
        }
    }

    int widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, tm.Width(line.text));
    const int textHeight = static_cast<int>(lines.size()) * lineHeight;

    if (format & DT_CALCRECT) {
        // Only the right and bottom edges change. Returns before anything is drawn and before the
        // justification is switched off.
        rc->right = rc->left + widest;
        rc->bottom = rc->top + textHeight;
        return textHeight;
    }

    int y = box.top;
    if (format & DT_SINGLELINE) {
        // A box 30 high with text 16 high starts 7 below the top when centred, and the result is 7
        // + 16 = 23; at the bottom it starts at 14 and the result is 30.
        if (format & DT_VCENTER) y = box.top + (box.Height() - textHeight) / 2;
        else if (format & DT_BOTTOM) y = box.bottom - textHeight;
    }
    const int result = (format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE) ? y - box.top + textHeight : textHeight;

    const QRect clipBox = DeviceRect(dc, box.left, box.top, box.right, box.bottom);
    const QRegion clipRegion(clipBox);
    // Points at the local region above, which outlives the drawing loop.
    const QRegion* clip = (format & DT_NOCLIP) ? nullptr : &clipRegion;
    const bool opaque = dc->st.bkMode == OPAQUE;
    // A zero count makes DrawRun add no break extra and leave justifyUsed alone. The count is put
    // back after the loop, so an early return added in between would have to restore it too.
    const int savedJustify = dc->st.justifyCount;
    dc->st.justifyCount = 0;  // DrawText does not justify
    for (const TextLine& line : lines) {
        const int w = tm.Width(line.text);
        int x = box.left;
        if (format & DT_CENTER) x = box.left + (width - w) / 2;
        else if (format & DT_RIGHT) x = box.right - w;
        const QPoint p = ToDevice(dc, x, y);
        if (!(format & DT_PREFIXONLY)) {
            TellDrawnText(line.text);
            if ((format & DT_EXPANDTABS) && line.text.contains(QLatin1Char('\t'))) {
                const QStringList parts = line.text.split(QLatin1Char('\t'));
                int cx = 0;
                for (int i = 0; i < parts.size(); ++i) {
                    DrawRun(dc, p.x() + cx, p.y(), parts[i], clip, opaque);
                    cx += m.horizontalAdvance(parts[i]);
                    if (i + 1 < parts.size()) cx = (cx / tabWidth + 1) * tabWidth;
                }
            } else {
                DrawRun(dc, p.x(), p.y(), line.text, clip, opaque);
            }
        }
        // Also runs with DT_PREFIXONLY, where the text is skipped and the underline is all that is
        // drawn.
        if (line.underline >= 0 && line.underline < line.text.size()) {
            const int ux = p.x() + tm.Width(line.text.left(line.underline));
            const int uw = m.horizontalAdvance(line.text[line.underline]);
            const int uy = p.y() + m.ascent() + 1;
            QRegion under(ux, uy, uw, 1);
            // DrawRun applies the clip to the text itself, but this line goes straight to
            // ApplyRegion and has to be cut to the box here.
            if (clip) under &= *clip;
            ApplyRegion(dc, under, R2_COPYPEN, SolidSource(dc->st.textColor));
        }
        y += lineHeight;
    }
    dc->st.justifyCount = savedJustify;
    return result;
}

int DrawText(HDC dc, LPCTSTR text, int count, LPRECT rc, UINT format) {
    return dc ? CDC::FromHandle(dc)->DrawText(text, count, rc, format) : 0;
}
