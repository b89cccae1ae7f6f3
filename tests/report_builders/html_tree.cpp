/*
 * Builds a tree of CHtmlNode from report markup and answers the tests' questions about it.
 * ParseHtml walks the text once with a stack of open elements; text and attribute values pass
 * through DecodeText, nesting through AllowedIn, and the first breach ends the read with null and
 * a reason. Markup that scripts hold for later insertion is parsed by a recursive call and spliced
 * in, so the queries see the page as it stands once those scripts have run. The queries return
 * plain pointers into the tree, valid only while its root lives.
 */
#include "html_tree.h"

#include <cwctype>
#include <set>

namespace {

const std::set<std::wstring> kVoid = {L"br", L"meta", L"img", L"hr", L"ilst", L"col"};
// The bodies of these are taken verbatim up to their end tag, since a "<" or "&" in a script or
// style sheet is no markup.
const std::set<std::wstring> kRaw = {L"script", L"style"};

// Expects s[i] to be the "&". On success it appends one character and moves i past the ";"; on
// failure i and out stay as they were.
bool DecodeEntity(const std::wstring& s, std::size_t& i, std::wstring& out) {
    static const std::pair<const wchar_t*, wchar_t> kNamed[] = {
        {L"amp", L'&'}, {L"lt", L'<'}, {L"gt", L'>'}, {L"quot", L'"'}, {L"nbsp", L'\xA0'},
        {L"thorn", L'\xFE'}, {L"yacute", L'\xFD'}};
    // The search may run into later text, so a ";" more than ten characters on does not count. For
    // "&amp;" the distance is 4 and the name is the three characters between.
    const std::size_t end = s.find(L';', i);
    if (end == std::wstring::npos || end - i > 10) return false;
    const std::wstring name = s.substr(i + 1, end - i - 1);
    if (!name.empty() && name[0] == L'#') {
        try {
            // "&#246;" gives 246, the code of "ö". std::stoi throws when no number starts the text
            // or it exceeds an int, and the catch turns that into a plain failure.
            out += static_cast<wchar_t>(std::stoi(name.substr(1)));
        } catch (...) {
            return false;
        }
    } else {
        bool found = false;
        for (const auto& [n, c] : kNamed)
            if (name == n) out += c, found = true;
        if (!found) return false;
    }
    i = end + 1;
    return true;
}

// Appends to out as it goes, so after a failure out holds the text before the bad character; the
// callers then abandon the whole parse.
bool DecodeText(const std::wstring& s, std::wstring& out) {
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == L'&') {
            if (!DecodeEntity(s, i, out)) return false;
        } else if (s[i] == L'<' || s[i] == L'>') {
            return false;
        } else {
            out += s[i++];
        }
    }
    return true;
}

// Which parents a structural element may have.
bool AllowedIn(const std::wstring& tag, const std::wstring& parent) {
    // The order of these tests matters: the first ones settle a tag by the parent it needs, the
    // later ones settle a parent by the children it takes, and whatever is left may stand
    // anywhere.
    if (tag == L"tr") return parent == L"table" || parent == L"tbody" || parent == L"thead";
    if (tag == L"td" || tag == L"th") return parent == L"tr";
    if (tag == L"colgroup") return parent == L"table";
    if (tag == L"col" || parent == L"colgroup") return tag == L"col" && parent == L"colgroup";
    // A table directly inside a table is refused here; an inner table has to sit in a cell.
    if (parent == L"table") return tag == L"tr" || tag == L"tbody" || tag == L"thead" || tag == L"colgroup";
    if (parent == L"tbody" || parent == L"thead") return tag == L"tr" || tag == L"tbody" || tag == L"thead";
    if (parent == L"tr") return tag == L"td" || tag == L"th";
    return true;
}

}  // namespace

std::wstring CHtmlNode::Attr(const std::wstring& name) const {
    auto it = attributes.find(name);
    return it == attributes.end() ? std::wstring() : it->second;
}

