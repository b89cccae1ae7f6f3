// CXmlDocument: names and paths, navigation, reading names, attributes and text, escaping.
#include <algorithm>
#include <cwchar>
#include <string_view>

#include "model/xml_chars.h"
#include "model/xml_document.h"

namespace {
// Reads an already indexed XML text through integer positions in m_aPos that link each element to
// its parent, first child and next sibling. The find, enter and leave methods only move the
// parent, current and child positions; the readers take a position and slice names, attributes and
// text straight out of m_strDoc. Attributes come from a prepared table when m_bAttrTable is set,
// otherwise from walking the start tag, with the last element's walk cached. Raw slices pass
// through UnescapeText on the way out, while EscapeText and AppendCDataSection prepare text for
// writing.
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A character after which a name of the path grammar ends (or the end of the text).
bool IsPathNameEnd(wchar_t c) { return c == 0 || c == L' ' || c == L'=' || c == L'/' || c == L'[' || c == L']'; }

// A character that may stand in a name of the path grammar.
bool IsPathNameChar(wchar_t c) {
    return c != 0 && c != L' ' && c != L'=' && c != L'/' && c != L'[' && c != L']';
}

// The character entity references of HTML 4.01 and apos, sorted by name.
struct NamedEntity {
    const wchar_t* name;
    // Never 0 in the table, because LookupEntity returns 0 for an unknown name.
    int code;
};
// The order is by character code, so capitals come before small letters: ETH stands before Eacute
// because 'T' is less than 'a'. An entry out of order can hide itself and others from the binary
// search. UnescapeText looks up names of at most 9 characters, so a longer one would not be
// recognised.
const NamedEntity kEntities[] = {
    {L"AElig", 198}, {L"Aacute", 193}, {L"Acirc", 194}, {L"Agrave", 192}, {L"Alpha", 913}, {L"Aring", 197},
    {L"Atilde", 195}, {L"Auml", 196}, {L"Beta", 914}, {L"Ccedil", 199}, {L"Chi", 935}, {L"Dagger", 8225},
    {L"Delta", 916}, {L"ETH", 208}, {L"Eacute", 201}, {L"Ecirc", 202}, {L"Egrave", 200}, {L"Epsilon", 917},
    {L"Eta", 919}, {L"Euml", 203}, {L"Gamma", 915}, {L"Iacute", 205}, {L"Icirc", 206}, {L"Igrave", 204},
    {L"Iota", 921}, {L"Iuml", 207}, {L"Kappa", 922}, {L"Lambda", 923}, {L"Mu", 924}, {L"Ntilde", 209},
    {L"Nu", 925}, {L"OElig", 338}, {L"Oacute", 211}, {L"Ocirc", 212}, {L"Ograve", 210}, {L"Omega", 937},
    {L"Omicron", 927}, {L"Oslash", 216}, {L"Otilde", 213}, {L"Ouml", 214}, {L"Phi", 934}, {L"Pi", 928},
    {L"Prime", 8243}, {L"Psi", 936}, {L"Rho", 929}, {L"Scaron", 352}, {L"Sigma", 931}, {L"THORN", 222},
    {L"Tau", 932}, {L"Theta", 920}, {L"Uacute", 218}, {L"Ucirc", 219}, {L"Ugrave", 217}, {L"Upsilon", 933},
    {L"Uuml", 220}, {L"Xi", 926}, {L"Yacute", 221}, {L"Yuml", 376}, {L"Zeta", 918}, {L"aacute", 225},
    {L"acirc", 226}, {L"acute", 180}, {L"aelig", 230}, {L"agrave", 224}, {L"alefsym", 8501}, {L"alpha", 945},
    {L"amp", 38}, {L"and", 8743}, {L"ang", 8736}, {L"apos", 39}, {L"aring", 229}, {L"asymp", 8776},
    {L"atilde", 227}, {L"auml", 228}, {L"bdquo", 8222}, {L"beta", 946}, {L"brvbar", 166}, {L"bull", 8226},
    {L"cap", 8745}, {L"ccedil", 231}, {L"cedil", 184}, {L"cent", 162}, {L"chi", 967}, {L"circ", 710},
    {L"clubs", 9827}, {L"cong", 8773}, {L"copy", 169}, {L"crarr", 8629}, {L"cup", 8746}, {L"curren", 164},
    {L"dArr", 8659}, {L"dagger", 8224}, {L"darr", 8595}, {L"deg", 176}, {L"delta", 948}, {L"diams", 9830},
    {L"divide", 247}, {L"eacute", 233}, {L"ecirc", 234}, {L"egrave", 232}, {L"empty", 8709}, {L"emsp", 8195},
    {L"ensp", 8194}, {L"epsilon", 949}, {L"equiv", 8801}, {L"eta", 951}, {L"eth", 240}, {L"euml", 235},
    {L"euro", 8364}, {L"exist", 8707}, {L"fnof", 402}, {L"forall", 8704}, {L"frac12", 189}, {L"frac14", 188},
    {L"frac34", 190}, {L"frasl", 8260}, {L"gamma", 947}, {L"ge", 8805}, {L"gt", 62}, {L"hArr", 8660},
    {L"harr", 8596}, {L"hearts", 9829}, {L"hellip", 8230}, {L"iacute", 237}, {L"icirc", 238}, {L"iexcl", 161},
    {L"igrave", 236}, {L"image", 8465}, {L"infin", 8734}, {L"int", 8747}, {L"iota", 953}, {L"iquest", 191},
    {L"isin", 8712}, {L"iuml", 239}, {L"kappa", 954}, {L"lArr", 8656}, {L"lambda", 955}, {L"lang", 9001},
    {L"laquo", 171}, {L"larr", 8592}, {L"lceil", 8968}, {L"ldquo", 8220}, {L"le", 8804}, {L"lfloor", 8970},
    {L"lowast", 8727}, {L"loz", 9674}, {L"lrm", 8206}, {L"lsaquo", 8249}, {L"lsquo", 8216}, {L"lt", 60},
    {L"macr", 175}, {L"mdash", 8212}, {L"micro", 181}, {L"middot", 183}, {L"minus", 8722}, {L"mu", 956},
    {L"nabla", 8711}, {L"nbsp", 160}, {L"ndash", 8211}, {L"ne", 8800}, {L"ni", 8715}, {L"not", 172},
    {L"notin", 8713}, {L"nsub", 8836}, {L"ntilde", 241}, {L"nu", 957}, {L"oacute", 243}, {L"ocirc", 244},
    {L"oelig", 339}, {L"ograve", 242}, {L"oline", 8254}, {L"omega", 969}, {L"omicron", 959}, {L"oplus", 8853},
    {L"or", 8744}, {L"ordf", 170}, {L"ordm", 186}, {L"oslash", 248}, {L"otilde", 245}, {L"otimes", 8855},
    {L"ouml", 246}, {L"para", 182}, {L"part", 8706}, {L"permil", 8240}, {L"perp", 8869}, {L"phi", 966},
    {L"pi", 960}, {L"piv", 982}, {L"plusmn", 177}, {L"pound", 163}, {L"prime", 8242}, {L"prod", 8719},
    {L"prop", 8733}, {L"psi", 968}, {L"quot", 34}, {L"rArr", 8658}, {L"radic", 8730}, {L"rang", 9002},
    {L"raquo", 187}, {L"rarr", 8594}, {L"rceil", 8969}, {L"rdquo", 8221}, {L"real", 8476}, {L"reg", 174},
    {L"rfloor", 8971}, {L"rho", 961}, {L"rlm", 8207}, {L"rsaquo", 8250}, {L"rsquo", 8217}, {L"sbquo", 8218},
    {L"scaron", 353}, {L"sdot", 8901}, {L"sect", 167}, {L"shy", 173}, {L"sigma", 963}, {L"sigmaf", 962},
    {L"sim", 8764}, {L"spades", 9824}, {L"sub", 8834}, {L"sube", 8838}, {L"sum", 8721}, {L"sup", 8835},
    {L"sup1", 185}, {L"sup2", 178}, {L"sup3", 179}, {L"supe", 8839}, {L"szlig", 223}, {L"tau", 964},
    {L"there4", 8756}, {L"theta", 952}, {L"thetasym", 977}, {L"thinsp", 8201}, {L"thorn", 254}, {L"tilde", 732},
    {L"times", 215}, {L"trade", 8482}, {L"uArr", 8657}, {L"uacute", 250}, {L"uarr", 8593}, {L"ucirc", 251},
    {L"ugrave", 249}, {L"uml", 168}, {L"upsih", 978}, {L"upsilon", 965}, {L"uuml", 252}, {L"weierp", 8472},
    {L"xi", 958}, {L"yacute", 253}, {L"yen", 165}, {L"yuml", 255}, {L"zeta", 950}, {L"zwj", 8205},
    {L"zwnj", 8204},
};

// Case-sensitive binary search; 0 means unknown, which UnescapeText takes as a sign to leave the
// reference as written.
int LookupEntity(std::wstring_view name) {
    // The comparison holds while the entry's name sorts before the wanted one, so the search stops
    // at the first entry that is not smaller. That may be a different name, hence the equality
    // test after it.
    auto it = std::lower_bound(std::begin(kEntities), std::end(kEntities), name,
                               [](const NamedEntity& e, std::wstring_view n) { return n.compare(e.name) > 0; });
    if (it != std::end(kEntities) && name == it->name)
        return it->code;
    return 0;
}

// Writes text as CDATA, splitting it wherever it contains the closing mark. Null gives an empty
// section, and the text is otherwise copied unescaped.
void AppendCData(std::wstring& out, const wchar_t* text) {
    std::wstring_view t(text ? text : L"");
    out += L"<![CDATA[";
    std::size_t from = 0;
    while (true) {
        std::size_t at = t.find(L"]]>", from);
        if (at == std::wstring_view::npos) {
            out.append(t.substr(from));
            break;
        }
        out.append(t.substr(from, at - from));
        // Ends the section after the two brackets and opens a new one that starts with '>', so no
        // section contains its own terminator. For example, a]]>b becomes
        // <![CDATA[a]]]]><![CDATA[>b]]>, which reads back as a]]>b.
        out += L"]]]]><![CDATA[>";
        from = at + 3;
    }
    out += L"]]>";
}

}  // namespace

