// CXmlDocument: construction, the token scanner, parsing into the element index, the result log.
#include <algorithm>
#include <cwchar>
#include <string_view>
#include <unordered_map>

#include "model/xml_chars.h"
#include "model/xml_document.h"
#include "platform/core/large_pages.h"

namespace {
// Offset of needle at or after from, or -1.
int FindText(const wchar_t* text, int length, int from, std::wstring_view needle) {
    std::wstring_view all(text, static_cast<std::size_t>(length));
    std::size_t at = all.find(needle, static_cast<std::size_t>(from));
    return at == std::wstring_view::npos ? -1 : static_cast<int>(at);
}

// The guard on from matters because length - from goes to wmemchr as an unsigned count. A caller
// that has already run past the end would otherwise turn a negative difference into a huge one.
int FindChar(const wchar_t* text, int length, int from, wchar_t c) {
    if (from >= length)
        return -1;
    const wchar_t* found = std::wmemchr(text + from, c, static_cast<std::size_t>(length - from));
    return found ? static_cast<int>(found - text) : -1;
}

// Parses the reference name of an '&' at text[i] the way UnescapeText does: 1 to 9 ASCII
// characters closed by ';' within the text. Returns the name length (0 when there is none).
int ReferenceNameLength(const wchar_t* text, int length, int i) {
    // k is the distance from the '&', so k = 10 can only be the ';' after nine name characters.
    // For "&#x41;" the ';' is met at k = 5 and the result is 4. "&;" gives 0.
    for (int k = 1; k <= 10 && i + k < length; ++k) {
        wchar_t c = text[i + k];
        if (c == L';')
            return k > 1 ? k - 1 : 0;
        if (c >= 0x80)
            return 0;
    }
    return 0;
}

}  // namespace

CXmlDocument::CXmlDocument() { SetDocumentText(); }

// A null pointer becomes an empty text here, so construction takes the branch of SetDocumentText
// that assigns a text, not the one that releases the index storage.
CXmlDocument::CXmlDocument(const wchar_t* text) { SetDocumentText(text ? text : L""); }

CXmlDocument::~CXmlDocument() = default;

// With null, the three vectors are swapped with empty temporaries, which gives their memory back;
// clear() would keep the capacity. With a text they are left alone, so the slots can be used again
// by the next parse. An empty document returns false but logs nothing.
bool CXmlDocument::SetDocumentText(const wchar_t* text) {
    if (text == nullptr) {
        m_strDoc.Empty();
        std::vector<ElemPos>().swap(m_aPos);
        std::vector<AttrSpan>().swap(m_aAttrs);
        std::vector<ScannedElem>().swap(m_aScanned);
    } else {
        m_strDoc = text;
    }
    m_strResult.Empty();
    return ParseDocument();
}

// Takes over the caller's buffer instead of copying it. A moved string may hold NUL characters in
// its middle, which a text passed as a plain pointer can't, so the parse is told to cut at the
// first one.
bool CXmlDocument::SetDocumentText(CString&& text) {
    m_strDoc.str() = std::move(text.str());
    m_strResult.Empty();
    return ParseText(true);
}

// An element whose end tag was never found also has no end tag length and a length equal to its
// start tag, because CloseUnended sets them so. Only kUnended tells the two apart.
bool CXmlDocument::ElemPos::IsEmptyElement() const {
    return !(nFlags & kUnended) && nEndTagLen == 0 && nLength == nStartTagLen;
}

// Hands out the next index slot. Slots below m_aPos.size() are left from earlier use and are reset
// before they are handed out. The vector may move when it grows, so references into m_aPos taken
// before this call must not be used after it; keep indexes instead.
uint32_t CXmlDocument::NewPos() {
    if (m_iPosFree < m_aPos.size()) {
        m_aPos[m_iPosFree] = ElemPos{};
        return m_iPosFree++;
    }
    // A new element is made where it goes: the room held for the index is not cleared ahead.
    if (m_aPos.size() == m_aPos.capacity()) {
        // Grows by half the current size, but by at least 8 and at most 65536 slots. From 100
        // slots the room goes to 150, and from 1,000,000 to 1,065,536, which limits the spare
        // memory of a large index.
        const std::size_t grow = std::min<std::size_t>(m_aPos.size() / 2, 65536);
        m_aPos.reserve(m_aPos.size() + std::max<std::size_t>(grow, 8));
    }
    m_aPos.emplace_back();
    return m_iPosFree++;
}

