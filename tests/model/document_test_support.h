#pragma once
// A store with recording services, a pinned time zone and a scratch folder, for the tests of the
// document file: small documents are written as text, loaded, saved and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/schedule_data.h"
#include "model_test_support.h"

class DocumentFileTest : public ::testing::Test {
public:
    // A document of the given sections, with GENERAL unless the sections bring their own.
    static std::string Document(const std::string& sections, const std::string& general =
        "<GENERAL FIRST_WEEKDAY=\"03/01/2000\" DATE=\"03/01/2000\" DAYS=\"5\"/>") {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DOCUMENT VERSION=\"1.0\">\r\n" + general + "\r\n" +
               sections + "</DOCUMENT>\r\n";
    }

protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("vorn-doc-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_settings.m_dtDefaultPlanDate = COleDateTime(2000, 1, 3, 0, 0, 0);
        Install(m_data);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void Install(CScheduleData& data) {
        ModelServices services;
        services.host = &m_host;
        services.settings = &m_settings;
        services.answerer = &m_answerer;
        data.SetServices(services);
    }
    std::filesystem::path PathOf(const std::string& name) const { return m_dir / name; }
    static CString Str(const std::filesystem::path& path) { return CString(path.c_str()); }

    // Writes the UTF-8 text to the file.
    void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Loads the text as a document file into the store.
    bool LoadText(const std::string& text, const std::string& name = "in.xml") {
        WriteText(PathOf(name), text);
        return m_data.Load(Str(PathOf(name)), FALSE) != FALSE;
    }
    // Saves the store to the file and gives its text (UTF-16 without the mark).
    std::wstring SaveText(const std::string& name = "out.xml") {
        m_data.RefreshFileStatus(Str(PathOf(name)));
        EXPECT_TRUE(m_data.Save(FALSE));
        return ReadDocumentText(PathOf(name));
    }
    // The parts of a message of the test strings: what, the file and the reason.
    static std::vector<std::wstring> MessageParts(const CString& text) {
        std::vector<std::wstring> parts;
        std::wstring rest = text.str();
        for (std::size_t bar; (bar = rest.find(L'|')) != std::wstring::npos; rest.erase(0, bar + 1))
            parts.push_back(rest.substr(0, bar));
        parts.push_back(rest);
        return parts;
    }
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    static std::wstring ReadDocumentText(const std::filesystem::path& path) {
        const std::string bytes = ReadBytes(path);
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        return Utf16ToWide(units);
    }

    CPinnedTimeZone m_zone{"Europe/Berlin"};
    // The messages about a file read as "what|file|reason" (see MessageParts).
    CTestStrings m_strings{{{63217, L"not a plan|%s|%s"}, {63218, L"file error|%s|%s"}, {60005, L"Error"},
                            {60405, L"Save"}, {60406, L"changed on disk"}, {63219, L"cannot save|%s|%s"},
                            {63215, L"line %d"}, {63216, L"no XML"}, {63221, L"damaged value"},
                            // What a damaged file loses, and a save that stops on an error.
                            {63000, L"dropped from %s:%s"}, {63001, L"%d more"},
                            {63002, L"lesson %s %s: no activity %d"}, {63003, L"lesson of %s %s %s: no time"},
                            {63004, L"lesson of %s %s %s: outside"}, {63005, L"member %s of %s"},
                            {63006, L"absence %s: no entity %d"}, {63007, L"absence of %s: day %s"},
                            {63008, L"reward %s: no entity %d"}, {63009, L"stand-in %d at %s %s %s"},
                            {63010, L"stand-in %d: no lesson of %d %s %s"}, {63011, L"key %s: %d %d"},
                            {63012, L"Open"}, {63013, L"not saved in %s: %s"}, {63014, L"out of memory"},
                            {63015, L"an error"},
                            // A save beside another writer: its version kept, or no backup made.
                            {63280, L"kept other|%s|%s"}, {63220, L"no backup|%s|%s|%s"},
                            {63293, L"kept aside|%s|%s|%s"},
                            // Where a damaged value stands.
                            {63400, L"line %d: %s=%s in %s"}, {63401, L"element %s"}, {63402, L"lesson"},
                            {63403, L"bell"}, {63404, L"hours"}, {63405, L"absence"}, {63406, L"stand-in"}}};
    std::filesystem::path m_dir;
    CRecordingHost m_host;
    CMemoryAppSettings m_settings;
    CScriptedMessageAnswerer m_answerer;
    CScheduleData m_data;
};
