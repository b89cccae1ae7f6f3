#pragma once
// The texts of a page's inert script elements (of type "text/html": markup that the page's own
// script puts in place when it needs it), given to the page once it has drawn. The engine reads a
// written page in pieces, each a round trip between its processes, so every kilobyte of the page
// holds back its load and its first look, the text it only holds included. Given afterwards in
// one script, that text costs the first look nothing. Until then each such element is empty and
// carries the attribute "data-later"; the script gives the elements their texts in document order
// and takes the attribute off.
#include <QString>

struct CLaterTexts {
    QString page;    // the page with those elements emptied
    QString script;  // the script that gives them their texts; empty when the page has none
};

CLaterTexts TakeLaterTexts(const QString& html);