// Adds an element as the last child of iPosParent in constant time. The first child's iElemPrev
// points to the last child, while the last child's iElemNext is 0. With children A, B and C, A's
// previous is C, B's is A and C's is B. Index 0 is the document itself, so as a child or next link
// 0 means none.
uint32_t CXmlDocument::AppendChildPos(uint32_t iPosParent, int32_t start, int32_t length, uint32_t level) {
    const uint32_t iPos = NewPos();
    ElemPos& e = m_aPos[iPos];
    e.nStart = start;
    e.nLength = length;
    // A new element covers just its start tag. ParseElements lengthens nLength once the end tag is
    // found.
    e.nStartTagLen = length;
    e.nLevel = level;
    e.iElemParent = iPosParent;
    ElemPos& parent = m_aPos[iPosParent];
    if (parent.iElemChild == 0) {
        parent.iElemChild = iPos;
        e.nFlags |= kFirstChild;
        e.iElemPrev = iPos;
    } else {
        const uint32_t firstChild = parent.iElemChild;
        const uint32_t last = m_aPos[firstChild].iElemPrev;
        m_aPos[last].iElemNext = iPos;
        e.iElemPrev = last;
        m_aPos[firstChild].iElemPrev = iPos;
    }
    return iPos;
}

// Moves the current position and drops any node selection. The node type follows from iPos: an
// element when it is set, nothing when it is 0.
void CXmlDocument::SetPositions(uint32_t iPosParent, uint32_t iPos, uint32_t iPosChild) {
    m_iPosParent = iPosParent;
    m_iPos = iPos;
    m_iPosChild = iPosChild;
    m_nNodeType = iPos ? kNodeElement : 0;
    m_nNodeOffset = 0;
    m_nNodeLength = 0;
}

bool CXmlDocument::ParseDocument() { return ParseText(false); }

// Rebuilds the index for the text in m_strDoc and leaves the position at the document. The callers
// empty m_strResult first, since this method only adds to it. With cutAtNul, the stored text
// itself is shortened at its first NUL.
bool CXmlDocument::ParseText(bool cutAtNul) {
    m_iAttrCachePos = 0;
    m_bAttrTable = false;
    SetPositions(0, 0, 0);
    m_iPosFree = 1;
    int length = m_strDoc.GetLength();
    TakeKeptIndex(static_cast<std::size_t>(length));
    // Asks for one slot per 64 characters plus 8, so 6400 characters ask for 108. This is only an
    // estimate: NewPos makes more room when a text has denser markup.
    ReserveOnLargePages(m_aPos, static_cast<std::size_t>(length) / 64 + 8);
    if (m_aPos.empty())
        m_aPos.emplace_back();
    // Slot 0 stands for the document. Clearing it removes the error flags and the child link of
    // the previous parse; with an old child link, AppendChildPos would chain new elements to stale
    // slots.
    m_aPos[0] = ElemPos{};
    uint32_t first = 0;
    const bool scanned = length > 0 && s_bQuickScan && ScanPlainElements(first);
    // The quick scan takes no text with a NUL character, so only a text it leaves is searched
    // for one.
    if (!scanned && cutAtNul) {
        std::wstring& text = m_strDoc.str();
        const std::size_t end = text.find(L'\0');
        if (end != std::wstring::npos) {
            text.resize(end);
            length = static_cast<int>(end);
        }
    }
    if (length > 0) {
        if (!scanned) {
            // Starts the index over, so that nothing the quick scan may have stored before it
            // declined the text remains.
            m_iPosFree = 1;
            m_aPos[0] = ElemPos{};
            first = ParseElements(0);
        }
        m_aPos[0].nLength = length;
        if (first == 0) {
            AddResult(m_strResult, L"no_root_element");
        } else {
            m_aPos[0].iElemChild = first;
            // The log entry alone doesn't make the parse fail. IsWellFormed finds the sibling
            // again through the same link and returns false.
            if (m_aPos[first].iElemNext)
                AddResult(m_strResult, L"root_has_sibling");
        }
    }
    SetPositions(0, 0, 0);
    return IsWellFormed();
}