// Position 0 is not an element: it stands for the document level and also means "none" in the
// links. The sign is tested first, so a negative number never becomes a large unsigned one.
bool CXmlDocument::IsValidPos(int iPos) const {
    return iPos > 0 && static_cast<uint32_t>(iPos) < m_iPosFree;
}

// Returns a view into m_strDoc, without a terminator, that holds only until the document text
// changes. The caller must pass a position that exists, since nothing is checked here.
std::wstring_view CXmlDocument::TagName(uint32_t iPos) const {
    const ElemPos& e = m_aPos[iPos];
    const wchar_t* text = m_strDoc.GetString();
    if (m_bAttrTable)
        return std::wstring_view(text + e.nStart + 1, m_aScanned[iPos].nNameLength);
    // Without the table the name is measured again on each call, starting after the '<' and
    // staying inside the start tag.
    int i = e.nStart + 1;
    const int end = e.nStart + e.nStartTagLen;
    while (i < end && !IsXmlSpace(text[i]) && text[i] != L'/' && text[i] != L'>')
        ++i;
    return std::wstring_view(text + e.nStart + 1, static_cast<std::size_t>(i - e.nStart - 1));
}

// Compares a tag or attribute name with the first step of a path only. Tag "item" matches "item",
// "item[2]" and "item/x", but not "items", because 's' does not end a name; predicates and later
// steps take no part in the result.
bool CXmlDocument::NameMatches(std::wstring_view tagName, const wchar_t* name) {
    if (name == nullptr)
        return false;
    std::size_t n = tagName.size();
    // The test for 0 stops the loop at the end of a shorter name, so name is never read past its
    // terminator.
    for (std::size_t k = 0; k < n; ++k)
        if (name[k] != tagName[k] || name[k] == 0)
            return false;
    return IsPathNameEnd(name[n]);
}

