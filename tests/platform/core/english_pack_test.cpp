// The shipped English pack: it must read without error, and every id of the shared ids
// header must lead to a resource of the kind its prefix names.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/language_pack.h"
#include "resource_ids.h"

namespace {

// Three levels up from VORN_TEST_DIR lies the folder that holds locale, so the tests read the pack
// file itself and not a copy kept for testing. The build must define the macro as a string
// literal.
const CString kEnglishPack(std::string(VORN_TEST_DIR) + "/../../../locale/English.rc");

// With a start position of 0, rfind can match at index 0 only, so a prefix further inside the name
// does not count and the rest of the name is not searched.
bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.rfind(prefix, 0) == 0; }

// Width and height of a PNG file, from its header.
bool PngSize(const CString& path, int& width, int& height) {
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    // In a PNG the 8-byte signature is followed by the header chunk's length and type, 4 bytes
    // each. The width therefore starts at byte 16 and the height at byte 20, and 24 bytes are
    // enough.
    unsigned char h[24] = {};
    // A file shorter than 24 bytes fails here too. The caller's width and height are then left as
    // they were.
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return false;
    // PNG stores numbers with the highest byte first, so the bytes 0, 0, 0, 192 give 192 whatever
    // the byte order of the machine.
    width = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
    height = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
    return true;
}

// The printf markers of a text, in order ("%s, %d" gives "sd").
std::string Markers(const CString& text) {
    std::string m;
    const std::wstring& s = text.str();
    // Stopping one short of the end keeps s[i + 1] in range; a lone percent sign at the very end
    // is ignored.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != L'%') continue;
        // A doubled sign prints one percent sign and takes no argument. Both characters are
        // skipped, so "100%% of %s" gives "s".
        if (s[i + 1] == L'%') {
            ++i;
            continue;
        }
        // Just the character right after the sign is taken. A width or flag would stand in for the
        // type: "%02d" gives "0", which matches no entry of the table in
        // FormatTextsTakeTheirArguments.
        m += static_cast<char>(s[i + 1]);
        ++i;
    }
    return m;
}

class EnglishPack : public ::testing::Test {
protected:
    void SetUp() override {
        // The pack is loaded anew for each test. A fatal failure in SetUp keeps the test body from
        // running, so the tests can rely on a loaded pack, and the message carries the loader's
        // own description.
        const CPackResult r = pack.Load(kEnglishPack);
        ASSERT_TRUE(r.ok) << WideToUtf8(r.Describe().str());
    }
    CLanguagePack pack;
};

}  // namespace

TEST_F(EnglishPack, EveryIdOfTheHeaderResolves) {
    int checked = 0;
    // The order of the branches matters: ID_INDICATOR_ must come before ID_, because an indicator
    // needs only some text, while a command also needs the line break.
    for (const auto& [name, value] : pack.GetResources().symbols) {
        const std::string n = WideToUtf8(name);
        const UINT id = static_cast<UINT>(value);
        ++checked;
        if (StartsWith(name, L"IDS_") || StartsWith(name, L"AFX_IDS_")) {
            std::wstring text;
            EXPECT_TRUE(pack.FindString(id, text)) << n;
            EXPECT_FALSE(text.empty()) << n;
        } else if (StartsWith(name, L"ID_INDICATOR_")) {
            EXPECT_FALSE(pack.GetString(id).IsEmpty()) << n;
        } else if (StartsWith(name, L"ID_")) {
            // A command's text is its prompt, then its tooltip after a line break.
            const CString prompt = pack.GetString(id);
            // Find gives -1 without a line break and 0 when the prompt is empty, and both fail
            // here. The next check wants text after the break: in "Save the plan\nSave" it is at
            // 13, below 18 - 1.
            EXPECT_GT(prompt.Find(L'\n'), 0) << n;
            EXPECT_LT(prompt.Find(L'\n'), prompt.GetLength() - 1) << n;
        } else if (StartsWith(name, L"IDR_")) {
            // One IDR_ id can name a menu, a toolbar and an accelerator table; having one of them
            // is enough.
            EXPECT_TRUE(pack.FindMenu(id) || pack.FindToolBar(id) || pack.FindAccelerators(id)) << n;
        } else if (StartsWith(name, L"IDD_")) {
            EXPECT_NE(pack.FindDialog(id), nullptr) << n;
        } else if (StartsWith(name, L"IDB_")) {
            EXPECT_NE(pack.FindBitmap(id), nullptr) << n;
        } else if (StartsWith(name, L"IDI_")) {
            EXPECT_NE(pack.FindIcon(id), nullptr) << n;
        } else if (StartsWith(name, L"IDCUR_")) {
            EXPECT_NE(pack.FindCursor(id), nullptr) << n;
        } else {
            ADD_FAILURE() << n << " has no known prefix";
        }
    }
    // Without this the test would pass on an empty symbol table, having checked nothing.
    EXPECT_GT(checked, 100);
}

TEST_F(EnglishPack, EveryCommandOfMenusToolbarsAndAcceleratorsHasAPrompt) {
    const auto hasPrompt = [&](UINT id) { return pack.GetString(id).Find(L'\n') > 0; };
    // A lambda cannot name itself, so it gets itself as the first argument to descend into
    // submenus. The return type is written out because the recursive call needs it before it could
    // be deduced.
    const auto walk = [&](const auto& self, const std::vector<CResMenuItem>& items) -> void {
        for (const CResMenuItem& item : items) {
            if (item.IsPopup()) {
                self(self, item.items);
            } else if (!item.IsSeparator()) {
                EXPECT_TRUE(hasPrompt(item.id)) << WideToUtf8(item.text.str());
            }
        }
    };
    for (const auto& [id, menu] : pack.GetResources().menus) walk(walk, menu.items);
    for (const auto& [id, bar] : pack.GetResources().toolBars)
        for (UINT cmd : bar.items) {
            // A zero entry is no command and needs no prompt; the strip test below does not count
            // it as a button either.
            if (cmd) {
                EXPECT_TRUE(hasPrompt(cmd)) << cmd;
            }
        }
    for (const auto& [id, table] : pack.GetResources().accelerators)
        for (const CResAccelerator& a : table.entries) EXPECT_TRUE(hasPrompt(a.cmd)) << a.cmd;
}

