// CXmlDocument: editing. Each edit splices the text once and patches the index: the elements
// after the splice move, the enclosing elements grow. Elements after the splice are found through
// the links (following siblings of the element and of its ancestors), so adding at the end of a
// document touches only the chain of ancestors and the text tail.
#include <string>

#include "model/xml_chars.h"
#include "model/xml_document.h"

void CXmlDocument::Reserve(std::size_t textLength, std::size_t elements) {
    m_strDoc.str().reserve(textLength);
    // Element 0 stands for the document itself.
    m_aPos.reserve(elements + 1);
}

// Only the text changes here. Each caller must then bring the index into line with the same length
// difference, through ShiftLater and GrowAncestors. The attribute cache state is reset first
// because offsets found in the old text no longer hold.
void CXmlDocument::Splice(int offset, int removeLength, const std::wstring& insert) {
    m_iAttrCachePos = 0;
    m_bAttrTable = false;
    m_strDoc.str().replace(static_cast<std::size_t>(offset), static_cast<std::size_t>(removeLength), insert);
}

// Moves every element that follows iPos in the text (and, with includeDescendants, the elements
// inside iPos) by delta.
void CXmlDocument::ShiftLater(uint32_t iPos, int delta, bool includeDescendants) {
    if (delta == 0)
        return;
    // Walks the subtree in document order through the links instead of recursing, so deep nesting
    // costs no call stack.
    auto shiftSubtree = [&](uint32_t root) {
        uint32_t n = root;
        while (true) {
            m_aPos[n].nStart += delta;
            if (m_aPos[n].iElemChild) {
                n = m_aPos[n].iElemChild;
                continue;
            }
            // Climbs until an element has a next sibling. Testing for root first keeps the walk
            // from running on into root's own siblings, which the loops below visit themselves and
            // which would otherwise move twice.
            while (n != root && m_aPos[n].iElemNext == 0)
                n = m_aPos[n].iElemParent;
            if (n == root)
                break;
            n = m_aPos[n].iElemNext;
        }
    };
    if (includeDescendants)
        for (uint32_t c = m_aPos[iPos].iElemChild; c != 0; c = m_aPos[c].iElemNext)
            shiftSubtree(c);
    // The ancestors keep their own start, since they begin before the splice; only what follows
    // each of them moves.
    for (uint32_t n = iPos; n != 0; n = m_aPos[n].iElemParent)
        for (uint32_t s = m_aPos[n].iElemNext; s != 0; s = m_aPos[s].iElemNext)
            shiftSubtree(s);
}

// Grows iPos and every element around it, up to the document record, by delta.
void CXmlDocument::GrowAncestors(uint32_t iPos, int delta) {
    // The test for record 0 comes after the addition, so that the document record grows too before
    // the loop ends.
    for (uint32_t n = iPos;; n = m_aPos[n].iElemParent) {
        m_aPos[n].nLength += delta;
        if (n == 0)
            break;
    }
}