// True when name fits the path grammar as a relative path (absolute and "//" paths are not
// searched, so they count as not fitting).
bool CXmlDocument::IsPathName(const wchar_t* name) {
    // Requires a non-null name; the find methods turn an empty one into null and skip this check.
    // Each turn of the loop takes one step with an optional predicate, then needs either the end
    // or a '/' with another step after it.
    const wchar_t* p = name;
    if (*p == L'/')
        return false;
    int steps = 0;
    while (true) {
        // An attribute step may only follow an element step and must be the last: "a/@id" fits,
        // "a/@id/b" does not.
        if (*p == L'@' && steps > 0) {
            ++p;
            if (!IsPathNameChar(*p))
                return false;
            while (IsPathNameChar(*p))
                ++p;
            return *p == 0;
        }
        if (!IsPathNameChar(*p))
            return false;
        while (IsPathNameChar(*p))
            ++p;
        ++steps;
        if (*p == L'[') {
            ++p;
            // The predicate takes one of four forms: a number as in [12], an attribute as in
            // [@id], an attribute with a value as in [@id='7'], or a plain name as in [child]. A
            // number that runs into other characters, such as [1a], fails at the test for the
            // closing bracket.
            if (*p >= L'1' && *p <= L'9') {
                while (IsDigit(*p))
                    ++p;
            } else if (*p == L'@') {
                ++p;
                if (!IsPathNameChar(*p))
                    return false;
                while (IsPathNameChar(*p))
                    ++p;
                if (*p == L'=') {
                    ++p;
                    if (*p == L'\'' || *p == L'"') {
                        wchar_t quote = *p++;
                        // A quoted value may contain ']' or '/', which is why it is skipped up to
                        // its own quote; an unquoted one ends at the first ']'.
                        while (*p && *p != quote)
                            ++p;
                        if (*p == 0)
                            return false;
                        ++p;
                    } else {
                        while (*p && *p != L']')
                            ++p;
                    }
                }
            } else if (IsPathNameChar(*p)) {
                while (IsPathNameChar(*p))
                    ++p;
            } else {
                return false;
            }
            if (*p != L']')
                return false;
            ++p;
        }
        if (*p == 0)
            return true;
        if (*p != L'/')
            return false;
        ++p;
        if (*p == 0)
            return false;
    }
}

