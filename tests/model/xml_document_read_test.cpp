/*
 * Checks what CXmlDocument answers once a text is parsed: element text, attributes, child counts,
 * and the static escaping and unescaping helpers. Most tests run a table of inputs and expected
 * strings through one call. The navigation tests instead depend on call order, because a document
 * remembers its main and child positions, and searches continue from them. Failed lookups are
 * checked as closely as successful ones: they give an empty string, zero or false, and leave the
 * positions where they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/xml_document.h"

namespace {

std::string NarrowText(const CString& s) { return s.ToUtf8(); }

struct TextCase {
    const wchar_t* text;
    const wchar_t* expected;
};

// Text is joined across comments, processing instructions and CDATA sections, so 11<!-- c -->84
// reads as 1184. A child element anywhere makes the result empty, even when text stands on both
// sides of it.
TEST(XmlDocumentRead, ElementText) {
    const TextCase cases[] = {
        {L"<a>x &amp; y</a>", L"x & y"},
        {L"<a> <![CDATA[<p>]]> t</a>", L"<p> t"},  // the whitespace before the section is dropped
        {L"<a> line\r\n  two </a>", L" line\r\n  two "},
        {L"<a>x<!-- c --><?pi?>y</a>", L"xy"},
        {L"<a><b/></a>", L""},
        {L"<a>x<b/>y</a>", L""},
        {L"<a/>", L""},
        {L"<a></a>", L""},
        {L"<a>1184</a>", L"1184"},
        {L"<a>&lt;1184&gt;</a>", L"<1184>"},
        {L"<a>11<!-- c -->84</a>", L"1184"},
    };
    for (const auto& c : cases) {
        CXmlDocument doc(c.text);
        ASSERT_TRUE(doc.FindElement(L"a")) << NarrowText(c.text);
        EXPECT_EQ(doc.GetElementText(), c.expected) << NarrowText(c.text);
        // The view form gives the same text, whatever its scratch string held before.
        CString scratch(L"left over");
        EXPECT_EQ(doc.GetTextViewAt(doc.GetMainPos(), scratch), std::wstring_view(c.expected)) << NarrowText(c.text);
    }
    CXmlDocument doc(L"<a>x</a>");
    CString scratch(L"left over");
    // None of these positions names an element in a document that has just one. The view must come
    // back empty and not expose what the scratch string held.
    for (const int pos : {0, 2, -1}) EXPECT_TRUE(doc.GetTextViewAt(pos, scratch).empty()) << pos;
}

// A reference that cannot be resolved is copied through unchanged instead of being dropped or
// reported. That covers unknown names, zero, surrogates, values above 0x10FFFF, a negative number
// and a missing ';'. Names are case-sensitive: &eacute; and &Eacute; give different letters.
TEST(XmlDocumentRead, Unescaping) {
    // U+1F600 takes a single wchar_t where that type has 32 bits, and the pair D83D DE00 where it
    // has 16. The expected literal is encoded the same way, so the row holds on both.
    const TextCase cases[] = {
        {L"&#x41;&#65;&#X41;", L"AAA"},
        {L"&zzz; &#0; &amp", L"&zzz; &#0; &amp"},
        {L"&#x1F600;", L"\U0001F600"},
        {L"&eacute;&Eacute;&apos;&quot;&lt;&gt;&nbsp;&euro;&hearts;", L"\u00e9\u00c9'\"<>\u00a0\u20ac\u2665"},
        {L"&thetasym;&averylongname;", L"\u03d1&averylongname;"},
        {L"&#x110000;&#xD800;&#-5;", L"&#x110000;&#xD800;&#-5;"},
        {L"&\u00e9;", L"&\u00e9;"},
        {L"a&", L"a&"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CXmlDocument::UnescapeText(c.text), c.expected) << NarrowText(c.text);
    EXPECT_EQ(CXmlDocument::UnescapeText(L"&amp;x", 4), L"&amp");  // the ';' lies beyond the length
}

struct EscapeCase {
    const wchar_t* text;
    int flags;
    const wchar_t* expected;
};

// Without kEscapeKeepRefs each '&' is escaped, so escaping twice turns &amp; into &amp;amp;. With
// it, an '&' survives if it starts something shaped like a reference: &x_y.z; is kept though the
// name is unknown, while "&a b;" is escaped because of the space. Quotes stay as they are unless
// kEscapeQuotes is given, which matters for text placed in an attribute value.
TEST(XmlDocumentRead, Escaping) {
    const EscapeCase cases[] = {
        {L"a<b & c>'\"", 0, L"a&lt;b &amp; c&gt;'\""},
        {L"'\"", CXmlDocument::kEscapeQuotes, L"&apos;&quot;"},
        {L"&amp; &#65; &x_y.z; & &a b;", CXmlDocument::kEscapeKeepRefs, L"&amp; &#65; &x_y.z; &amp; &amp;a b;"},
        {L"&amp;", 0, L"&amp;amp;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CXmlDocument::EscapeText(c.text, c.flags), c.expected) << NarrowText(c.text);
}

struct FindCase {
    const wchar_t* name;
    bool found;
};

// The predicate has to be well formed but is not applied: item[2] finds the sole item, and
// item[@id='x]y'] finds it although its id is 1. A ']' inside quotes does not close the predicate.
// A path with a leading or trailing slash, or an unclosed bracket, finds nothing.
TEST(XmlDocumentRead, FindElementTakesTheFirstStepOfAPath) {
    const FindCase cases[] = {
        {L"item", true},
        {L"item[2]", true},
        {L"item[@id='x]y']", true},
        {L"item[@id=x]", true},
        {L"item[@id]", true},
        {L"item[sub]", true},
        {L"item/sub", true},
        {L"item/@id", true},
        {L"/item", false},
        {L"//item", false},
        {L"item[", false},
        {L"item[0]", true},  // a name predicate
        {L"item[@id='x]", false},
        {L"item/", false},
        {L"item x", false},
        {L"ite", false},
        {L"items", false},
    };
    for (const auto& c : cases) {
        CXmlDocument doc(L"<list><item id=\"1\"/><other/></list>");
        ASSERT_TRUE(doc.FindElement(L"list"));
        // No child of list is current yet, so entering leaves the main position at 0 and the
        // search starts from the first child.
        ASSERT_TRUE(doc.EnterElement());
        EXPECT_EQ(doc.FindElement(c.name), c.found) << NarrowText(c.name);
        if (!c.found) {
            EXPECT_EQ(doc.GetMainPos(), 0) << NarrowText(c.name);  // positions kept
        }
    }
}

TEST(XmlDocumentRead, NavigationWalksChildrenAndKeepsPositionsOnFailure) {
    CXmlDocument doc(L"<r><a id=\"1\"><x/></a><b/><a id=\"2\"/></r>");
    EXPECT_TRUE(doc.FindChildElement(L"a"));  // finds the root first
    EXPECT_EQ(doc.GetNodeName(), L"r");
    EXPECT_EQ(doc.GetAttributeAt(doc.GetChildPos(), L"id"), L"1");
    // The search resumes after the current child, so it passes b and reaches the second a.
    EXPECT_TRUE(doc.FindChildElement(L"a"));
    EXPECT_EQ(doc.GetAttributeAt(doc.GetChildPos(), L"id"), L"2");
    const int child = doc.GetChildPos();
    EXPECT_FALSE(doc.FindChildElement(L"a"));
    EXPECT_EQ(doc.GetChildPos(), child);

    ASSERT_TRUE(doc.EnterElement());  // main = the second a, which has no child
    EXPECT_EQ(doc.GetAttribute(L"id"), L"2");
    ASSERT_TRUE(doc.EnterElement());  // into an element without current child
    EXPECT_EQ(doc.GetMainPos(), 0);
    EXPECT_EQ(doc.GetAttributeAt(doc.GetParentPos(), L"id"), L"");
    // There is no main element to enter now, so the call fails, and one LeaveElement is enough to
    // return to the second a.
    EXPECT_FALSE(doc.EnterElement());
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_EQ(doc.GetAttribute(L"id"), L"2");
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_EQ(doc.GetNodeName(), L"r");
    // The root has nothing above it, so leaving fails.
    EXPECT_FALSE(doc.LeaveElement());
}

// An attribute matches by its whole name: "i" finds nothing although id begins with it. References
// are resolved in quoted and unquoted values alike, and flag, which has no value, does not hide
// the v after it. An empty result does not tell an empty attribute from a missing one.
TEST(XmlDocumentRead, AttributeNames) {
    CXmlDocument doc(L"<a id=\"1\" idx='2' name=x&amp;y empty=\"\" flag v=\"a&lt;b\"/>");
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.GetAttribute(L"id"), L"1");
    EXPECT_EQ(doc.GetAttribute(L"idx"), L"2");
    EXPECT_EQ(doc.GetAttribute(L"name"), L"x&y");
    EXPECT_EQ(doc.GetAttribute(L"v"), L"a<b");
    EXPECT_EQ(doc.GetAttribute(L"empty"), L"");
    EXPECT_EQ(doc.GetAttribute(L"i"), L"");
    EXPECT_EQ(doc.GetAttribute(L"ID"), L"");  // names are case-sensitive
    EXPECT_EQ(doc.GetAttribute(L"missing"), L"");
    EXPECT_EQ(doc.GetAttributeAt(99, L"id"), L"");
    EXPECT_EQ(doc.GetTextAt(99), L"");
}

TEST(XmlDocumentRead, CountingChildElementsKeepsThePositions) {
    CXmlDocument doc(L"<r><a/><b><a/></b><a>t</a><ab/></r>");
    EXPECT_EQ(doc.CountChildElements(L"a"), 0);  // no main element yet
    ASSERT_TRUE(doc.FindElement());
    // Puts the child position in the middle of the list, so that a count which moved it would show
    // in the search at the end.
    ASSERT_TRUE(doc.FindChildElement(L"b"));
    EXPECT_EQ(doc.CountChildElements(L"a"), 2);  // children only, whole names
    EXPECT_EQ(doc.CountChildElements(L"ab"), 1);
    EXPECT_EQ(doc.CountChildElements(L"c"), 0);
    EXPECT_EQ(doc.CountChildElements(), 4);  // no name: every child
    // The walk goes on from b.
    ASSERT_TRUE(doc.FindChildElement(L"a"));
    EXPECT_EQ(doc.GetTextAt(doc.GetChildPos()), L"t");
}

// An attribute name must match the start of the requested name, and what follows must be its end
// or a character that ends a path name. So "id[2]" matches id, "idx" does not, and "x[1]" matches
// the attribute literally named x[1]. Plain "x" is shorter than that name and finds nothing.
TEST(XmlDocumentRead, AttributeNamesEndWhereAPathNameEnds) {
    CXmlDocument doc(L"<a id=\"1\" x[1]=\"2\" b=\"3\"/>");
    ASSERT_TRUE(doc.FindElement());
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L"id=9", L"1"}, {L"id/c", L"1"}, {L"id c", L"1"}, {L"id[2]", L"1"}, {L"id]", L"1"},
        {L"idx", L""},   {L"i", L""},     {L"x[1]", L"2"}, {L"x", L""},      {L"b", L"3"},
    };
    for (const Case& c : cases) EXPECT_EQ(doc.GetAttribute(c.name), c.value) << CString(c.name).ToUtf8();
}

}  // namespace
