#pragma once
// The style classes of a long report's cells. A report of many cells gives each distinct set of
// cell declarations one class, written once in a style block before the report, in place of the
// same attributes and styles on every cell: the browser then has far less markup to read and
// fewer distinct styles to work out, and the cells look as they did.
#include <unordered_map>

#include "platform/core/cstring.h"

class CCellClasses {
public:
    // The class attribute (` class="c3"`) of a cell styled by the declarations, for example
    // "background-color:White; color:#000000;". Equal declarations share one class.
    CString Attribute(const CString& declarations);
    // The style block that defines the classes handed out; empty when none was.
    CString StyleBlock() const;
    // Puts the style block at position start of out, before the cells that use it.
    void InsertStyleBlock(CString& out, int start) const;

private:
    std::unordered_map<CString, CString> m_attributes;  // declarations -> class attribute
    CString m_rules;
};