// Judges by the index, not by the log: there must be exactly one top-level element and no
// kIllFormed on slot 0. An error therefore counts even when the log is full and has no entry for
// it.
bool CXmlDocument::IsWellFormed() const {
    if (m_aPos.empty())
        return false;
    const ElemPos& doc = m_aPos[0];
    return !(doc.nFlags & kIllFormed) && doc.iElemChild != 0 && m_aPos[doc.iElemChild].iElemNext == 0;
}

// Reads the one token that starts at offset. Type -2 means the end of the text and -1 a syntax
// error. Each token before the end has a length of at least 1, errors included, and ParseElements
// relies on that to move forward and finish. A null log reads without reporting.
CXmlDocument::Token CXmlDocument::ReadToken(const wchar_t* text, int length, int offset, CString* log) {
    Token t;
    t.nStart = offset;
    if (offset >= length) {
        t.nType = -2;
        return t;
    }
    auto unterminated = [&](const wchar_t* kind) {
        if (log)
            AddResult(*log, L"unterminated_tag_syntax", kind, kResultType, offset);
        t.nType = -1;
        // The error token takes all the remaining text, so the next read reports the end.
        t.nLength = length - offset;
        return t;
    };
    auto syntaxError = [&](const wchar_t* event) {
        if (log)
            AddResult(*log, event, nullptr, 0, offset);
        int gt = FindChar(text, length, offset + 1, L'>');
        t.nType = -1;
        // Reading goes on after the next '>', or at the end if there is none. "<1a>x" gives an
        // error token of length 4 and then the text "x".
        t.nLength = (gt < 0 ? length : gt + 1) - offset;
        return t;
    };

    if (text[offset] != L'<') {
        int i = offset;
        bool blank = true;
        while (i < length && text[i] != L'<') {
            if (blank && !IsXmlSpace(text[i]))
                blank = false;
            ++i;
        }
        t.nType = blank ? kNodeWhitespace : kNodeText;
        t.nLength = i - offset;
        return t;
    }
    if (offset + 1 >= length)
        return unterminated(L"tag");
    const wchar_t next = text[offset + 1];

    if (next == L'/') {
        int gt = FindChar(text, length, offset + 2, L'>');
        if (gt < 0)
            return unterminated(L"end_tag");
        t.nType = kNodeEndTag;
        t.nLength = gt + 1 - offset;
        t.nNameStart = offset + 2;
        int e = t.nNameStart;
        // The name stops at white space, so "</a >" has the name "a" and a token length of 5.
        // ParseElements compares this name with those of the open elements.
        while (e < gt && !IsXmlSpace(text[e]))
            ++e;
        t.nNameLength = e - t.nNameStart;
        return t;
    }
    if (next == L'?') {
        // The search starts after the opening "<?", so its question mark can't also serve as the
        // closing one: "<?>" is unterminated.
        int end = FindText(text, length, offset + 2, L"?>");
        if (end < 0)
            return unterminated(L"processing_instruction");
        t.nType = kNodeProcessingInstruction;
        t.nLength = end + 2 - offset;
        t.nNameStart = offset + 2;
        int e = t.nNameStart;
        while (e < end && !IsXmlSpace(text[e]))
            ++e;
        t.nNameLength = e - t.nNameStart;
        return t;
    }
    if (next == L'!') {
        if (offset + 2 >= length)
            return unterminated(L"tag");
        const wchar_t third = text[offset + 2];
        if (third == L'-') {
            if (offset + 3 >= length)
                return unterminated(L"comment");
            if (text[offset + 3] != L'-')
                return syntaxError(L"comment_tag_syntax");
            // Starting at offset + 4 keeps the opening dashes from counting as the closing ones,
            // so "<!-->" does not end the comment.
            int end = FindText(text, length, offset + 4, L"-->");
            if (end < 0)
                return unterminated(L"comment");
            t.nType = kNodeComment;
            t.nLength = end + 3 - offset;
            return t;
        }
        if (third == L'[') {
            if (offset + 3 >= length)
                return unterminated(L"cdata_section");
            if (text[offset + 3] != L'C')
                return syntaxError(L"cdata_section_syntax");
            int end = FindText(text, length, offset + 4, L"]]>");
            if (end < 0)
                return unterminated(L"cdata_section");
            t.nType = kNodeCData;
            t.nLength = end + 3 - offset;
            return t;
        }
        if (third == L'D') {
            // The document type: quoted strings may hold '>', and declarations and comments of
            // an internal subset end at their own '>'.
            int i = offset + 2;
            while (i < length && !IsXmlSpace(text[i]) && text[i] != L'>' && text[i] != L'[')
                ++i;
            while (i < length && IsXmlSpace(text[i]))
                ++i;
            t.nNameStart = i;
            while (i < length && !IsXmlSpace(text[i]) && text[i] != L'>' && text[i] != L'[')
                ++i;
            t.nNameLength = i - t.nNameStart;
            // Brackets aren't counted. Quoted strings, comments and declarations are each stepped
            // over whole, so the '>' seen at this level closes the document type. In "<!DOCTYPE a
            // [<!ELEMENT a ANY>]>" the first '>' is passed with its declaration and the second
            // ends the token.
            while (i < length) {
                wchar_t c = text[i];
                if (c == L'"' || c == L'\'') {
                    int close = FindChar(text, length, i + 1, c);
                    if (close < 0)
                        return unterminated(L"document_type");
                    i = close + 1;
                    continue;
                }
                if (c == L'>') {
                    t.nType = kNodeDocumentType;
                    t.nLength = i + 1 - offset;
                    return t;
                }
                if (c == L'<' && i + 1 < length && text[i + 1] == L'!') {
                    if (i + 2 >= length)
                        return unterminated(L"document_type");
                    wchar_t kind = text[i + 2];
                    if (kind == L'-') {
                        int end = FindText(text, length, i + 2, L"-->");
                        if (end < 0)
                            return unterminated(L"document_type");
                        i = end + 3;
                        continue;
                    }
                    // The first letter is enough to accept ELEMENT, ENTITY, ATTLIST and NOTATION.
                    // Anything else is logged at its own offset i, but the error token still
                    // starts at the document type and ends after the next '>'.
                    if (kind != L'E' && kind != L'A' && kind != L'N') {
                        if (log)
                            AddResult(*log, L"doctype_tag_syntax", nullptr, 0, i);
                        int gt = FindChar(text, length, i + 1, L'>');
                        t.nType = -1;
                        t.nLength = (gt < 0 ? length : gt + 1) - offset;
                        return t;
                    }
                    // A declaration up to its own '>', quoted strings skipped.
                    int j = i + 2;
                    while (j < length && text[j] != L'>') {
                        if (text[j] == L'"' || text[j] == L'\'') {
                            int close = FindChar(text, length, j + 1, text[j]);
                            if (close < 0)
                                return unterminated(L"document_type");
                            j = close;
                        }
                        ++j;
                    }
                    if (j >= length)
                        return unterminated(L"document_type");
                    i = j + 1;
                    continue;
                }
                ++i;
            }
            return unterminated(L"document_type");
        }
        return syntaxError(L"exclamation_tag_syntax");
    }
    // 122 is 'z'. Every character above it may start a name, which lets in non-ASCII letters
    // without a lookup.
    if (next == L':' || next == L'_' || IsAsciiLetter(next) || next > 122) {
        int i = offset + 1;
        while (i < length && !IsXmlSpace(text[i]) && text[i] != L'/' && text[i] != L'>')
            ++i;
        t.nNameStart = offset + 1;
        t.nNameLength = i - t.nNameStart;
        const int nameEnd = i;
        // A quote opens a value only after '=', with white space allowed between them; a stray
        // quote elsewhere can't hide the closing '>'. In <a b="x>y"> the '>' at index 7 is jumped
        // over with the value, and the tag ends at index 10.
        bool afterEquals = false;
        int lastCloseQuote = -1;
        while (i < length) {
            wchar_t c = text[i];
            if (c == L'>') {
                t.nType = kNodeElement;
                t.nLength = i + 1 - offset;
                if (i - 1 >= nameEnd && text[i - 1] == L'/') {
                    int slash = i - 1;
                    // The slash marks an empty element only right after the name, white space or a
                    // closing quote. In <a b=c/> it follows an unquoted value and counts as part
                    // of it, so the tag is a start tag that needs an end tag.
                    t.bEmptyElement = slash == nameEnd || IsXmlSpace(text[slash - 1]) || lastCloseQuote == slash - 1;
                }
                return t;
            }
            if (c == L'=') {
                afterEquals = true;
            } else if ((c == L'"' || c == L'\'') && afterEquals) {
                int close = FindChar(text, length, i + 1, c);
                if (close < 0)
                    return unterminated(L"start_tag");
                i = close;
                lastCloseQuote = close;
                afterEquals = false;
            } else if (!IsXmlSpace(c)) {
                afterEquals = false;
            }
            ++i;
        }
        return unterminated(L"start_tag");
    }
    return syntaxError(L"first_tag_syntax");
}