namespace {

std::wstring Trimmed(std::wstring v) {
    while (!v.empty() && std::iswspace(v.front())) v.erase(v.begin());
    while (!v.empty() && std::iswspace(v.back())) v.pop_back();
    return v;
}

// The value of a property in declarations "a:b; c:d", trimmed; empty when missing.
std::wstring Declared(const std::wstring& declarations, const std::wstring& property) {
    std::size_t pos = 0;
    while (pos < declarations.size()) {
        std::size_t end = declarations.find(L';', pos);
        if (end == std::wstring::npos) end = declarations.size();
        const std::wstring part = declarations.substr(pos, end - pos);
        // Only the first colon splits, so a value may contain colons itself. Names are compared
        // whole: asking for "border" does not find "border-top-width".
        const std::size_t colon = part.find(L':');
        if (colon != std::wstring::npos && Trimmed(part.substr(0, colon)) == property)
            return Trimmed(part.substr(colon + 1));
        pos = end + 1;
    }
    return std::wstring();
}

// The declarations of the rule ".name { ... }" in a style sheet; empty when there is none.
std::wstring ClassRule(const std::wstring& sheet, const std::wstring& name) {
    const std::wstring selector = L"." + name;
    for (std::size_t at = sheet.find(selector); at != std::wstring::npos; at = sheet.find(selector, at + 1)) {
        const std::size_t after = at + selector.size();
        // The name has to stand by itself: looking for ".screen" must pass over ".screen-only",
        // where "-" follows, and over ".a.screen", where a letter comes before. A rejected hit
        // only moves the search on by one character.
        const bool alone = (at == 0 || std::iswspace(sheet[at - 1]) || sheet[at - 1] == L'}') &&
                           after < sheet.size() && (std::iswspace(sheet[after]) || sheet[after] == L'{');
        const std::size_t open = sheet.find(L'{', after), close = sheet.find(L'}', after);
        if (alone && open != std::wstring::npos && close != std::wstring::npos && open < close)
            return sheet.substr(open + 1, close - open - 1);
    }
    return std::wstring();
}

}  // namespace

std::wstring CHtmlNode::Style(const std::wstring& property) const { return Declared(Attr(L"style"), property); }

std::wstring CHtmlNode::Look(const std::wstring& property) const {
    if (std::wstring value = Style(property); !value.empty()) return value;
    // Style blocks may stand anywhere in the document, so the search starts from the topmost
    // ancestor. This needs the parent pointers to be right, also for nodes spliced in later.
    const CHtmlNode* root = this;
    while (root->parent) root = root->parent;
    std::wstring sheet;
    // The line break keeps the end of one block apart from the start of the next, so that a
    // selector there is still preceded by white space.
    for (const CHtmlNode* style : root->FindAll(L"style")) sheet += style->text + L"\n";
    const std::wstring classes = Attr(L"class");
    for (std::size_t pos = 0; pos < classes.size();) {
        std::size_t end = classes.find(L' ', pos);
        if (end == std::wstring::npos) end = classes.size();
        // Two spaces in a row give an empty name, which is skipped. Classes are tried in the order
        // of the attribute, and the first one that declares the property decides.
        if (end > pos)
            if (std::wstring value = Declared(ClassRule(sheet, classes.substr(pos, end - pos)), property); !value.empty())
                return value;
        pos = end + 1;
    }
    if (property == L"background-color") return Attr(L"bgcolor");
    if (property == L"color") {
        // With several font elements no single colour speaks for the whole element, so the answer
        // is then empty.
        const auto fonts = Children(L"font");
        if (fonts.size() == 1) return fonts[0]->Attr(L"color");
    }
    return std::wstring();
}

int CHtmlNode::Span(const std::wstring& name) const {
    const std::wstring value = Attr(name);
    // A value that does not start with a number makes std::stoi throw, which ends the calling test
    // with an error.
    return value.empty() ? 1 : std::stoi(value);
}

std::wstring CHtmlNode::Text() const {
    // Script and style elements have a tag and keep their source in text, not in child nodes, so
    // their source never shows up in the text of an ancestor.
    if (tag.empty()) return text;
    std::wstring all;
    for (const auto& child : children) all += child->Text();
    return all;
}

std::vector<const CHtmlNode*> CHtmlNode::FindAll(const std::wstring& wanted) const {
    std::vector<const CHtmlNode*> found;
    for (const auto& child : children) {
        if (child->tag == wanted) found.push_back(child.get());
        // Each child is followed at once by its own descendants, which is what gives document
        // order. The node itself is not among the results.
        for (const CHtmlNode* below : child->FindAll(wanted)) found.push_back(below);
    }
    return found;
}