// Adds an element under iPosParent: after iPosAfter (or as the last child when it is 0), or with
// kInsertBefore before it (or as the first child). Returns the new element, 0 when refused.
uint32_t CXmlDocument::AddElementAt(uint32_t iPosParent, uint32_t iPosAfter, const wchar_t* name,
                                    const wchar_t* text, int flags) {
    const bool noLines = (flags & kNoLines) != 0;
    const bool before = (flags & kInsertBefore) != 0;
    const std::wstring tagName(name);
    const int nameLength = static_cast<int>(tagName.size());

    // The element text.
    std::wstring elem = L"<" + tagName;
    int startTagLen = 0;
    int endTagLen = 0;
    bool unended = false;
    if (text != nullptr && *text != 0) {
        elem += L'>';
        if (flags & kWithCData)
            AppendCDataSection(elem, text);
        else
            elem += EscapeText(text, flags).str();
        elem += L"</" + tagName + L">";
        // Two characters for "<" and ">", and three for "</" and ">": name "a" with text "x" gives
        // "<a>x</a>", start tag 3, end tag 4, whole element 8.
        startTagLen = nameLength + 2;
        endTagLen = nameLength + 3;
    } else if (flags & kStartTagOnly) {
        elem += L'>';
        startTagLen = nameLength + 2;
        // No end tag is written now; the flag makes a later child or text supply it.
        unended = true;
    } else {
        elem += (flags & kSpaceEmpty) ? L" />" : L"/>";
        startTagLen = static_cast<int>(elem.size());
    }
    // Measured before the line break is added, so the break counts as content of the parent and
    // not as part of the element.
    const int elemLength = static_cast<int>(elem.size());
    if (!noLines)
        elem += L"\r\n";

    const wchar_t* doc = m_strDoc.GetString();
    const int docLength = m_strDoc.GetLength();
    ElemPos& parent = m_aPos[iPosParent];

    // Where the text goes, and what the parent's tags become when it has to be opened.
    int insertAt = -1;
    int removeLength = 0;
    std::wstring insert;
    int elemOffset = 0;  // offset of the new element inside insert
    bool openParent = false;
    if (iPosAfter != 0) {
        const ElemPos& after = m_aPos[iPosAfter];
        if (before) {
            insertAt = after.nStart;
        } else {
            insertAt = after.nStart + after.nLength;
            // Steps over the line break that already follows the sibling, but only when markup or
            // the end of the text comes next; before character data the element goes directly
            // behind the sibling. In "<a/>\r\n<b/>", adding after a moves the offset from 4 to 6.
            if (!noLines) {
                int i = insertAt;
                while (i < docLength && IsXmlSpace(doc[i]))
                    ++i;
                if (i >= docLength || doc[i] == L'<')
                    insertAt = i;
            }
        }
        insert = elem;
    } else if (iPosParent == 0) {
        // Top level: before the first element, or at the end of the text.
        uint32_t first = parent.iElemChild;
        insertAt = (before && first != 0) ? m_aPos[first].nStart : docLength;
        insert = elem;
    } else if ((parent.nFlags & kUnended) || parent.IsEmptyElement()) {
        openParent = true;
        std::wstring parentName(TagName(iPosParent));
        const std::wstring lineBreak = noLines ? L"" : L"\r\n";
        if (parent.nFlags & kUnended) {
            insertAt = parent.nStart + parent.nStartTagLen;
            insert = lineBreak;
        } else {
            // "/>" becomes ">" ... "</name>".
            insertAt = parent.nStart + parent.nStartTagLen - 2;
            removeLength = 2;
            insert = L">" + lineBreak;
        }
        // For a parent "<p/>" at 0 and a child "<c/>", two characters are removed at 2 and
        // ">\r\n<c/>\r\n</p>" goes in. The child starts 3 into the insertion, hence at 5, and
        // delta is 13 - 2 = 11.
        elemOffset = static_cast<int>(insert.size());
        insert += elem + L"</" + parentName + L">";
    } else if (parent.ContentLength() == 0) {
        // The parent has both tags with nothing between them, so a line break is also needed in
        // front: "<p></p>" becomes "<p>\r\n<c/>\r\n</p>".
        insertAt = parent.ContentStart();
        insert = noLines ? elem : L"\r\n" + elem;
        elemOffset = noLines ? 0 : 2;
    } else if (before) {
        // First child of a parent with content: after the line break that follows the start tag.
        insertAt = parent.ContentStart();
        // Whitespace-only content, or text ahead of the first markup, leaves the offset directly
        // after the start tag.
        if (!noLines) {
            int i = insertAt;
            const int contentEnd = parent.ContentStart() + parent.ContentLength();
            while (i < contentEnd && IsXmlSpace(doc[i]))
                ++i;
            if (i < contentEnd && doc[i] == L'<')
                insertAt = i;
        }
        insert = elem;
    } else {
        // This is the offset of the parent's end tag, so the element lands behind all existing
        // content.
        insertAt = parent.nStart + parent.nLength - parent.nEndTagLen;
        insert = elem;
    }

    const int delta = static_cast<int>(insert.size()) - removeLength;
    Splice(insertAt, removeLength, insert);

    const uint32_t iPos = NewPos();
    // References into m_aPos are taken afresh after NewPos, because a vector that grows moves its
    // records. The earlier reference parent must not be used from here on.
    ElemPos& e = m_aPos[iPos];
    ElemPos& p = m_aPos[iPosParent];
    e.nStart = insertAt + elemOffset;
    e.nLength = elemLength;
    e.nStartTagLen = startTagLen;
    e.nEndTagLen = endTagLen;
    e.nLevel = iPosParent ? p.nLevel + 1 : 0;
    e.iElemParent = iPosParent;
    if (unended)
        e.nFlags |= kUnended;

    // Links.
    uint32_t first = p.iElemChild;
    // Siblings form a chain in which the last has iElemNext 0 and the first has iElemPrev pointing
    // at the last, so appending needs no walk. A sole child therefore points back at itself.
    if (first == 0) {
        p.iElemChild = iPos;
        e.nFlags |= kFirstChild;
        e.iElemPrev = iPos;
    } else if (before) {
        uint32_t next = iPosAfter ? iPosAfter : first;
        ElemPos& n = m_aPos[next];
        // The new first child takes over the link to the last sibling. If n was the only child,
        // that link is n itself, which is still right.
        if (n.nFlags & kFirstChild) {
            e.iElemPrev = n.iElemPrev;
            n.nFlags &= ~kFirstChild;
            e.nFlags |= kFirstChild;
            p.iElemChild = iPos;
        } else {
            e.iElemPrev = n.iElemPrev;
            m_aPos[n.iElemPrev].iElemNext = iPos;
        }
        n.iElemPrev = iPos;
        e.iElemNext = next;
    } else {
        uint32_t prev = iPosAfter ? iPosAfter : m_aPos[first].iElemPrev;
        ElemPos& pr = m_aPos[prev];
        e.iElemPrev = prev;
        e.iElemNext = pr.iElemNext;
        // Either the following sibling points back at the new element, or the new element is now
        // the last and the first child's link to the last must name it. pr.iElemNext is
        // overwritten only after both uses.
        if (pr.iElemNext)
            m_aPos[pr.iElemNext].iElemPrev = iPos;
        else
            m_aPos[first].iElemPrev = iPos;
        pr.iElemNext = iPos;
    }

    if (openParent) {
        ElemPos& op = m_aPos[iPosParent];
        const int parentNameLength = static_cast<int>(TagName(iPosParent).size());
        // "/>" has become ">", so the start tag is one character shorter: "<p/>" goes from 4 to 3.
        // An unended parent already had its full start tag and keeps the length.
        if (!(op.nFlags & kUnended))
            op.nStartTagLen -= 1;
        op.nFlags &= ~kUnended;
        op.nEndTagLen = parentNameLength + 3;
    }
    // The new element must be linked by now, since ShiftLater finds what follows through its
    // links. Its own start and length are already final, so growth begins at the parent.
    ShiftLater(iPos, delta, false);
    GrowAncestors(iPosParent, delta);
    return iPos;
}

