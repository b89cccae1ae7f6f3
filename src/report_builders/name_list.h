#pragma once
// Names a few records in a sentence: "5a", "5a and 5b", "5a, 5b and 6a"; past a handful, the
// first ones and how many more ("5a, 5b, 6a, 6b, 7a, 7b and 4 more").
#include <vector>

#include "platform/core/cstring.h"

inline constexpr std::size_t kNamesListed = 6;

CString NameList(const std::vector<CString>& names);