std::vector<const CHtmlNode*> CHtmlNode::Children(const std::wstring& wanted) const {
    std::vector<const CHtmlNode*> found;
    for (const auto& child : children) {
        if (child->tag == wanted) found.push_back(child.get());
        // Sections are looked through, so rows count as children of their table whether or not a
        // tbody or thead wraps them. Cells are not entered, which keeps the rows of inner tables
        // out.
        if (child->tag == L"tbody" || child->tag == L"thead")
            for (const CHtmlNode* inner : child->Children(wanted)) found.push_back(inner);
    }
    return found;
}

namespace {

// Reads markup that the page's script puts in place of the parent's last child, and puts it
// there; what was wrong with the markup, or nothing.
std::string PutInPlace(CHtmlNode& parent, const std::wstring& markup) {
    std::string error;
    // The markup must be parsed before the last child is removed: the callers pass a reference to
    // text which that child owns. A failed parse also leaves the parent unchanged. The markup has
    // a root of its own, so a bare "tr" at its top fails even if the parent is a table.
    auto made = ParseHtml(markup, error);
    if (!made) return error;
    parent.children.pop_back();
    for (auto& child : made->children) {
        // The temporary root dies on return, so each child has to point to its new parent before
        // it is used.
        child->parent = &parent;
        parent.children.push_back(std::move(child));
    }
    return std::string();
}

}  // namespace

std::unique_ptr<CHtmlNode> ParseHtml(const std::wstring& html, std::string& error) {
    auto root = std::make_unique<CHtmlNode>();
    root->tag = L"#root";
    std::vector<CHtmlNode*> open{root.get()};
    std::size_t i = 0;
    // Reads i at the moment of the failure. While a tag's attributes are read only p moves, so
    // their errors give the position of the tag's "<".
    auto fail = [&](const std::string& why) {
        error = why + " at " + std::to_string(i);
        return nullptr;
    };
    while (i < html.size()) {
        if (html[i] != L'<') {
            // A text node runs to the next "<" or to the end of the input. A lone ">" in it is
            // caught by DecodeText.
            const std::size_t end = html.find(L'<', i);
            const std::wstring raw = html.substr(i, end == std::wstring::npos ? std::wstring::npos : end - i);
            auto node = std::make_unique<CHtmlNode>();
            if (!DecodeText(raw, node->text)) return fail("bad text");
            node->parent = open.back();
            open.back()->children.push_back(std::move(node));
            i += raw.size();
            continue;
        }
        if (html.compare(i, 9, L"<!DOCTYPE") == 0) {
            i = html.find(L'>', i) + 1;
            continue;
        }
        if (html.compare(i, 2, L"</") == 0) {
            const std::size_t end = html.find(L'>', i);
            if (end == std::wstring::npos) return fail("unterminated end tag");
            const std::wstring name = html.substr(i + 2, end - i - 2);
            // Only the innermost open element may be closed, which is how crossed tags are found.
            // The size test keeps the root on the stack, so open.back() exists throughout.
            if (open.size() < 2 || open.back()->tag != name)
                return fail("end tag </" + std::string(name.begin(), name.end()) + "> does not close " +
                            std::string(open.back()->tag.begin(), open.back()->tag.end()));
            CHtmlNode* closed = open.back();
            open.pop_back();
            i = end + 1;
            // A block held back from the screen's first look is read as the page's script puts
            // it in place: its markup in place of its placeholder.
            if (closed->tag == L"div" && closed->Attr(L"class") == L"screen-held") {
                // White space around the script would be a text node and make a second child, so
                // the placeholder must hold the script and nothing else.
                if (closed->children.size() != 1 || closed->children[0]->tag != L"script")
                    return fail("a held block's placeholder holds other than its script");
                // The placeholder was just taken off the stack, so it is the last child of the
                // element now on top, as PutInPlace requires. After the call the node behind
                // closed no longer exists.
                if (const std::string why = PutInPlace(*open.back(), closed->children[0]->text); !why.empty())
                    return fail("held block: " + why);
            }
            continue;
        }
        std::size_t p = i + 1;
        std::wstring name;
        while (p < html.size() && (std::iswalnum(html[p]))) name += html[p++];
        if (name.empty()) return fail("bad tag");
        auto node = std::make_unique<CHtmlNode>();
        node->tag = name;
        for (;;) {
            while (p < html.size() && std::iswspace(html[p])) ++p;
            if (p >= html.size()) return fail("unterminated tag");
            if (html[p] == L'>') break;
            std::wstring attribute;
            while (p < html.size() && (std::iswalnum(html[p]) || html[p] == L'-')) attribute += html[p++];
            if (attribute.empty() || p + 1 >= html.size() || html[p] != L'=' || html[p + 1] != L'"')
                return fail("unquoted or bad attribute in <" + std::string(name.begin(), name.end()) + ">");
            const std::size_t close = html.find(L'"', p + 2);
            if (close == std::wstring::npos) return fail("unterminated attribute");
            std::wstring value;
            if (!DecodeText(html.substr(p + 2, close - p - 2), value)) return fail("bad attribute text");
            // A browser would keep one of the two values and ignore the other, so a repeat counts
            // as an error.
            if (node->attributes.count(attribute)) return fail("repeated attribute");
            node->attributes[attribute] = value;
            p = close + 1;
        }
        i = p + 1;
        // Tested before the node joins the tree, against the element that is innermost at this
        // point; the root's tag "#root" allows no rows or cells.
        if (!AllowedIn(name, open.back()->tag))
            return fail("<" + std::string(name.begin(), name.end()) + "> inside <" +
                        std::string(open.back()->tag.begin(), open.back()->tag.end()) + ">");
        CHtmlNode* raw = node.get();
        node->parent = open.back();
        open.back()->children.push_back(std::move(node));
        if (kRaw.count(name)) {
            const std::wstring closeTag = L"</" + name + L">";
            const std::size_t end = html.find(closeTag, i);
            if (end == std::wstring::npos) return fail("unclosed raw element");
            raw->text = html.substr(i, end - i);
            i = end + closeTag.size();
            // Print's copy is read as the page's script puts it in place before print: its
            // markup in place of the element.
            if (name == L"script" && raw->Attr(L"class") == L"print-copy") {
                // The script never went on the stack and is its parent's last child, so PutInPlace
                // can replace it directly. The pointer raw is dead afterwards.
                if (const std::string why = PutInPlace(*open.back(), raw->text); !why.empty())
                    return fail("print copy: " + why);
            }
        } else if (!kVoid.count(name)) {
            // Void elements stay off the stack and need no end tag; these stay open until their
            // own end tag takes them off.
            open.push_back(raw);
        }
    }
    // Only the root may be left. The message names the innermost element still open, which is the
    // one whose end tag was due first.
    if (open.size() != 1) {
        error = "unclosed <" + std::string(open.back()->tag.begin(), open.back()->tag.end()) + ">";
        return nullptr;
    }
    return root;
}

