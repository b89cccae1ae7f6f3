/*
 * Hands out a class for each distinct set of declarations and gathers the rules as it goes, so the
 * style block is complete only after the last cell has asked for its attribute.
 */
#include "report_builders/cell_classes.h"

#include <string>

CString CCellClasses::Attribute(const CString& declarations) {
    const auto [kept, made] = m_attributes.try_emplace(declarations);
    if (made) {
        // The new entry is already counted, hence the minus one: the first class is c0.
        const std::wstring name = L"c" + std::to_wstring(m_attributes.size() - 1);
        kept->second = CString(L" class=\"" + name + L"\"");
        // A class outweighs the table's own cell borders, as a cell's style attribute does.
        m_rules += CString(L"." + name + L" { ") + declarations + L" }\n";
    }
    return kept->second;
}

CString CCellClasses::StyleBlock() const {
    if (m_rules.IsEmpty()) return CString();
    return L"<style>\n" + m_rules + L"</style>";
}

void CCellClasses::InsertStyleBlock(CString& out, int start) const {
    const CString block = StyleBlock();
    if (!block.IsEmpty()) out.str().insert(static_cast<std::size_t>(start), block.str());
}