// Moves to the next sibling whose name matches, or to the first matching child of the parent when
// there is no current element. Null or empty accepts any name. On failure the position is
// unchanged, and on success the child position is cleared, so child searches start afresh.
bool CXmlDocument::FindElement(const wchar_t* name) {
    if (name != nullptr && *name == 0)
        name = nullptr;
    if (name != nullptr && !IsPathName(name))
        return false;
    // The document level lives in slot 0, and the next line would read it even when nothing has
    // been parsed.
    if (m_aPos.empty())
        return false;
    uint32_t iPos = m_iPos ? m_aPos[m_iPos].iElemNext : m_aPos[m_iPosParent].iElemChild;
    for (; iPos != 0; iPos = m_aPos[iPos].iElemNext) {
        if (name == nullptr || NameMatches(TagName(iPos), name)) {
            SetPositions(m_aPos[iPos].iElemParent, iPos, 0);
            return true;
        }
    }
    return false;
}

// Searches on from the current child, or from the first child when there is none, and leaves the
// current element in place. Repeated calls therefore walk the matching children in document order.
bool CXmlDocument::FindChildElement(const wchar_t* name) {
    if (name != nullptr && *name == 0)
        name = nullptr;
    if (name != nullptr && !IsPathName(name))
        return false;
    // With no current element, one is selected first. That move stays in effect even if the child
    // search then fails.
    if (m_iPos == 0 && !FindElement())
        return false;
    uint32_t iPos = m_iPosChild ? m_aPos[m_iPosChild].iElemNext : m_aPos[m_iPos].iElemChild;
    for (; iPos != 0; iPos = m_aPos[iPos].iElemNext) {
        if (name == nullptr || NameMatches(TagName(iPos), name)) {
            SetPositions(m_aPos[m_iPos].iElemParent, m_iPos, iPos);
            return true;
        }
    }
    return false;
}

// Counts direct children from the first one on, whatever the current child position is, and moves
// nothing.
int CXmlDocument::CountChildElements(const wchar_t* name) const {
    if (m_iPos == 0 || m_nNodeType != kNodeElement)
        return 0;
    const bool anyName = name == nullptr || *name == 0;
    int count = 0;
    for (uint32_t iPos = m_aPos[m_iPos].iElemChild; iPos != 0; iPos = m_aPos[iPos].iElemNext)
        count += anyName || NameMatches(TagName(iPos), name) ? 1 : 0;
    return count;
}

// The current element becomes the parent and the current child becomes the current element. If no
// child was selected, the position inside is 0 and the next FindElement starts at the first child.
bool CXmlDocument::EnterElement() {
    if (m_iPos == 0 || m_nNodeType != kNodeElement)
        return false;
    SetPositions(m_iPos, m_iPosChild, 0);
    return true;
}

// Reverses EnterElement: the element just left becomes the current child, so a following
// FindChildElement goes on after it. Fails at the document level, which has no parent.
bool CXmlDocument::LeaveElement() {
    if (m_iPosParent == 0)
        return false;
    SetPositions(m_aPos[m_iPosParent].iElemParent, m_iPosParent, m_iPos);
    return true;
}

