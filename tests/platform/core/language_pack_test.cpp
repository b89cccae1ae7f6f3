/*
 * Loads resource scripts into CLanguagePack and compares what its lookups return with literal
 * expectations. Most tests read a fixture below kPacks through LoadOk, while those that need exact
 * bytes or a certain folder layout write their own scripts into a PackFolder. After a load, the
 * strings, menus, dialogs, toolbars, images and accelerators are fetched by numeric id and checked
 * field by field. The error tests look at the CPackResult of a failed Load and at what the pack
 * still holds afterwards. One test installs a pack as the process-wide current one and lets it be
 * destroyed before the test ends, so that no later test sees it.
 */
#include "platform/core/language_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/load_res_string.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_styles.h"

namespace {

// The trailing slash belongs to the value, because PackPath and the expected image paths append
// their names directly to it.
const std::string kPacks = std::string(VORN_TEST_DIR) + "/packs/";

CString PackPath(const std::string& name) { return CString(kPacks + name); }

// Loads a fixture pack and fails the test with the reader's message when it does not load.
void LoadOk(CLanguagePack& pack, const std::string& name) {
    // The pack comes in by reference because gtest's ASSERT macros need a function that returns
    // void. A failed ASSERT leaves only this helper, so the calling test goes on and reports its
    // own lookups too.
    const CPackResult r = pack.Load(PackPath(name));
    ASSERT_TRUE(r.ok) << WideToUtf8(r.Describe().str());
}

// Turns wide text into UTF-8, so that it can be streamed into gtest messages and searched with
// std::string functions.
std::string Narrow(const CString& s) { return WideToUtf8(s.str()); }

// A scratch folder that is removed with the object.
struct PackFolder {
    std::filesystem::path path;
    // The folder name is built from the running test, so an object may only be created inside a
    // test body, where current_test_info() is not null. Use one object per test: a second one in
    // the same test would get the same path and wipe the first one's files.
    PackFolder() {
        path = std::filesystem::temp_directory_path() /
               ("vorn_pack_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name. A path that does not
        // exist is no error for remove_all.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~PackFolder() { std::filesystem::remove_all(path); }
    // The name may contain a subfolder, as in "Locale/English.rc"; its parent is created first
    // because ofstream does not create folders.
    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((path / name).parent_path());
        // Binary mode keeps "\r\n" and the zero bytes of UTF-16 text exactly as given. The stream
        // is a temporary, so the file is flushed and closed at the end of this statement and a
        // Load that follows sees all of it.
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    CString Folder() const { return CString(path.string()); }
};

}  // namespace

TEST(LanguagePackStrings, EscapesQuotesAndTables) {
    CLanguagePack pack;
    LoadOk(pack, "strings.rc");
    struct Case { UINT id; const wchar_t* text; };
    // Id 6 is defined with empty text and must still be found, which sets it apart from a missing
    // id. Id 7 shows that an unknown escape keeps its backslash instead of losing it or failing
    // the load.
    const Case cases[] = {
        {1, L"Plain"},
        {2, L"Say \"hi\""},
        {3, L"Line\nbreak\tand tab \\ backslash \" quote"},
        {4, L"Hex A\u00e9 end"},
        {5, L"Wide \u00c4\u00d6\u00dc \u20ac"},
        {6, L""},
        {7, L"Unknown \\q escape"},
        {60000, L"Last"},
    };
    for (const Case& c : cases) {
        std::wstring text;
        EXPECT_TRUE(pack.FindString(c.id, text)) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
    }
}

// FindString tells a missing id by its result. GetString has no such result, so its caller gets an
// empty string and no error.
TEST(LanguagePackStrings, MissingIdGivesEmptyText) {
    CLanguagePack pack;
    LoadOk(pack, "strings.rc");
    std::wstring text = L"left over";
    EXPECT_FALSE(pack.FindString(12345, text));
    EXPECT_TRUE(pack.GetString(12345).IsEmpty());
}

TEST(LanguagePackStrings, Utf16AndUtf8WithByteOrderMark) {
    PackFolder dir;
    // The literal is split before the "e" because a hex escape takes every hex digit that follows:
    // "\x9fe" would be read as one oversized character. The bytes are UTF-8 for U+00FC, U+00DF and
    // U+1F600.
    const std::string body = "STRINGTABLE\r\nBEGIN\r\n    1 \"Gr\xc3\xbc\xc3\x9f""e \xf0\x9f\x98\x80\"\r\nEND\r\n";
    dir.Write("utf8bom.rc", "\xEF\xBB\xBF" + body);
    // Going through UTF-16 units turns U+1F600, which lies above U+FFFF, into the surrogate pair
    // D83D DE00. The reader has to join that pair again to pass the comparison below.
    std::u16string wide = Utf8ToWide(body).empty() ? u"" : WideToUtf16(Utf8ToWide(body));
    std::string utf16 = "\xFF\xFE";
    for (char16_t u : wide) {
        // The low byte goes first, to match the FF FE mark at the start. U+00FC becomes FC 00, and
        // the surrogate D83D becomes 3D D8.
        utf16.push_back(static_cast<char>(u & 0xFF));
        utf16.push_back(static_cast<char>(u >> 8));
    }
    dir.Write("utf16.rc", utf16);
    for (const char* name : {"utf8bom.rc", "utf16.rc"}) {
        CLanguagePack pack;
        const CPackResult r = pack.Load(CString(dir.path.string() + "/" + name));
        ASSERT_TRUE(r.ok) << name << ": " << Narrow(r.Describe());
        // Both encodings must give the same text, with the byte order mark consumed and not taken
        // for a part of the script.
        EXPECT_EQ(pack.GetString(1).str(), L"Gr\u00fc\u00dfe \U0001F600") << name;
    }
}

TEST(LanguagePackMenus, PopupsItemsAndFlags) {
    CLanguagePack pack;
    LoadOk(pack, "menus.rc");
    const CResMenu* menu = pack.FindMenu(128);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->extended);
    // The size is asserted, not just expected, because items[0] and items[1] are indexed below and
    // vector indexing does not check its range.
    ASSERT_EQ(menu->items.size(), 2u);
    const CResMenuItem& file = menu->items[0];
    EXPECT_TRUE(file.IsPopup());
    EXPECT_EQ(file.text, L"&File");
    ASSERT_EQ(file.items.size(), 4u);
    // The shortcut label stays in the text after a tab and is not split off; the ampersand that
    // marks the access key is kept as well.
    EXPECT_EQ(file.items[0].text, L"&New\tCtrl+N");
    EXPECT_EQ(file.items[0].id, 57600u);
    EXPECT_EQ(file.items[0].flags, 0u);
    // Flags are compared as a whole, here and below, so a bit that the reader adds or drops fails
    // the test even when the others are right.
    EXPECT_EQ(file.items[1].flags, MF_CHECKED | MF_GRAYED);
    EXPECT_TRUE(file.items[2].IsSeparator());
    const CResMenuItem& recent = file.items[3];
    // In a plain menu a popup carries MF_POPUP in its own flags, joined with the options from its
    // statement.
    EXPECT_EQ(recent.flags, MF_POPUP | MF_DISABLED);
    ASSERT_EQ(recent.items.size(), 1u);
    EXPECT_EQ(recent.items[0].id, 40001u);
    EXPECT_EQ(recent.items[0].flags, MF_MENUBARBREAK | MF_MENUBREAK);
    EXPECT_EQ(menu->items[1].flags, MF_POPUP | MF_HELP);
    EXPECT_EQ(menu->items[1].items[0].flags, MF_DISABLED);
    // An unknown id gives a null pointer, not an empty menu, so callers have to test the result
    // before using it.
    EXPECT_EQ(pack.FindMenu(999), nullptr);
}

TEST(LanguagePackMenus, ExtendedMenuTypesStatesAndHelpIds) {
    CLanguagePack pack;
    LoadOk(pack, "menus.rc");
    const CResMenu* menu = pack.FindMenu(129);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->extended);
    ASSERT_EQ(menu->items.size(), 1u);
    const CResMenuItem& view = menu->items[0];
    EXPECT_TRUE(view.IsPopup());
    EXPECT_EQ(view.helpId, 77u);
    ASSERT_EQ(view.items.size(), 5u);
    // 32770 is above 32767, the largest signed 16-bit value, so an id that went through a signed
    // short would come back negative.
    EXPECT_EQ(view.items[0].id, 32770u);
    EXPECT_TRUE(view.items[0].IsChecked());
    EXPECT_TRUE(view.items[1].IsSeparator());  // "" with an empty id and MFT_SEPARATOR
    EXPECT_TRUE(view.items[2].IsSeparator());
    // Type bits (MFT_) and state bits (MFS_) of an extended item end up together in the one flags
    // field, which is what IsGrayed and IsChecked have to work from.
    EXPECT_EQ(view.items[3].flags, MFT_RADIOCHECK | MFT_MENUBARBREAK | MFS_GRAYED | MFS_DEFAULT);
    EXPECT_TRUE(view.items[3].IsGrayed());
    EXPECT_EQ(view.items[4].text, L"Bare");
    // An item written without an id gets 0. It is still no separator, since its text is kept.
    EXPECT_EQ(view.items[4].id, 0u);
}

