// Records named in a sentence by the questions and messages of the commands.
#include "report_builders/name_list.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/language_pack.h"
#include "platform/core/string_source.h"

namespace {

// Checks how a list of names becomes one phrase, with the joining words taken from the English
// language pack. Up to six names are written out; from the seventh on the rest become a count, so
// nine names give six and "3 more".
TEST(NameList, NamesOneTwoAFewOrTheFirstOnesAndHowManyMore) {
    CLanguagePack pack;
    ASSERT_TRUE(pack.Load(CString(std::string(VORN_TEST_DIR) + "/../../locale/English.rc")).ok);
    IStringSource* previous = GetStringSource();
    SetStringSource(&pack);
    const struct {
        std::vector<CString> names;
        const wchar_t* text;
    } cases[] = {
        {{}, L""},
        {{L"5a"}, L"5a"},
        {{L"5a", L"5b"}, L"5a and 5b"},
        {{L"5a", L"5b", L"6a"}, L"5a, 5b and 6a"},
        {{L"1", L"2", L"3", L"4", L"5", L"6"}, L"1, 2, 3, 4, 5 and 6"},
        {{L"1", L"2", L"3", L"4", L"5", L"6", L"7"}, L"1, 2, 3, 4, 5, 6 and 1 more"},
        {{L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}, L"1, 2, 3, 4, 5, 6 and 3 more"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameList(c.names), CString(c.text)) << CString(c.text).ToUtf8();
    // The source set above points at the local pack, so the former one must be back before the
    // pack is destroyed.
    SetStringSource(previous);
}

}  // namespace