CString CXmlDocument::GetNodeName() const { return CString(GetNodeNameView()); }

CString CXmlDocument::GetNodeNameAt(int iPos) const {
    return IsValidPos(iPos) ? CString(TagName(static_cast<uint32_t>(iPos))) : CString();
}

// Lines count from 1, and 0 means an invalid position. It counts the line feeds before the element
// on each call, so the cost grows with the distance from the start of the text.
int CXmlDocument::GetLineAt(int iPos) const {
    if (!IsValidPos(iPos)) return 0;
    const wchar_t* text = m_strDoc.GetString();
    return 1 + static_cast<int>(std::count(text, text + m_aPos[iPos].nStart, L'\n'));
}

std::wstring_view CXmlDocument::GetNodeNameView() const {
    if (m_nNodeType == kNodeElement && m_iPos != 0)
        return TagName(m_iPos);
    return {};
}

// Reads one attribute at i and moves i past it, returning false at the end or at '/', '>' or '?'.
// For ` id = "7">` starting at 0, the name starts at 1 with length 2, the value starts at 7 with
// length 1, and i becomes 9, where the next call meets '>' and stops.
bool CXmlDocument::NextAttribute(const wchar_t* text, int end, int& i, AttrPos& a) {
    while (i < end && IsXmlSpace(text[i]))
        ++i;
    if (i >= end)
        return false;
    wchar_t c = text[i];
    if (c == L'/' || c == L'>' || c == L'?')
        return false;
    a = AttrPos();
    a.nNameStart = i;
    while (i < end && text[i] != L'=' && !IsXmlSpace(text[i]) && text[i] != L'>' && text[i] != L'/' &&
           text[i] != L'?')
        ++i;
    a.nNameLength = i - a.nNameStart;
    // A second index looks ahead for '=', so that for an attribute without a value i stays at the
    // end of the name and the blanks are left for the next call.
    int j = i;
    while (j < end && IsXmlSpace(text[j]))
        ++j;
    if (j < end && text[j] == L'=') {
        ++j;
        while (j < end && IsXmlSpace(text[j]))
            ++j;
        if (j < end && (text[j] == L'"' || text[j] == L'\'')) {
            wchar_t quote = text[j];
            int close = j + 1;
            // Inside quotes '>' and '/' are ordinary characters. If the closing quote is missing,
            // the value runs to the end of the tag.
            while (close < end && text[close] != quote)
                ++close;
            a.bQuoted = true;
            a.nValueStart = j + 1;
            a.nValueLength = close - a.nValueStart;
            i = close < end ? close + 1 : end;
        } else {
            a.nValueStart = j;
            // An unquoted value ends at a blank or '>', not at '/', so a=b/c gives b/c.
            while (j < end && !IsXmlSpace(text[j]) && text[j] != L'>')
                ++j;
            a.nValueLength = j - a.nValueStart;
            i = j;
        }
    } else if (a.nNameLength == 0) {
        ++i;  // a stray character; step over it
        return true;
    }
    a.nEnd = i;
    return true;
}

// Walks the start tag from attrStart for the first attribute of that name. insertAt is set either
// way: to the end of the match, or to the end of the last attribute, or to attrStart when there
// are none.
bool CXmlDocument::FindAttribute(const wchar_t* text, int tagStart, int tagLength, int attrStart,
                                 const wchar_t* name, AttrPos& attr, int& insertAt) {
    const int end = tagStart + tagLength;
    int i = attrStart;
    insertAt = attrStart;
    AttrPos a;
    while (NextAttribute(text, end, i, a)) {
        if (a.nEnd < 0)
            continue;
        insertAt = a.nEnd;
        if (a.nNameLength > 0 &&
            NameMatches(std::wstring_view(text + a.nNameStart, static_cast<std::size_t>(a.nNameLength)), name)) {
            attr = a;
            return true;
        }
    }
    return false;
}

CString CXmlDocument::GetAttribute(const wchar_t* name) const { return GetAttributeAt(static_cast<int>(m_iPos), name); }

CString CXmlDocument::GetAttributeAt(int iPos, const wchar_t* name) const {
    CString value;
    GetAttributeAt(iPos, name, value);
    return value;
}