TEST(LanguagePackDialogs, TemplateHeader) {
    CLanguagePack pack;
    LoadOk(pack, "dialog.rc");
    const CDialogTemplate* d = pack.FindDialog(200);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->extended);
    EXPECT_EQ(d->x, 10);
    EXPECT_EQ(d->y, 20);
    EXPECT_EQ(d->cx, 200);
    EXPECT_EQ(d->cy, 120);
    EXPECT_EQ(d->helpId, 5u);
    EXPECT_EQ(d->style, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(d->exStyle, WS_EX_CONTROLPARENT);
    EXPECT_EQ(d->caption, L"Sample \"dialog\"");
    EXPECT_TRUE(d->hasFont);
    EXPECT_EQ(d->fontPointSize, 8);
    EXPECT_EQ(d->fontFace, L"MS Shell Dlg");
    EXPECT_EQ(d->fontWeight, 400);
    EXPECT_TRUE(d->fontItalic);
    EXPECT_EQ(d->fontCharset, 1);
    EXPECT_EQ(d->menuId, 128u);
    EXPECT_EQ(d->className, L"MyDialogClass");
    // The count matches rows 0 to 17 of the table in ControlKindsAndStyleExpressions; a control
    // added to the fixture has to be added in both places.
    EXPECT_EQ(d->controls.size(), 18u);

    // Without STYLE a dialog is a bordered popup with a system menu; CAPTION adds the caption.
    const CDialogTemplate* plain = pack.FindDialog(201);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->extended);
    EXPECT_EQ(plain->style, WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION);
    EXPECT_FALSE(plain->hasFont);
}

