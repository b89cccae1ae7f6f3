/*
 * Splits a page into a copy whose matching script elements are emptied and a list of what they
 * held, then writes one script that puts the list back. The two halves meet only by position: the
 * first text belongs to the first element marked data-later, and so on, so the scan must record
 * exactly one text for each element it marks.
 */
#include "platform/ui_web/later_texts.h"

namespace {

// The text as a string of the page's script, between double quotes.
void AppendScriptString(const QString& text, QString& out) {
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        // Line ends to the script that JSON leaves as they are.
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
}

}  // namespace

qsizetype CLaterTexts::Size() const {
    qsizetype size = 0;
    for (const QString& text : texts) size += text.size();
    return size;
}

CLaterTexts TakeLaterTexts(const QString& html) {
    static const QString kOpen = QStringLiteral("<script type=\"text/html\"");
    static const QString kEnd = QStringLiteral("</script");
    CLaterTexts taken;
    qsizetype from = 0;
    for (qsizetype at = html.indexOf(kOpen); at >= 0; at = html.indexOf(kOpen, from)) {
        // With no '>' after the opening, indexOf gives -1 and textStart is 0, which the next line
        // turns into "no end found".
        const qsizetype textStart = html.indexOf(u'>', at + kOpen.size()) + 1;
        const qsizetype textEnd = textStart > 0 ? html.indexOf(kEnd, textStart, Qt::CaseInsensitive) : -1;
        // An element without its end stops the scan; it and all that follows stay in the page
        // unchanged.
        if (textEnd < 0) break;
        if (taken.texts.isEmpty()) taken.page.reserve(html.size());
        taken.page += QStringView(html).mid(from, at - from);
        taken.page += QStringLiteral("<script data-later type=\"text/html\"");
        taken.page += QStringView(html).mid(at + kOpen.size(), textStart - at - kOpen.size());
        // An empty text is recorded too, or the texts after it would go to the wrong elements.
        taken.texts.append(html.mid(textStart, textEnd - textStart));
        // The end tag is not skipped here: it is copied with the next stretch of the page.
        from = textEnd;
    }
    if (taken.texts.isEmpty()) {
        taken.page = html;
        return taken;
    }
    taken.page += QStringView(html).mid(from);
    return taken;
}

QString LaterTextsScript(const QStringList& texts) {
    if (texts.isEmpty()) return QString();
    QString script = QStringLiteral("(function(texts){var later=document.querySelectorAll('script[data-later]');"
                                    "for(var i=0;i<later.length&&i<texts.length;++i){later[i].textContent=texts[i];"
                                    "later[i].removeAttribute('data-later');}"
                                    "document.dispatchEvent(new Event('vornlatertexts'));})([");
    qsizetype size = script.size() + 8;
    // Room for two quotes, a comma and some escapes: a text of 1600 characters counts as 1703.
    for (const QString& text : texts) size += text.size() + text.size() / 16 + 3;
    script.reserve(size);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0) script += u',';
        AppendScriptString(texts[i], script);
    }
    script += QLatin1String("])");
    return script;
}