// A missing attribute and an empty one both give an empty value; FindAttributeValue tells them
// apart.
void CXmlDocument::GetAttributeAt(int iPos, const wchar_t* name, CString& value) const {
    const wchar_t* raw = nullptr;
    int length = 0;
    if (FindAttributeValue(iPos, name, raw, length))
        UnescapeText(raw, length, value);
    else
        value.Empty();
}

// Hands out pointers into the document text and the attribute table, which hold only until either
// changes. Works only with the table; on false, spans is untouched.
bool CXmlDocument::GetAttributeSpans(int iPos, AttrSpans& spans) const {
    if (!m_bAttrTable || m_nNodeType != kNodeElement || !IsValidPos(iPos))
        return false;
    const auto i = static_cast<uint32_t>(iPos);
    spans.text = m_strDoc.GetString();
    spans.first = m_aAttrs.data() + m_aScanned[i].nAttrFirst;
    // An element's attributes end where those of the next entry begin, so m_aScanned needs one
    // closing entry after the last element.
    spans.count = m_aScanned[i + 1].nAttrFirst - m_aScanned[i].nAttrFirst;
    spans.nameBits = m_aScanned[i].nAttrNameBits;
    spans.plainValues = m_aScanned[i].bPlainValues;
    return true;
}

// Yields the raw value, still escaped and without a terminator, as a pointer into the document
// text. value and length are set only on success.
bool CXmlDocument::FindAttributeValue(int iPos, const wchar_t* name, const wchar_t*& value, int& length) const {
    if (m_nNodeType != kNodeElement || !IsValidPos(iPos) || name == nullptr || *name == 0)
        return false;
    const wchar_t* text = m_strDoc.GetString();
    // A name of another length is told apart without comparing: a longer one never matches, a
    // shorter one only where the asked name goes on with a character that ends a path name.
    std::size_t nameLength = 0;
    // Stays true while the name has no character that ends a path name. Only then can the name
    // bits rule the attribute out, since "id]" also matches an attribute "id", whose bit would be
    // computed from a different string.
    bool plainName = true;
    for (; name[nameLength] != 0; ++nameLength)
        plainName = plainName && !IsPathNameEnd(name[nameLength]);
    auto matches = [&](int nameStart, int attrNameLength) {
        const auto n = static_cast<std::size_t>(attrNameLength);
        if (n == 0 || n > nameLength) return false;
        if (n < nameLength && !IsPathNameEnd(name[n])) return false;
        return std::wmemcmp(text + nameStart, name, n) == 0;
    };
    auto found = [&](int valueStart, int valueLength) {
        // A negative start marks an attribute without a value, which is reported as not found. The
        // search ends there, even if the same name occurs again with a value.
        if (valueStart < 0) return false;
        value = text + valueStart;
        length = valueLength;
        return true;
    };
    if (m_bAttrTable) {
        // A plain name matches only an attribute of that very name, which the element's name bits tell.
        const auto i = static_cast<uint32_t>(iPos);
        // A clear bit proves the name absent; a set one does not prove it present, so the list is
        // still searched.
        if (plainName && !(m_aScanned[i].nAttrNameBits & AttributeNameBit(name, nameLength)))
            return false;
        for (uint32_t k = m_aScanned[i].nAttrFirst; k < m_aScanned[i + 1].nAttrFirst; ++k) {
            const AttrSpan& attr = m_aAttrs[k];
            if (matches(attr.NameStart(), attr.nNameLength)) return found(attr.nValueStart, attr.nValueLength);
        }
        return false;
    }
    const ElemPos& e = m_aPos[static_cast<uint32_t>(iPos)];
    // The cache serves one element at a time and is keyed by position alone, so code that changes
    // the text or the positions must also invalidate m_iAttrCachePos. The walk begins just after
    // the tag name.
    if (m_iAttrCachePos != static_cast<uint32_t>(iPos)) {
        m_attrCache.clear();
        m_nAttrCacheNext = e.nStart + 1 + static_cast<int>(TagName(static_cast<uint32_t>(iPos)).size());
        m_bAttrCacheDone = false;
        m_iAttrCachePos = static_cast<uint32_t>(iPos);
    }
    // The first attribute of that name, as FindAttribute finds it: among those walked already,
    // else further on in the start tag.
    for (const AttrPos& attr : m_attrCache)
        if (matches(attr.nNameStart, attr.nNameLength))
            return found(attr.nValueStart, attr.nValueLength);
    AttrPos a;
    // Resumes where the last call stopped and goes no further than needed, so reading several
    // attributes of one element walks its start tag at most once.
    while (!m_bAttrCacheDone) {
        if (!NextAttribute(text, e.nStart + e.nStartTagLen, m_nAttrCacheNext, a)) {
            m_bAttrCacheDone = true;
            break;
        }
        // A value with no name before its '=' can never be asked for, so it is not cached.
        if (a.nEnd < 0 || a.nNameLength == 0)
            continue;
        m_attrCache.push_back(a);
        if (matches(a.nNameStart, a.nNameLength))
            return found(a.nValueStart, a.nValueLength);
    }
    return false;
}