TEST(LanguagePackDialogs, ControlKindsAndStyleExpressions) {
    CLanguagePack pack;
    LoadOk(pack, "dialog.rc");
    const CDialogTemplate* d = pack.FindDialog(200);
    ASSERT_NE(d, nullptr);
    // The two bits that nearly every control below is expected to have. Rows 2 and 17 name
    // WS_CHILD alone, because there the visible bit must be absent.
    const DWORD child = WS_CHILD | WS_VISIBLE;
    struct Case { size_t index; const wchar_t* cls; const wchar_t* text; int id; int x, y, cx, cy; DWORD style; DWORD exStyle; };
    // Rows are in the order of the controls in the template. An id of -1 must stay -1 and not turn
    // into 65535, and rows 0 and 1 differ in WS_GROUP, so that bit cannot be something each text
    // control simply gets. Rows 13 and 14 are both icons, but the first has zero size.
    const Case cases[] = {
        {0, L"STATIC", L"&Name:", -1, 7, 7, 40, 8, child | SS_LEFT | WS_GROUP, 0},
        {1, L"STATIC", L"Right", -1, 7, 20, 40, 8, child | SS_RIGHT | SS_NOPREFIX, 0},
        {2, L"STATIC", L"Centre", -1, 7, 30, 40, 8, WS_CHILD | SS_CENTER | WS_GROUP, 0},
        {3, L"EDIT", L"", 1001, 50, 5, 100, 12, child | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NUMBER, WS_EX_CLIENTEDGE},
        {4, L"BUTTON", L"OK", 1002, 140, 100, 50, 14, child | BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
        {5, L"BUTTON", L"Cancel", IDCANCEL, 85, 100, 50, 14, child | BS_PUSHBUTTON, 0},
        {6, L"BUTTON", L"Check", 1003, 7, 50, 60, 10, child | BS_CHECKBOX | WS_TABSTOP, 0},
        {7, L"BUTTON", L"Auto check", 1004, 7, 62, 60, 10, child | BS_AUTOCHECKBOX | WS_TABSTOP, 0},
        {8, L"BUTTON", L"Radio", 1005, 70, 50, 60, 10, child | BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
        {9, L"BUTTON", L"Auto radio", 1006, 70, 62, 60, 10, child | BS_AUTORADIOBUTTON, 0},
        {10, L"BUTTON", L"Group", -1, 5, 45, 190, 30, child | BS_GROUPBOX, 0},
        {11, L"COMBOBOX", L"", 1007, 7, 80, 100, 60, child | CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, 0},
        {12, L"LISTBOX", L"", 1008, 110, 80, 80, 15, child | WS_BORDER | LBS_SORT | LBS_NOINTEGRALHEIGHT, 0},
        {13, L"STATIC", L"", 1009, 170, 5, 0, 0, child | SS_ICON, 0},
        {14, L"STATIC", L"", 1010, 170, 25, 20, 20, child | SS_ICON, 0},
        {15, L"SysListView32", L"List", 1011, 7, 95, 60, 20, child | LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 0},
        {16, L"BUTTON", L"", 1012, 70, 95, 10, 10, child | BS_OWNERDRAW | WS_TABSTOP, WS_EX_TRANSPARENT},
        {17, L"STATIC", L"", 1013, 90, 95, 10, 10, WS_CHILD | SS_BITMAP, 0},
    };
    for (const Case& c : cases) {
        // Guards the indexing on the next line: with too few controls the test stops here instead
        // of reading past the vector.
        ASSERT_LT(c.index, d->controls.size());
        const CDialogControl& k = d->controls[c.index];
        EXPECT_EQ(k.className, c.cls) << c.index;
        EXPECT_EQ(k.text, c.text) << c.index;
        EXPECT_EQ(k.id, c.id) << c.index;
        EXPECT_EQ(k.x, c.x) << c.index;
        EXPECT_EQ(k.y, c.y) << c.index;
        EXPECT_EQ(k.cx, c.cx) << c.index;
        EXPECT_EQ(k.cy, c.cy) << c.index;
        // The index is streamed before std::hex so that it stays decimal; only the two style
        // values are shown in hex.
        EXPECT_EQ(k.style, c.style) << c.index << std::hex << " got 0x" << k.style << " want 0x" << c.style;
        EXPECT_EQ(k.exStyle, c.exStyle) << c.index;
    }
    EXPECT_EQ(d->controls[3].helpId, 42u);
    // Pictures name their image by id.
    EXPECT_TRUE(d->controls[13].textIsId);
    // A picture named by number has its id in textId and leaves text empty, as row 13 expects.
    // Control 14 is an icon as well but names no image, so the control's kind alone does not set
    // textIsId.
    EXPECT_EQ(d->controls[13].textId, 301u);
    EXPECT_TRUE(d->controls[17].textIsId);
    EXPECT_FALSE(d->controls[14].textIsId);
    // Comparing addresses shows that FindControl returns a pointer into the controls vector and
    // not to a copy. Such a pointer is good only as long as that vector is left alone.
    EXPECT_EQ(d->FindControl(1008), &d->controls[12]);
    EXPECT_EQ(d->FindControl(4242), nullptr);
}

TEST(LanguagePackToolBars, ButtonsSeparatorsAndImages) {
    CLanguagePack pack;
    LoadOk(pack, "toolbar_accel.rc");
    const CResToolBar* bar = pack.FindToolBar(128);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->buttonWidth, 16);
    EXPECT_EQ(bar->buttonHeight, 15);
    // A separator is stored as id 0 in its place among the buttons, so the position in the list is
    // also the position on the bar.
    EXPECT_EQ(bar->items, (std::vector<UINT>{57600, 57601, 0, 57603}));
    // Toolbar, bitmap, icon and cursor all use id 128 here. Each kind therefore needs its own id
    // space, or one would hide or replace another.
    for (const CResImage* image : {pack.FindBitmap(128), pack.FindIcon(128), pack.FindCursor(128)}) {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->path, CString(kPacks + "images/strip.png"));
    }
    // All three images have the same path, so the kind is what tells a bitmap from a cursor.
    EXPECT_EQ(pack.FindBitmap(128)->kind, CResImage::Bitmap);
    EXPECT_EQ(pack.FindCursor(128)->kind, CResImage::Cursor);
    EXPECT_EQ(pack.FindBitmap(129), nullptr);
}

