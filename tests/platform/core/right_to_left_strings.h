#pragma once
// A language pack read from right to left: another pack's texts with the reading direction set.
#include <string>

#include "platform/core/string_source.h"
#include "resource_ids.h"

class CRightToLeftStrings : public IStringSource {
public:
    explicit CRightToLeftStrings(const IStringSource& base) : m_base(base) {}
    bool FindString(UINT id, std::wstring& text) const override {
        if (id == IDS_RTL_LAYOUT) {
            text = L"Y";
            return true;
        }
        return m_base.FindString(id, text);
    }

private:
    const IStringSource& m_base;
};