// With kAddChild the element goes next to the current child inside the current element and becomes
// the current child. Otherwise it goes next to the current element and takes its place, with no
// current child. The positions stay as they were when the call is refused.
bool CXmlDocument::AddElement(const wchar_t* name, const wchar_t* text, int flags) {
    if (name == nullptr || *name == 0)
        return false;
    // Refused because AddElementAt looks at the text first and would write an end tag in spite of
    // the flag.
    if ((flags & kStartTagOnly) && text != nullptr && *text != 0)
        return false;
    // Record 0 must exist before AddElementAt uses it as the parent of top-level elements.
    if (m_aPos.empty())
        m_aPos.resize(8);
    if (flags & kAddChild) {
        if (m_iPos == 0)
            return false;
        uint32_t iPos = AddElementAt(m_iPos, m_iPosChild, name, text, flags);
        if (iPos == 0)
            return false;
        SetPositions(m_iPosParent, m_iPos, iPos);
        return true;
    }
    uint32_t iPos = AddElementAt(m_iPosParent, m_iPos, name, text, flags);
    if (iPos == 0)
        return false;
    SetPositions(m_iPosParent, iPos, 0);
    return true;
}

// Replaces the value of an existing attribute, gives a value to a bare name, or adds a new
// attribute. A null value is written as an empty one. The current node must be an element, even
// though the position is passed in.
bool CXmlDocument::SetAttributeAt(int iPos, const wchar_t* name, const wchar_t* value, int flags) {
    if (m_nNodeType != kNodeElement || !IsValidPos(iPos) || name == nullptr || *name == 0)
        return false;
    const uint32_t i = static_cast<uint32_t>(iPos);
    // Quotes are escaped whatever the caller's flags, because the value is written between double
    // quotes.
    const std::wstring escaped = EscapeText(value ? value : L"", flags | kEscapeQuotes).str();
    const ElemPos& e = m_aPos[i];
    const int attrStart = e.nStart + 1 + static_cast<int>(TagName(i).size());
    AttrPos attr;
    int insertAt = 0;
    int offset = 0;
    int removeLength = 0;
    std::wstring insert;
    if (FindAttribute(m_strDoc.GetString(), e.nStart, e.nStartTagLen, attrStart, name, attr, insertAt)) {
        if (attr.nValueStart < 0) {
            offset = attr.nNameStart + attr.nNameLength;
            insert = L"=\"" + escaped + L"\"";
        } else {
            // The old quotes are replaced along with the value, so single quotes turn into double
            // ones: for k='v' the offset steps back one and three characters go.
            offset = attr.bQuoted ? attr.nValueStart - 1 : attr.nValueStart;
            removeLength = attr.nValueLength + (attr.bQuoted ? 2 : 0);
            // A value whose closing quote is missing ends at the tag's end; keep the tag's '>'.
            if (offset + removeLength > e.nStart + e.nStartTagLen - 1)
                removeLength = e.nStart + e.nStartTagLen - 1 - offset;
            insert = L"\"" + escaped + L"\"";
        }
    } else {
        offset = insertAt;
        insert = L" " + std::wstring(name) + L"=\"" + escaped + L"\"";
    }
    const int delta = static_cast<int>(insert.size()) - removeLength;
    Splice(offset, removeLength, insert);
    ElemPos& changed = m_aPos[i];
    changed.nStartTagLen += delta;
    // The children lie behind the start tag and move with it, hence true. The element's own length
    // changes as well, so GrowAncestors starts at the element and not at its parent.
    ShiftLater(i, delta, true);
    GrowAncestors(i, delta);
    return true;
}