TEST(LanguagePackAccelerators, KeysAndModifiers) {
    CLanguagePack pack;
    LoadOk(pack, "toolbar_accel.rc");
    const CResAccelTable* table = pack.FindAccelerators(128);
    ASSERT_NE(table, nullptr);
    struct Case { BYTE fVirt; WORD key; WORD cmd; };
    // Entries keep the order of the script. "^S" becomes 19 because 'S' is 83 and a control
    // character is the letter's code less 64. The plain 's' keeps its lower case, since only
    // virtual keys are raised to upper case.
    const Case cases[] = {
        {FVIRTKEY | FCONTROL | FNOINVERT, 'N', 57600},
        {FVIRTKEY | FCONTROL | FSHIFT, 'O', 57601},  // a virtual key is upper case
        {FVIRTKEY | FALT, VK_F2, 57603},
        {0, 19, 57603},                              // "^S" is the control character
        {0, 's', 57603},
        {FNOINVERT, 65, 57600},
    };
    // Asserting equal counts covers both directions: no entry is missing, none is extra, and the
    // loop below can index either list.
    ASSERT_EQ(table->entries.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(table->entries[i].fVirt, cases[i].fVirt) << i;
        EXPECT_EQ(table->entries[i].key, cases[i].key) << i;
        EXPECT_EQ(table->entries[i].cmd, cases[i].cmd) << i;
    }
}

