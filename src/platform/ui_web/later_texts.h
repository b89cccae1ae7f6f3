#pragma once
// The texts of a page's inert script elements (of type "text/html": markup that the page's own
// script puts in place when it needs it), given to the page once it is on screen. The engine reads
// a written page in pieces, each a round trip between its processes, so every kilobyte of the page
// holds back its load and its first look, the text it only holds included. Given afterwards in
// one script, that text costs the first look nothing. Until then each such element is empty and
// carries the attribute "data-later"; the script gives the elements their texts in document order,
// takes the attribute off and has the document hear "vornlatertexts".
#include <QString>
#include <QStringList>

struct CLaterTexts {
    QString page;       // the page with those elements emptied
    QStringList texts;  // their texts in document order
    qsizetype Size() const;
};

// Only the page is copied here: the script is written when the texts are given, after the page
// is on screen.
CLaterTexts TakeLaterTexts(const QString& html);
// The script that gives the page the texts; empty for none.
QString LaterTextsScript(const QStringList& texts);