// Lays out the cells row by row. If the first of two cells in row one has a row span of 2, column
// 0 stays covered for one more row; a single cell in row two then starts at column 1, and both
// rows are 2 wide.
std::vector<int> RowWidths(const CHtmlNode& table) {
    std::vector<int> widths;
    std::vector<int> reaching;  // per column: rows still covered from above
    for (const CHtmlNode* row : table.Rows()) {
        int column = 0;
        auto skipCovered = [&]() {
            while (column < static_cast<int>(reaching.size()) && reaching[column] > 0) ++column;
        };
        // Changes for the row below go into a copy, because skipCovered still needs the cover that
        // holds for the present row.
        std::vector<int> next = reaching;
        for (int& r : next)
            if (r > 0) --r;
        for (const CHtmlNode* cell : row->Cells()) {
            skipCovered();
            const int colspan = cell->Span(L"colspan"), rowspan = cell->Span(L"rowspan");
            for (int c = column; c < column + colspan; ++c) {
                // Both vectors grow together, so that a column first reached in this row can be
                // looked up in either; new columns start uncovered.
                if (c >= static_cast<int>(next.size())) next.resize(c + 1, 0), reaching.resize(c + 1, 0);
                next[c] = rowspan - 1;
            }
            column += colspan;
        }
        // Columns to the right of the last cell may be covered from above and belong to the width
        // too.
        skipCovered();
        widths.push_back(column);
        reaching = next;
    }
    return widths;
}

// The search stops at each table it finds, so a table inside a cell is not reported, while one
// nested in blocks is.
std::vector<const CHtmlNode*> TopTables(const CHtmlNode& node) {
    std::vector<const CHtmlNode*> tables;
    for (const auto& child : node.children) {
        if (child->tag == L"table")
            tables.push_back(child.get());
        else
            for (const CHtmlNode* inner : TopTables(*child)) tables.push_back(inner);
    }
    return tables;
}