TEST(LanguagePackPreprocessor, IncludesDefinesAndConditions) {
    CLanguagePack pack;
    LoadOk(pack, "include_define.rc");
    EXPECT_EQ(pack.GetString(100), L"Hello");
    EXPECT_EQ(pack.GetString(101), L"Next");
    EXPECT_EQ(pack.GetString(300), L"From the sub folder");
    EXPECT_EQ(pack.GetString(601), L"Local");
    // GetString gives empty text for an id the pack does not have, so these two lines expect that
    // neither 999 nor 998 supplied any.
    EXPECT_TRUE(pack.GetString(999).IsEmpty());
    EXPECT_TRUE(pack.GetString(998).IsEmpty());
    long long v = 0;
    EXPECT_TRUE(pack.FindSymbol(L"IDC_OK_BUTTON", v));
    EXPECT_EQ(v, 1002);
    EXPECT_TRUE(pack.FindSymbol(L"ID_CMD_NEW", v));
    // 0xE100 is 57600 in decimal, so a hex value in a #define has to be read as a number and not
    // cut off at the "x".
    EXPECT_EQ(v, 0xE100);
    EXPECT_TRUE(pack.FindSymbol(L"SHIFTED", v));
    EXPECT_EQ(v, 19);
    EXPECT_FALSE(pack.FindSymbol(L"NOT_A_NUMBER_BUT_FINE", v));  // defined without a value
    EXPECT_FALSE(pack.FindSymbol(L"WS_CHILD", v));               // built-in names are not the pack's
    // Image paths are taken relative to the file that names them; backslashes are allowed.
    ASSERT_NE(pack.FindBitmap(301), nullptr);
    EXPECT_EQ(pack.FindBitmap(301)->path, CString(kPacks + "images/strip.png"));
}

