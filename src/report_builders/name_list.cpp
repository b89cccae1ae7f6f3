/*
 * Joins names into one phrase through two resource formats, one ending with the last name and one
 * with a count.
 */
#include "report_builders/name_list.h"

#include "platform/core/load_res_string.h"
#include "resource_ids.h"

CString NameList(const std::vector<CString>& names) {
    if (names.empty()) return CString();
    if (names.size() == 1) return names.front();
    // Three names give 2 here and leave the last to the format; ten give 6 and "4 more".
    const std::size_t shown = names.size() > kNamesListed ? kNamesListed : names.size() - 1;
    CString head = names.front();
    for (std::size_t i = 1; i < shown; ++i) head += L", " + names[i];
    CString text;
    if (names.size() > kNamesListed)
        text.Format(LoadResString(IDS_NAMES_MORE), head.GetString(), static_cast<int>(names.size() - shown));
    else
        text.Format(LoadResString(IDS_NAMES_TWO), head.GetString(), names.back().GetString());
    return text;
}