bool CXmlDocument::SetTextAt(int iPos, const wchar_t* text, int flags) {
    if (!IsValidPos(iPos))
        return false;
    const uint32_t i = static_cast<uint32_t>(iPos);
    // Replacing content that holds child elements would leave their records pointing into text
    // that is gone.
    if (m_aPos[i].iElemChild != 0)
        return false;
    std::wstring content;
    if (flags & kWithCData)
        AppendCDataSection(content, text);
    else
        content = EscapeText(text ? text : L"", flags).str();

    ElemPos& e = m_aPos[i];
    const std::wstring name(TagName(i));
    int offset = 0;
    int removeLength = 0;
    std::wstring insert;
    if (e.nFlags & kUnended) {
        offset = e.nStart + e.nStartTagLen;
        insert = content + L"</" + name + L">";
    } else if (e.IsEmptyElement()) {
        // For "<p/>" and text "x", the last two characters give way to ">x</p>". Delta is 6 - 2 =
        // 4, and the tags end up 3 and 4 long.
        offset = e.nStart + e.nStartTagLen - 2;
        removeLength = 2;
        insert = L">" + content + L"</" + name + L">";
    } else {
        offset = e.ContentStart();
        removeLength = e.ContentLength();
        insert = content;
    }
    const int delta = static_cast<int>(insert.size()) - removeLength;
    Splice(offset, removeLength, insert);
    // Splice leaves the records alone, so these tests still tell the element's old form. An
    // element that already had both tags keeps its tag lengths.
    if (e.nFlags & kUnended) {
        e.nFlags &= ~kUnended;
        e.nEndTagLen = static_cast<int>(name.size()) + 3;
    } else if (e.IsEmptyElement()) {
        e.nStartTagLen -= 1;
        e.nEndTagLen = static_cast<int>(name.size()) + 3;
    }
    e.nFlags &= ~kInnerError;
    ShiftLater(i, delta, false);
    GrowAncestors(i, delta);
    return true;
}

bool CXmlDocument::LoadFile(const CString& path) {
    bool read = ReadFileText(nullptr, path, m_strDoc, &m_strResult, &m_nDocFlags);
    // Parsed even after a failed read: ReadFileText leaves the text empty then, and the index must
    // not go on describing the previous document.
    bool parsed = ParseDocument();
    return read && parsed;
}