TEST(LanguagePackErrors, ReportFileLineAndWhatWasExpected) {
    struct Case { const char* pack; const char* file; int line; const char* message; };
    // Each message is a fragment to search for, not the full text. The include rows stop right
    // after the opening quote, so the file name that follows does not matter. An empty name, a dot
    // and a folder must all be refused with the same words as a missing file.
    const Case cases[] = {
        {"unterminated_string.rc", "unterminated_string.rc", 3, "unterminated string: expected a closing \""},
        {"unknown_statement.rc", "unknown_statement.rc", 2, "expected a resource statement or a defined id, found 'FOO'"},
        {"unknown_type.rc", "unknown_type.rc", 3, "expected a resource type"},
        {"missing_begin.rc", "missing_begin.rc", 2, "expected BEGIN, found 'POPUP'"},
        {"missing_end.rc", "missing_end.rc", 5, "expected a string id or END, found the end of the file"},
        {"missing_end_menu.rc", "missing_end_menu.rc", 7, "expected MENUITEM, POPUP or END, found the end of the file"},
        {"bad_number.rc", "bad_number.rc", 4, "bad number '0x1G'"},
        {"missing_include.rc", "missing_include.rc", 2, "cannot open the included file \""},
        {"recursive.rc", "rec_b.h", 3, "recursive #include of \""},
        {"undefined_id.rc", "undefined_id.rc", 3, "expected a string id, found 'IDS_MISSING', which is not defined"},
        {"duplicate_string.rc", "duplicate_string.rc", 7, "string 7 is defined twice"},
        {"bad_style.rc", "bad_style.rc", 3, "expected a style, found 'BOGUS', which is not defined"},
        {"missing_comma.rc", "missing_comma.rc", 3, "expected ',' before x, found '5'"},
        {"unknown_control.rc", "unknown_control.rc", 3, "expected a control statement"},
        {"missing_image.rc", "missing_image.rc", 2, "image file not found: \"images/none.png\""},
        {"missing_endif.rc", "missing_endif.rc", 2, "expected #endif for this #if"},
        {"unterminated_comment.rc", "unterminated_comment.rc", 2, "unterminated comment: expected */"},
        {"bad_accelerator.rc", "bad_accelerator.rc", 3, "expected VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL or ALT, found 'CTRL'"},
        {"bad_utf8.rc", "bad_utf8.rc", 3, "the file is not valid UTF-8"},
        {"include_empty.rc", "include_empty.rc", 2, "cannot open the included file \""},
        {"include_dot.rc", "include_dot.rc", 2, "cannot open the included file \""},
        {"include_folder.rc", "include_folder.rc", 2, "cannot open the included file \""},
        {"overflow_id.rc", "overflow_id.rc", 3, "the value is out of range"},
        {"overflow_define.rc", "overflow_define.rc", 2, "the value is out of range"},
        {"overflow_divide.rc", "overflow_divide.rc", 1, "the value is out of range"},
        {"overflow_remainder.rc", "overflow_remainder.rc", 1, "the value is out of range"},
        {"overflow_style.rc", "overflow_style.rc", 3, "the value is out of range"},
    };
    for (const Case& c : cases) {
        // A fresh pack for each row, so IsLoaded() can only be true if the failed Load itself left
        // something behind.
        CLanguagePack pack;
        const CPackResult r = pack.Load(PackPath(std::string("bad/") + c.pack));
        EXPECT_FALSE(r.ok) << c.pack;
        EXPECT_FALSE(pack.IsLoaded()) << c.pack;
        const std::string file = Narrow(r.file);
        // Compares the bare file name. When there is no slash, find_last_of gives npos, and npos +
        // 1 wraps to 0, so the whole name is taken.
        EXPECT_EQ(file.substr(file.find_last_of('/') + 1), c.file) << c.pack;
        EXPECT_EQ(r.line, c.line) << c.pack << ": " << Narrow(r.message);
        EXPECT_NE(Narrow(r.message).find(c.message), std::string::npos) << c.pack << ": " << Narrow(r.message);
        std::string where = "(";
        where.append(std::to_string(c.line)).append("): ");
        EXPECT_NE(Narrow(r.Describe()).find(where), std::string::npos) << c.pack;
    }
}

TEST(LanguagePackErrors, FailedLoadKeepsThePreviousPack) {
    CLanguagePack pack;
    LoadOk(pack, "strings.rc");
    // This fixture breaks off only at its end, after reading has begun. The strings already held
    // must survive that, so a load may replace the pack's contents only once it has succeeded.
    EXPECT_FALSE(pack.Load(PackPath("bad/missing_end.rc")).ok);
    EXPECT_TRUE(pack.IsLoaded());
    EXPECT_EQ(pack.GetString(1), L"Plain");
    // The path must stay with the contents, or the pack would name a file its strings did not come
    // from.
    EXPECT_EQ(pack.GetPath(), PackPath("strings.rc"));
}

