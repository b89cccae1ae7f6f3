// The address cards: columns, the letter index, the keys and the order of insertion.
#include "frame/cards_ctrl.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>

#include "platform/ui/client_dc.h"
#include "shell_fixture.h"

namespace {

std::unique_ptr<CContactCard> Card(const wchar_t* title, int id, int lines = 0) {
    auto card = std::make_unique<CContactCard>();
    card->m_strTitle = title;
    card->m_nId = id;
    for (int i = 0; i < lines; ++i) card->AddLine(i, L"value");
    return card;
}

std::vector<std::wstring> Captions(const std::vector<CIndexRow>& rows) {
    std::vector<std::wstring> captions;
    for (const CIndexRow& row : rows) captions.push_back(row.caption.GetString());
    return captions;
}

}  // namespace

// Line height 16: a card of one line is 32 high; five cards of 32 plus gaps fit in 190 pixels.
TEST(CardLayout, CardsRunDownAColumnAndContinueInTheNext) {
    std::vector<std::unique_ptr<CContactCard>> cards;
    for (int i = 0; i < 7; ++i) cards.push_back(Card(L"x", i + 1, 1));
    EXPECT_TRUE(LayoutCardColumns(cards, 150, 16, 190, 400));
    const int expected[7][4] = {{5, 5, 0, 0},   {5, 42, 0, 1},  {5, 79, 0, 2},  {5, 116, 0, 3},
                                {5, 153, 0, 4}, {155, 5, 1, 0}, {155, 42, 1, 1}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(cards[i]->m_nLeft, expected[i][0]) << i;
        EXPECT_EQ(cards[i]->m_nTop, expected[i][1]) << i;
        EXPECT_EQ(cards[i]->m_nColumn, expected[i][2]) << i;
        EXPECT_EQ(cards[i]->m_nRow, expected[i][3]) << i;
        EXPECT_EQ(cards[i]->m_nRight, cards[i]->m_nLeft + 136) << i;
    }
    EXPECT_FALSE(LayoutCardColumns(cards, 150, 16, 190, 300));  // the second column passes the edge
}

TEST(CardLayout, ACardTallerThanThePaneStartsANewColumnEvenWhenFirst) {
    std::vector<std::unique_ptr<CContactCard>> cards;
    cards.push_back(Card(L"tall", 1, 11));  // 12 x 16 = 192 > 100
    LayoutCardColumns(cards, 150, 16, 100, 1000);
    EXPECT_EQ(cards[0]->m_nColumn, 1);
    EXPECT_EQ(cards[0]->m_nLeft, 155);
}

TEST(CardLines, EmptyValuesAreNotStoredAndTrailingBlanksGo) {
    CContactCard card;
    card.AddLine(0, L"Teacher  ");
    card.AddLine(1, L"   ");
    card.AddLine(10, L"Ms Lee");
    ASSERT_EQ(card.m_arrLines.size(), 2u);
    EXPECT_EQ(card.m_arrLines[0], CString(L"\x01Teacher"));
    EXPECT_EQ(card.m_arrLines[1], CString(L"\x0bMs Lee"));
}

struct IndexCase {
    const wchar_t* alphabet;
    int rows;
    std::vector<std::wstring> captions;
};
const IndexCase kIndex[] = {
    // A row of three or more names its first letter and the next row's; the last row ends with Z.
    {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 10, {L"A-D", L"D-G", L"G-J", L"J-M", L"M-P", L"PQ", L"RS", L"TU", L"VW", L"XZ"}},
    {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 15,
     {L"AB", L"CD", L"EF", L"GH", L"IJ", L"KL", L"MN", L"OP", L"QR", L"ST", L"UV", L"W", L"X", L"Y", L"Z"}},
    {L"ABC", 10, {L"A", L"B", L"C"}},  // fewer letters than rows: one each
};

TEST(CardIndex, TheAlphabetIsSpreadOverTheRowsThatFit) {
    for (const IndexCase& c : kIndex)
        EXPECT_EQ(Captions(GroupIndexRows(c.alphabet, c.rows)), c.captions) << c.rows;
}

TEST(CardKeys, LeftAndRightFindTheSameRowInTheNeighbouringColumn) {
    std::vector<std::unique_ptr<CContactCard>> cards;
    for (int i = 0; i < 7; ++i) cards.push_back(Card(L"x", i + 1, 1));
    LayoutCardColumns(cards, 150, 16, 190, 1000);  // rows 0-4 in column 0, rows 0-1 in column 1
    EXPECT_EQ(NextCardInRow(cards, 1, true), 6);   // row 1 of the next column
    EXPECT_EQ(NextCardInRow(cards, 6, false), 1);
    EXPECT_EQ(NextCardInRow(cards, 4, true), 6);   // no row 4 there: the last card
    EXPECT_EQ(NextCardInRow(cards, 0, false), 0);
}

class CardsCtrlTest : public ShellTest {};