CString CXmlDocument::GetElementText() const { return GetTextAt(static_cast<int>(m_iPos)); }

CString CXmlDocument::GetTextAt(int iPos) const {
    CString result;
    GetTextAt(iPos, result);
    return result;
}

// Gives the element's own text with references resolved, and an empty result for an invalid
// position, an element without content or one that has child elements.
void CXmlDocument::GetTextAt(int iPos, CString& result) const {
    result.Empty();
    if (!IsValidPos(iPos))
        return;
    const ElemPos& e = m_aPos[static_cast<uint32_t>(iPos)];
    if (e.nLength == e.nStartTagLen || e.iElemChild != 0)
        return;
    const wchar_t* text = m_strDoc.GetString();
    const int start = e.ContentStart();
    const int length = e.ContentLength();
    if (length <= 0)
        return;
    // Without a '<' the content is one run of text, and no tokens need to be read.
    if (std::wstring_view(text + start, static_cast<std::size_t>(length)).find(L'<') == std::wstring_view::npos) {
        UnescapeText(text + start, length, result);
        return;
    }
    const int end = start + length;
    int offset = start;
    while (true) {
        // Mixed content is read token by token until type -2. Text is unescaped, CDATA is copied
        // as it stands, and other kinds such as comments add nothing.
        Token t = ReadToken(text, end, offset, nullptr);
        if (t.nType == -2)
            break;
        // Moves on before the type is looked at, so tokens that add nothing are passed too.
        offset = t.nStart + t.nLength;
        // For a&amp;<![CDATA[b<c]]> the text token gives "a&". The CDATA token is 15 long, and
        // dropping the 9 opening and 3 closing characters leaves "b<c".
        if (t.nType == kNodeText)
            result += UnescapeText(text + t.nStart, t.nLength);
        else if (t.nType == kNodeCData && t.nLength >= 12)
            result.Append(text + t.nStart + 9, t.nLength - 12);
    }
}

// Avoids a copy when the text has neither markup nor references: the view then points into the
// document and scratch is left alone. Otherwise it points into scratch, so the caller must keep
// both unchanged while using it.
std::wstring_view CXmlDocument::GetTextViewAt(int iPos, CString& scratch) const {
    if (IsValidPos(iPos)) {
        const ElemPos& e = m_aPos[static_cast<uint32_t>(iPos)];
        if (e.nLength != e.nStartTagLen && e.iElemChild == 0 && e.ContentLength() > 0) {
            const std::wstring_view text(m_strDoc.GetString() + e.ContentStart(),
                                         static_cast<std::size_t>(e.ContentLength()));
            // Looked through here: the library's search of a set asks it for every character.
            bool plain = true;
            for (const wchar_t c : text)
                plain = plain && c != L'<' && c != L'&';
            if (plain)
                return text;
        }
    }
    GetTextAt(iPos, scratch);
    return scratch.str();
}