TEST(LanguagePackErrors, MissingFile) {
    CLanguagePack pack;
    const CPackResult r = pack.Load(PackPath("no_such_pack.rc"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(Narrow(r.file).find("no_such_pack.rc"), std::string::npos);
    // Just the presence of a message is checked, not its wording.
    EXPECT_FALSE(r.message.IsEmpty());
    // A pack path that names a folder is refused the same way.
    const CPackResult folder = pack.Load(PackPath("sub"));
    EXPECT_FALSE(folder.ok);
    EXPECT_FALSE(folder.message.IsEmpty());
}

TEST(LanguagePackCurrent, SuppliesLoadResStringUntilDestroyed) {
    {
        CLanguagePack pack;
        LoadOk(pack, "strings.rc");
        // SetCurrent keeps the address of the pack, as the next line shows, so the object has to
        // stay in place while it serves strings.
        CLanguagePack::SetCurrent(&pack);
        EXPECT_EQ(CLanguagePack::GetCurrent(), &pack);
        EXPECT_EQ(LoadResString(2), L"Say \"hi\"");
        EXPECT_TRUE(LoadResString(4242).IsEmpty());
        CString s;
        // CString::LoadString draws on the same current pack as LoadResString, and its result
        // tells whether the id was found.
        EXPECT_TRUE(s.LoadString(60000));
        EXPECT_EQ(s, L"Last");
    }
    // The destroyed pack took itself out of service.
    EXPECT_EQ(CLanguagePack::GetCurrent(), nullptr);
    // The string source must be cleared along with the current pack. If it stayed set, the call
    // below would go through a pointer to a destroyed object.
    EXPECT_EQ(GetStringSource(), nullptr);
    EXPECT_TRUE(LoadResString(2).IsEmpty());
}

TEST(LanguagePackSearch, OrderOfCandidates) {
    // The folder may end in a slash or not; this call and the next expect paths without a doubled
    // slash either way.
    EXPECT_EQ(CLanguagePack::GetSearchOrder(L"/opt/vorn/", L"English", L"vorn"),
              (std::vector<CString>{L"/opt/vorn/Locale/English.rc", L"/opt/vorn/vorn.rc"}));
    EXPECT_EQ(CLanguagePack::GetSearchOrder(L"/opt/vorn", L"Deutsch", L"vorn"),
              (std::vector<CString>{L"/opt/vorn/Locale/Deutsch.rc", L"/opt/vorn/vorn.rc"}));
    // A language setting never leads out of the Locale folder.
    for (const wchar_t* language : {L"", L"..", L".", L"../../etc/passwd", L"a\\b"})
        EXPECT_EQ(CLanguagePack::GetSearchOrder(L"/opt/vorn", language, L"vorn"),
                  (std::vector<CString>{L"/opt/vorn/vorn.rc"}))
            << Narrow(CString(language));
}

TEST(LanguagePackSearch, LocaleFirstThenThePackNamedAfterTheProgram) {
    PackFolder dir;
    dir.Write("Locale/English.rc", "STRINGTABLE BEGIN 1 \"locale\" END\n");
    dir.Write("vorn.rc", "STRINGTABLE BEGIN 1 \"program\" END\n");
    // The missing END makes this script fail to parse, although the file exists and can be opened.
    dir.Write("Locale/Broken.rc", "STRINGTABLE BEGIN 1 \"broken\"\n");

    struct Case { const wchar_t* language; const wchar_t* text; bool fromLocale; };
    const Case cases[] = {
        {L"English", L"locale", true},
        {L"Missing", L"program", false},   // no such pack in Locale
        {L"Broken", L"program", false},    // a pack that does not read is passed over
    };
    for (const Case& c : cases) {
        CLanguagePack p;
        // Starts as the opposite of the expected value, so the check below passes only if the call
        // writes the flag in both cases.
        bool fromLocale = !c.fromLocale;
        const CPackResult r = p.LoadFromSearchOrder(dir.Folder(), c.language, L"vorn", &fromLocale);
        ASSERT_TRUE(r.ok) << Narrow(CString(c.language)) << ": " << Narrow(r.Describe());
        EXPECT_EQ(p.GetString(1), c.text) << Narrow(CString(c.language));
        EXPECT_EQ(fromLocale, c.fromLocale) << Narrow(CString(c.language));
    }
}

TEST(LanguagePackSearch, NothingLoadsReportsWhy) {
    PackFolder dir;
    CLanguagePack p;
    CPackResult r = p.LoadFromSearchOrder(dir.Folder(), L"English", L"vorn");
    EXPECT_FALSE(r.ok);
    // With no candidate present, the message has to mention the pack for the chosen language,
    // which is the first one tried.
    EXPECT_NE(Narrow(r.message).find("Locale/English.rc"), std::string::npos) << Narrow(r.message);

    // A broken pack's own error is what the caller gets to show.
    dir.Write("Locale/English.rc", "STRINGTABLE BEGIN 1 \"x\"\n");
    r = p.LoadFromSearchOrder(dir.Folder(), L"English", L"vorn");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    EXPECT_FALSE(p.IsLoaded());
}