TEST_F(CardsCtrlTest, InsertionKeepsTitleOrderAndANewCardGoesBeforeEqualTitles) {
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
    body.RemoveAllCards();
    body.InsertCard(Card(L"beta", 1));
    body.InsertCard(Card(L"Alpha", 2));
    body.InsertCard(Card(L"BETA", 3));
    body.InsertCard(Card(L"gamma", 4));
    std::vector<int> ids;
    for (const auto& card : body.m_arrCards) ids.push_back(card->m_nId);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1, 4}));

    // Classes with numbers sort as people read them.
    body.RemoveAllCards();
    int id = 1;
    for (const wchar_t* title : {L"13z", L"10a", L"5a", L"12e", L"9e"}) body.InsertCard(Card(title, id++));
    std::vector<std::wstring> titles;
    for (const auto& card : body.m_arrCards) titles.push_back(card->m_strTitle.str());
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"5a", L"9e", L"10a", L"12e", L"13z"}));
}

// Cards placed together stand as the same cards inserted one by one would: by title as people
// read them, a later card before an earlier one of the same title, and before the cards there.
TEST_F(CardsCtrlTest, CardsPlacedTogetherStandAsCardsInsertedOneByOne) {
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
    using Titles = std::vector<const wchar_t*>;
    struct Case {
        const char* what;
        Titles there, added;
    };
    const Case cases[] = {
        {"into no cards", {}, {L"beta", L"Alpha", L"BETA", L"gamma", L"alpha", L"Beta"}},
        {"numbers as read", {}, {L"13z", L"10a", L"5a", L"12e", L"9e", L"10A", L"5a"}},
        {"among cards there", {L"m", L"beta", L"Z"}, {L"Beta", L"a", L"m", L"zz", L"BETA"}},
        {"all of one title", {L"same", L"Same"}, {L"SAME", L"same", L"sAme"}},
        {"nothing added", {L"b", L"a"}, {}},
    };
    auto order = [&] {
        std::vector<int> ids;
        for (const auto& card : body.m_arrCards) ids.push_back(card->m_nId);
        return ids;
    };
    for (const Case& c : cases) {
        auto fill = [&](bool together) {
            body.RemoveAllCards();
            int id = 1;
            for (const wchar_t* title : c.there) body.InsertCard(Card(title, id++));
            std::vector<std::unique_ptr<CContactCard>> cards;
            for (const wchar_t* title : c.added) {
                if (together) cards.push_back(Card(title, id++));
                else body.InsertCard(Card(title, id++));
            }
            if (together) body.InsertCards(std::move(cards));
            return order();
        };
        const std::vector<int> oneByOne = fill(false);
        EXPECT_EQ(fill(true), oneByOne) << c.what;
    }
}

TEST_F(CardsCtrlTest, ArrowKeysFollowTheLayoutDirectionAndLeaveTheSelectionAlone) {
    CCardsCtrl& cards = Contacts().GetCards();
    CCardsCtrlBody& body = cards.m_wndBody;
    body.RemoveAllCards();
    for (int i = 0; i < 30; ++i) body.InsertCard(Card(L"card", i + 1, 2));
    body.LayoutCards();
    ASSERT_GT(body.m_arrCards.back()->m_nColumn, 0);
    body.m_arrSelection = {5};
    const int perColumn = [&] {
        int n = 0;
        while (body.m_arrCards[n]->m_nColumn == 0) ++n;
        return n;
    }();
    for (BOOL rtl : {FALSE, TRUE}) {
        body.m_bRightToLeft = rtl;
        body.SelectIndex(0);
        body.OnKeyDown(rtl ? VK_LEFT : VK_RIGHT, 1, 0);
        EXPECT_EQ(body.m_nCurrent, perColumn) << rtl;
        body.OnKeyDown(rtl ? VK_RIGHT : VK_LEFT, 1, 0);
        EXPECT_EQ(body.m_nCurrent, 0) << rtl;
        body.OnKeyDown(VK_DOWN, 3, 0);
        EXPECT_EQ(body.m_nCurrent, 3) << rtl;
        body.OnKeyDown(VK_UP, 9, 0);
        EXPECT_EQ(body.m_nCurrent, 0) << rtl;
    }
    EXPECT_EQ(body.m_arrSelection, std::vector<int>{5});
}

