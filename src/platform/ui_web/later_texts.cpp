#include "platform/ui_web/later_texts.h"

#include <QJsonArray>
#include <QJsonDocument>

CLaterTexts TakeLaterTexts(const QString& html) {
    static const QString kOpen = QStringLiteral("<script type=\"text/html\"");
    static const QString kEnd = QStringLiteral("</script");
    CLaterTexts taken;
    taken.page.reserve(html.size());
    QJsonArray texts;
    qsizetype from = 0;
    for (qsizetype at = html.indexOf(kOpen); at >= 0; at = html.indexOf(kOpen, from)) {
        const qsizetype textStart = html.indexOf(u'>', at + kOpen.size()) + 1;
        const qsizetype textEnd = textStart > 0 ? html.indexOf(kEnd, textStart, Qt::CaseInsensitive) : -1;
        if (textEnd < 0) break;
        taken.page += QStringView(html).mid(from, at - from);
        taken.page += QStringLiteral("<script data-later type=\"text/html\"");
        taken.page += QStringView(html).mid(at + kOpen.size(), textStart - at - kOpen.size());
        texts.append(html.mid(textStart, textEnd - textStart));
        from = textEnd;
    }
    if (texts.isEmpty()) {
        taken.page = html;
        return taken;
    }
    taken.page += QStringView(html).mid(from);
    taken.script = QStringLiteral(
                       "(function(texts){var later=document.querySelectorAll('script[data-later]');"
                       "for(var i=0;i<later.length&&i<texts.length;++i){later[i].textContent=texts[i];"
                       "later[i].removeAttribute('data-later');}})(%1)")
                       .arg(QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact)));
    return taken;
}
