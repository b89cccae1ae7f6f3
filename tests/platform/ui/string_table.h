/*
 * Installs itself as the current string source on construction, answers lookups from its own map
 * and puts the earlier source back on destruction, so nested objects must end in reverse order.
 */
#pragma once
// Texts by id that stand in for the language pack while the object lives.
#include <map>
#include <string>
#include <utility>

#include "platform/core/string_source.h"

class CStringTableSource : public IStringSource {
public:
    explicit CStringTableSource(std::map<UINT, std::wstring> texts)
        : m_texts(std::move(texts)), m_previous(GetStringSource()) {
        SetStringSource(this);
    }
    ~CStringTableSource() override { SetStringSource(m_previous); }
    CStringTableSource(const CStringTableSource&) = delete;
    CStringTableSource& operator=(const CStringTableSource&) = delete;
    // An unknown id gives false and leaves text as the caller had it.
    bool FindString(UINT id, std::wstring& text) const override {
        const auto it = m_texts.find(id);
        if (it != m_texts.end()) text = it->second;
        return it != m_texts.end();
    }

private:
    std::map<UINT, std::wstring> m_texts;
    IStringSource* m_previous;
};