// Escapes '<', '>' and '&' in all cases, and quotes only with kEscapeQuotes, as attribute values
// need. Null gives an empty string.
CString CXmlDocument::EscapeText(const wchar_t* text, int flags) {
    std::wstring out;
    if (text == nullptr)
        return CString();
    const std::size_t length = std::wcslen(text);
    out.reserve(length + length / 8);
    for (std::size_t i = 0; i < length; ++i) {
        wchar_t c = text[i];
        switch (c) {
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'&': {
            bool keep = false;
            // With kEscapeKeepRefs, an '&' that begins something shaped like a reference is kept:
            // "&lt; & c" becomes "&lt; &amp; c". Only the shape counts, so unknown names are kept
            // as well. Without the flag, "&lt;" becomes "&amp;lt;".
            if (flags & kEscapeKeepRefs) {
                std::size_t k = i + 1;
                wchar_t f = k < length ? text[k] : 0;
                if (IsAsciiLetter(f) || f == L'#' || f == L'_' || f == L':' || f >= 0x80) {
                    ++k;
                    while (k < length && (IsAsciiLetter(text[k]) || IsDigit(text[k]) || text[k] == L'-' ||
                                          text[k] == L'.' || text[k] == L':' || text[k] == L'_' || text[k] >= 0x80))
                        ++k;
                    keep = k < length && text[k] == L';';
                }
            }
            out += keep ? L"&" : L"&amp;";
            break;
        }
        case L'\'':
            out += (flags & kEscapeQuotes) ? L"&apos;" : L"'";
            break;
        case L'"':
            out += (flags & kEscapeQuotes) ? L"&quot;" : L"\"";
            break;
        default:
            out += c;
        }
    }
    return CString(std::move(out));
}

// Resolves each reference once and does not look at the result again, so "&amp;lt;" becomes
// "&lt;". Anything that is not a known reference stays as written. A negative length means the
// text is terminated and gets measured.
CString CXmlDocument::UnescapeText(const wchar_t* text, int length) {
    if (text == nullptr)
        return CString();
    if (length < 0)
        length = static_cast<int>(std::wcslen(text));
    // Most values hold no reference and are taken whole.
    if (std::wmemchr(text, L'&', static_cast<std::size_t>(length)) == nullptr)
        return CString(std::wstring(text, static_cast<std::size_t>(length)));
    std::wstring out;
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        wchar_t c = text[i];
        if (c != L'&') {
            out += c;
            continue;
        }
        // The name: 1 to 9 ASCII characters, closed by ';' inside the text.
        int semi = -1;
        // The ';' may stand at most 10 characters after the '&', which leaves 9 for the name. A
        // lone '&' in ordinary text is given up after this short look.
        for (int k = i + 1; k < length && k <= i + 10; ++k) {
            if (text[k] == L';') {
                semi = k;
                break;
            }
            if (text[k] >= 0x80)
                break;
        }
        const int nameLength = semi - i - 1;
        // 0 means "no reference", so "&#0;" also stays as written.
        long code = 0;
        if (semi > 0 && nameLength >= 1 && nameLength <= 9) {
            std::wstring_view name(text + i + 1, static_cast<std::size_t>(nameLength));
            if (name[0] == L'#') {
                std::size_t k = 1;
                int base = 10;
                if (k < name.size() && (name[k] == L'x' || name[k] == L'X')) {
                    base = 16;
                    ++k;
                }
                bool ok = k < name.size();
                // "&#x41;" gives 4 * 16 + 1 = 65, the letter A. The 9-character limit leaves at
                // most 7 hexadecimal or 8 decimal digits, so the sum cannot overflow a 32-bit
                // long.
                for (; ok && k < name.size(); ++k) {
                    wchar_t d = name[k];
                    int v = IsDigit(d) ? d - L'0'
                            : (base == 16 && d >= L'a' && d <= L'f') ? d - L'a' + 10
                            : (base == 16 && d >= L'A' && d <= L'F') ? d - L'A' + 10
                                                                       : -1;
                    if (v < 0)
                        ok = false;
                    else
                        code = code * base + v;
                }
                // Values that are no Unicode character (above U+10FFFF, surrogates) stay as
                // written; the parser reports them.
                if (!ok || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    code = 0;
            } else {
                code = LookupEntity(name);
            }
        }
        if (code == 0) {
            // Only the '&' is written here; the characters after it go through the loop as
            // ordinary text.
            out += L'&';
            continue;
        }
        out += static_cast<wchar_t>(code);
        // Jumps to the ';', which the loop's own increment then passes.
        i = semi;
    }
    return CString(std::move(out));
}

// Needs a real length, because unlike the other overload it does not measure a negative one. A
// value without references is assigned in place, which can reuse the buffer value already has.
void CXmlDocument::UnescapeText(const wchar_t* text, int length, CString& value) {
    if (std::wmemchr(text, L'&', static_cast<std::size_t>(length)) == nullptr)
        value.str().assign(text, static_cast<std::size_t>(length));
    else
        value = UnescapeText(text, length);
}

void CXmlDocument::AppendCDataSection(std::wstring& out, const wchar_t* text) { AppendCData(out, text); }
