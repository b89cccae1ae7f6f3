// Names with numbers in them sort as people read them.
#include "platform/core/names_as_read.h"

#include <gtest/gtest.h>

namespace {

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

struct OrderCase {
    const wchar_t* a;
    const wchar_t* b;
    int order;    // CompareNamesAsRead
    int noCase;   // CompareNamesAsReadNoCase
};
const OrderCase kOrder[] = {
    {L"5a", L"10a", -1, -1},
    {L"9e", L"10a", -1, -1},
    {L"12e", L"13z", -1, -1},
    {L"10a", L"10b", -1, -1},
    {L"Room 9", L"Room 12", -1, -1},
    {L"10a Arts", L"5a Science lab", 1, 1},
    {L"a2b3", L"a2b10", -1, -1},             // every run of digits counts
    {L"99999999999999999999", L"100000000000000000000", -1, -1},  // beyond any integer type
    {L"a1", L"a01", 1, 1},                   // equal values: the plain comparison decides
    {L"7", L"7", 0, 0},
    {L"", L"1", -1, -1},
    {L"a", L"a1", -1, -1},
    {L"a", L"B", 1, -1},                     // upper case first, unless case is ignored
    {L"10A", L"10a", -1, 0},
    {L"x-1", L"x1", -1, -1},                 // other characters by code unit
};

}  // namespace

TEST(NamesAsRead, NumbersCompareByValueAndTheRestByCharacter) {
    for (const OrderCase& c : kOrder) {
        const std::wstring a(c.a), b(c.b);
        EXPECT_EQ(Sign(CompareNamesAsRead(a, b)), c.order) << std::string(a.begin(), a.end()) << " / " << std::string(b.begin(), b.end());
        EXPECT_EQ(Sign(CompareNamesAsRead(b, a)), -c.order) << std::string(a.begin(), a.end());
        EXPECT_EQ(Sign(CompareNamesAsReadNoCase(a, b)), c.noCase) << std::string(a.begin(), a.end()) << " / " << std::string(b.begin(), b.end());
    }
}