TEST_F(CardsCtrlTest, ClicksSelectAndShiftTogglesWhileTheCardBecomesCurrent) {
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
    body.RemoveAllCards();
    for (int i = 0; i < 3; ++i) body.InsertCard(Card(i == 0 ? L"a" : i == 1 ? L"b" : L"c", i + 1, 1));
    body.LayoutCards();
    const auto centre = [&](int i) {
        const CContactCard& c = *body.m_arrCards[i];
        return CPoint((c.m_nLeft + c.m_nRight) / 2, (c.m_nTop + c.m_nBottom) / 2);
    };
    vorn_test::Click(&body, centre(0));
    vorn_test::Click(&body, centre(2), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(body.m_arrSelection, (std::vector<int>{1, 3}));
    vorn_test::Click(&body, centre(0), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(body.m_arrSelection, std::vector<int>{3});
    EXPECT_EQ(body.m_nCurrent, 0);
    vorn_test::Click(&body, CPoint(body.m_arrCards[0]->m_nLeft + 40, 400));
    EXPECT_TRUE(body.m_arrSelection.empty());
}

// Dragging a divider far to the left leaves a usable column, never a width of 0 or less.
TEST_F(CardsCtrlTest, DraggingADividerChangesTheColumnWidthWithinItsLowerBound) {
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
    body.RemoveAllCards();
    for (int i = 0; i < 30; ++i) body.InsertCard(Card(L"card", i + 1, 2));
    body.LayoutCards();
    auto drag = [&](int from, int to) {
        vorn_test::MouseMove(&body, CPoint(from, 50));
        vorn_test::MousePress(&body, CPoint(from, 50));
        vorn_test::MouseMove(&body, CPoint(to, 50), Qt::LeftButton);
        vorn_test::MouseRelease(&body, CPoint(to, 50));
    };
    drag(150, 120);
    EXPECT_EQ(body.m_nColumnWidth, 120);
    drag(120, -400);
    EXPECT_EQ(body.m_nColumnWidth, CCardsCtrlBody::kMinColumnWidth);
    vorn_test::MouseMove(&body, CPoint(10, 50));  // the divider test works at the bound
}

// A click on a row of the letter index makes the first card from that row's first letter on
// current, in either case, and with it its entity the document's current one; the selection
// goes. The classes are named so that some letters start no title (the next title's card is
// taken) and the letters after the last title find no card.
TEST_F(CardsCtrlTest, ALetterOfTheIndexMakesTheFirstCardFromItCurrent) {
    Load("small-dated.xml");
    // Room for a row per letter in the index, whatever the message panel under the pages takes.
    frame->MoveWindow(0, 0, 1100, 1000);
    vorn_test::ProcessEvents();
    const wchar_t* const kNames[] = {L"anna", L"Bert", L"carla", L"Dora", L"dieter",
                                     L"Fritz", L"gina", L"Hugo", L"ida", L"Karl"};
    std::size_t next = 0;
    for (CEntity& entity : application.data.m_arrEntities)
        if (entity.m_nType == kEntityClass) {
            ASSERT_LT(next, std::size(kNames));
            entity.m_strName = kNames[next++];
        }
    ASSERT_EQ(next, std::size(kNames));
    CCardsCtrl& cards = Contacts().GetCards();
    CCardsCtrlBody& body = cards.m_wndBody;
    CCardsCtrlIndex& index = cards.m_wndIndex;
    Contacts().FillCards();
    vorn_test::ProcessEvents();
    ASSERT_EQ(body.m_arrCards.size(), std::size(kNames));
    const std::vector<CIndexRow> rows = index.Rows();
    ASSERT_GT(rows.size(), 10u) << "a row for each of the letters A to K at least";
    CSize cell;
    {
        CClientDC dc(&index);
        CFont* old = cards.m_font.GetSafeHandle() ? dc.SelectObject(&cards.m_font) : nullptr;
        cell = index.GetCellSize(&dc);
        if (old) dc.SelectObject(old);
    }
    // The title of the card each letter leads to; none after K.
    const std::map<wchar_t, const wchar_t*> kExpected = {
        {L'A', L"anna"},  {L'B', L"Bert"},  {L'C', L"carla"}, {L'D', L"dieter"}, {L'E', L"Fritz"},
        {L'F', L"Fritz"}, {L'G', L"gina"},  {L'H', L"Hugo"},  {L'I', L"ida"},    {L'J', L"Karl"},
        {L'K', L"Karl"}};
    int found = 0, none = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const wchar_t letter = index.m_strAlphabet[rows[row].first];
        const auto expected = kExpected.find(letter);
        const int before = 3;
        body.SelectIndex(before);
        body.m_arrSelection = {body.m_arrCards[0]->m_nId};
        vorn_test::Click(&index, CPoint(cell.cx / 2, static_cast<int>(row) * cell.cy + cell.cy / 2));
        vorn_test::ProcessEvents();
        EXPECT_EQ(index.m_cLetter, letter) << row;
        EXPECT_TRUE(body.m_arrSelection.empty()) << row;
        if (expected == kExpected.end()) {
            EXPECT_EQ(body.m_nCurrent, before) << CString(letter).ToUtf8() << ": no card, the current one stays";
            ++none;
            continue;
        }
        ASSERT_GE(body.m_nCurrent, 0) << row;
        const CContactCard& current = *body.m_arrCards[body.m_nCurrent];
        EXPECT_EQ(current.m_strTitle, CString(expected->second)) << CString(letter).ToUtf8();
        EXPECT_EQ(application.data.m_nCurrentEntity, current.m_nId) << CString(letter).ToUtf8();
        ++found;
    }
    EXPECT_EQ(found, static_cast<int>(kExpected.size()));
    EXPECT_GT(none, 0);
}