// Looks through a text token or a whole start tag, attribute values included, for numeric
// references to code points that can't exist. The document is marked ill-formed and iPosParent
// gets kInnerError, but the text is not changed.
void CXmlDocument::CheckCharacterReferences(const Token& token, uint32_t iPosParent) {
    const wchar_t* text = m_strDoc.GetString();
    const int end = token.nStart + token.nLength;
    for (int i = token.nStart; i < end; ++i) {
        i = FindChar(text, end, i, L'&');
        if (i < 0)
            break;
        if (i + 1 >= end || text[i + 1] != L'#')
            continue;
        // Passing the token's end as the length keeps a reference from being closed by a ';' that
        // belongs to the next token. A name of 1 is just "#", without digits.
        int nameLength = ReferenceNameLength(text, end, i);
        if (nameLength < 2)
            continue;
        // A numeric reference that UnescapeText would take: decimal or hexadecimal digits only.
        const wchar_t* p = text + i + 2;
        int digits = nameLength - 1;
        int base = 10;
        if (*p == L'x' || *p == L'X') {
            base = 16;
            ++p;
            --digits;
        }
        if (digits <= 0)
            continue;
        // The name has at most nine characters, so the largest values are 99,999,999 in decimal
        // and 0xFFFFFFF in hexadecimal. Both fit a 32-bit long, and no overflow check is needed.
        long value = 0;
        bool numeric = true;
        for (int k = 0; k < digits && numeric; ++k) {
            wchar_t c = p[k];
            int d = (c >= L'0' && c <= L'9') ? c - L'0'
                    : (base == 16 && c >= L'a' && c <= L'f') ? c - L'a' + 10
                    : (base == 16 && c >= L'A' && c <= L'F') ? c - L'A' + 10
                                                               : -1;
            if (d < 0)
                numeric = false;
            else
                value = value * base + d;
        }
        // Reports values past the last code point and the surrogate range. "&#xD800;" has a name
        // length of 6, leaving four digits after '#' and 'x', and is reported; so is "&#1114112;",
        // which is 0x110000. With any other character among the digits it is not taken as a
        // reference.
        if (numeric && (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) {
            m_aPos[0].nFlags |= kIllFormed;
            m_aPos[iPosParent].nFlags |= kInnerError;
            AddResult(m_strResult, L"invalid_character_reference", nullptr, 0, i);
        }
    }
}

// Marks the open elements open[keep..] as start tags without end tag. Their children become
// their following siblings under the container (the element that stays open at depth keep - 1,
// or the parse's parent), in document order; each element moves only once.
void CXmlDocument::CloseUnended(std::vector<uint32_t>& open, std::size_t keep, uint32_t iPosContainer,
                                int closeOffset) {
    if (open.size() <= keep)
        return;
    for (std::size_t k = open.size(); k-- > keep;) {
        ElemPos& e = m_aPos[open[k]];
        e.nFlags |= kUnended;
        // The element is cut back to its start tag and loses its content, so an error inside it
        // now belongs to the container, which is flagged below.
        e.nFlags &= ~kInnerError;
        e.nLength = e.nStartTagLen;
        e.nEndTagLen = 0;
        // AddResult has the same limit; testing it here also saves building the name for each
        // element once the log is full.
        if (m_strResult.GetLength() < 1000) {
            std::wstring name(TagName(open[k]));
            AddResult(m_strResult, L"unended_start_tag", name.c_str(), 0, m_aPos[open[k]].nStart, closeOffset);
        }
    }
    m_aPos[0].nFlags |= kIllFormed;
    m_aPos[iPosContainer].nFlags |= kInnerError;

    // The children are collected before any link is changed, because the walk follows the
    // iElemNext values that the second loop overwrites. Going from the outer to the inner element
    // gives document order, as each open element is the last child of the one before. In
    // "<a><b><c/><d><e/></a>" the list is c, d, e, and a ends up with the children b, c, d, e.
    std::vector<uint32_t> moved;
    for (std::size_t k = keep; k < open.size(); ++k) {
        for (uint32_t c = m_aPos[open[k]].iElemChild; c != 0; c = m_aPos[c].iElemNext)
            moved.push_back(c);
        m_aPos[open[k]].iElemChild = 0;
    }
    uint32_t prev = open[keep];  // the container's last child
    for (uint32_t c : moved) {
        ElemPos& e = m_aPos[c];
        e.iElemParent = iPosContainer;
        e.nFlags &= ~kFirstChild;
        e.iElemPrev = prev;
        m_aPos[prev].iElemNext = c;
        prev = c;
    }
    m_aPos[prev].iElemNext = 0;
    uint32_t first = m_aPos[iPosContainer].iElemChild;
    // Restores the link from the first child to the last, which AppendChildPos needs to add the
    // next child in the right place.
    m_aPos[first].iElemPrev = prev;
}

// Reads the text from start to end, with the open elements kept as a stack, and returns the first
// element added, or 0 if there is none. Comments, CDATA sections, white space, processing
// instructions and the document type get no index entry; the loop only steps over them.
uint32_t CXmlDocument::ParseElements(uint32_t iPosParent) {
    const wchar_t* text = m_strDoc.GetString();
    const int length = m_strDoc.GetLength();
    std::vector<uint32_t> open;
    open.reserve(7);
    // Depths on the open stack by tag name, so that an end tag finds its element without walking
    // the stack.
    std::unordered_map<std::wstring_view, std::vector<uint32_t>> depthsByName;
    // Shortens the stack and the depth lists together, so that the last depth listed under a name
    // is its innermost open element. Names with no open element are removed from the map.
    auto popTo = [&](std::size_t keep) {
        while (open.size() > keep) {
            auto it = depthsByName.find(TagName(open.back()));
            if (it != depthsByName.end()) {
                it->second.pop_back();
                if (it->second.empty())
                    depthsByName.erase(it);
            }
            open.pop_back();
        }
    };
    uint32_t current = iPosParent;
    uint32_t first = 0;
    int offset = 0;
    while (true) {
        // Errors found inside the token are logged by ReadToken itself; the flags for them are set
        // further down, on type -1.
        Token t = ReadToken(text, length, offset, &m_strResult);
        if (t.nType == -2)
            break;
        offset = t.nStart + t.nLength;
        if (t.nType == kNodeElement) {
            CheckCharacterReferences(t, current);
            const uint32_t iPos = AppendChildPos(current, t.nStart, t.nLength, static_cast<uint32_t>(open.size()));
            if (first == 0)
                first = iPos;
            if (!t.bEmptyElement) {
                depthsByName[std::wstring_view(text + t.nNameStart, static_cast<std::size_t>(t.nNameLength))]
                    .push_back(static_cast<uint32_t>(open.size()));
                open.push_back(iPos);
                current = iPos;
            }
        } else if (t.nType == kNodeEndTag) {
            std::wstring_view name(text + t.nNameStart, static_cast<std::size_t>(t.nNameLength));
            auto it = depthsByName.find(name);
            if (it != depthsByName.end() && !it->second.empty()) {
                // The innermost open element of that name is closed, even if others were opened
                // after it. In "<a><b></a>" k is 0: a gets length 10 and end tag length 4, and b
                // is left to CloseUnended, with 7 as the closing offset.
                std::size_t k = it->second.back();
                uint32_t iPos = open[k];
                ElemPos& e = m_aPos[iPos];
                e.nLength = offset - e.nStart;
                e.nEndTagLen = t.nLength;
                CloseUnended(open, k + 1, iPos, t.nStart + 1);
                // This has to follow CloseUnended, which still reads the elements above k from the
                // stack.
                popTo(k);
                current = m_aPos[iPos].iElemParent;
            } else {
                // An end tag without an open element of its name closes nothing, and current stays
                // as it is.
                m_aPos[0].nFlags |= kIllFormed;
                m_aPos[current].nFlags |= kInnerError;
                if (m_strResult.GetLength() < 1000) {
                    std::wstring tagName(name);
                    AddResult(m_strResult, L"lone_end_tag", tagName.c_str(), 0, t.nStart);
                }
            }
        } else if (t.nType == -1) {
            m_aPos[0].nFlags |= kIllFormed;
            m_aPos[current].nFlags |= kInnerError;
        } else if (t.nType == kNodeText) {
            CheckCharacterReferences(t, current);
        }
    }
    // At the end of the text, whatever is still open has no end tag, and its children move up to
    // iPosParent.
    CloseUnended(open, 0, iPosParent, length);
    popTo(0);
    return first;
}

// Adds one entry to a log that is itself XML, by parsing it, editing it and writing it back.
// result is assigned only at the end, so an early return leaves it as it was. The limit is tested
// before the entry is added, so the last entry may take the log past 1000 characters.
void CXmlDocument::AddResult(CString& result, const wchar_t* event, const wchar_t* value, int flags, int number1,
                             int number2) {
    if (result.GetLength() >= 1000)
        return;
    // A log with several entries has several top-level elements, so this parse reports
    // root_has_sibling and calls AddResult again. That inner call starts from an empty result,
    // whose parse logs nothing, and the nesting ends there.
    CXmlDocument log(result.GetString());
    // With kResultFind the attributes go to an entry already in the log; if there is none, nothing
    // is recorded.
    if (flags & kResultFind) {
        if (!log.FindElement(event))
            return;
    } else if (!log.AddElement(event, nullptr, kNoLines)) {
        return;
    }
    const int iPos = log.GetMainPos();
    if (value != nullptr) {
        const wchar_t* attr = (flags & kResultType)       ? L"type"
                              : (flags & kResultEncoding) ? L"encoding"
                              : (flags & kResultMsg)      ? L"msg"
                                                          : L"tagname";
        log.SetAttributeAt(iPos, attr, value);
    }
    CString number;
    number.Format(L"%d", number1);
    // Only a plain offset treats -1 as absent; under the three flags number1 is written whatever
    // its value. For "<a><b></a>" the entry for b gets offset 3 and offset2 7.
    if (flags & kResultN)
        log.SetAttributeAt(iPos, L"n", number);
    else if (flags & kResultCount)
        log.SetAttributeAt(iPos, L"count", number);
    else if (flags & kResultLength)
        log.SetAttributeAt(iPos, L"length", number);
    else if (number1 != -1)
        log.SetAttributeAt(iPos, L"offset", number);
    if (number2 != -1) {
        number.Format(L"%d", number2);
        log.SetAttributeAt(iPos, L"offset2", number);
    }
    result = log.GetDoc();
}