TEST_F(EnglishPack, ImageStripsHoldOnePicturePerImage) {
    struct Case { UINT bitmap; int count; int size; };
    std::vector<Case> cases = {{IDB_PAGE_TABS, 6, 32}, {IDB_PANEL_IMAGES, 23, 16}};
    // A toolbar's bitmap holds one picture per button.
    for (const auto& [id, bar] : pack.GetResources().toolBars) {
        int buttons = 0;
        for (UINT cmd : bar.items) buttons += cmd != 0;
        // Buttons must be square because the case added below carries a single size, used for both
        // the width and the height of the strip.
        EXPECT_EQ(bar.buttonWidth, bar.buttonHeight) << id;
        cases.push_back({id, buttons, bar.buttonWidth});
    }
    for (const Case& c : cases) {
        const CResImage* image = pack.FindBitmap(c.bitmap);
        ASSERT_NE(image, nullptr) << c.bitmap;
        int width = 0, height = 0;
        ASSERT_TRUE(PngSize(image->path, width, height)) << WideToUtf8(image->path.str());
        // The pictures stand side by side in one row: the page tabs need 6 * 32 = 192 pixels
        // across and 32 down.
        EXPECT_EQ(width, c.count * c.size) << c.bitmap;
        EXPECT_EQ(height, c.size) << c.bitmap;
    }
}

TEST_F(EnglishPack, FormatTextsTakeTheirArguments) {
    struct Case { UINT id; const char* markers; };
    // The letters must match in number and order, since printf-style formatting takes each
    // argument by the marker at its place. A translation that swaps "%s" and "%d" would read a
    // number as a text pointer.
    const Case cases[] = {
        {IDS_FRAME_TITLE_PATH, "s"}, {IDS_STATUS_READY, ""},
        {IDS_PROBLEM_OVERLOAD, "s"}, {IDS_PROBLEM_UNUSED_HOUR, "ss"},
        {IDS_PROBLEM_MEMBER_UNAVAILABLE, "sss"}, {IDS_PROBLEM_REPLACEMENT_UNAVAILABLE, "sss"},
        {IDS_PROBLEM_ENTRY_TOO_SHORT, "ss"}, {IDS_PROBLEM_NO_STAFF, "ss"},
        {IDS_PROBLEM_PLANNED_TOO_LONG, "ss"}, {IDS_PROBLEM_PLANNED_TOO_SHORT, "ss"},
        {IDS_PROBLEM_NO_STAFF_OR_SUPERVISOR, "s"}, {IDS_PROBLEM_REST_DOES_NOT_FIT, "ss"},
        {IDS_PROBLEM_NO_AVAILABLE_TIME, "s"}, {IDS_PROBLEM_PLANNED_EXCEEDS_AVAILABLE, "ss"},
        {IDS_PROBLEM_WINDOW_TOO_SHORT, "sss"}, {IDS_PROBLEM_FREE_TIME_TOO_SHORT, "sss"},
        {IDS_PROBLEM_OVERLAP_LIMIT, "s"}, {IDS_PASTE_ENTITY_CAPTION, "s"}, {IDS_PASTE_ACTIVITY_SIMILAR, "ss"},
        {IDS_PASTE_ACTIVITY_SIMILAR_SHARED, "sssd"}, {IDS_PASTED_MEMBER_MISSING, "ss"},
        {IDS_CONFIRM_REMOVE_FROM_ACTIVITIES, "sds"}, {IDS_TOLL_EMPTIED_ACTIVITIES, "dd"},
        {IDS_TOLL_EMPTIED_ACTIVITIES_NO_LESSONS, "d"},
        {IDS_CONFIRM_NEW_START_DATE, "ddd"},
        {IDS_HOME_ROOM_NAME, "s"}, {IDS_HOME_ROOM_ALREADY_SET, "ss"}, {IDS_HOME_ROOM_EXISTS, "s"},
        {IDS_HOME_ROOM_NOT_LINKED, "s"}, {IDS_HOME_ROOMS_SUMMARY, "dd"},
        {IDS_ACTIVITY_WITH_MEMBERS, "ss"}, {IDS_ACTIVITY_MEMBERS_LINE, "s"}, {IDS_ACTIVITY_TITLE_GROUP, "ss"},
        {IDS_ACTIVITY_TITLE, "s"}, {IDS_ACTIVITY_TITLE_ROOM, "s"}, {IDS_LESSON_SPAN, "ss"},
        {IDS_LESSON_SINGLE, "s"}, {IDS_WHEN_HOURS_SPAN, "sss"}, {IDS_WHEN_LESSONS_SPAN, "sss"},
        {IDS_WHEN_HOUR, "ss"}, {IDS_WHEN_LESSON, "ss"}, {IDS_WHEN_PLAIN_SPAN, "sss"}, {IDS_WHEN_PLAIN, "ss"},
        {IDS_ROOMS_LOCATION, "s"}, {IDS_ENTRY_TITLE, "ss"}, {IDS_REPORT_OVERPLANNED, "s"},
    };
    for (const Case& c : cases) EXPECT_EQ(Markers(pack.GetString(c.id)), c.markers) << c.id;
}
