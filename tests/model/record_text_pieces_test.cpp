// Record lists written in pieces on helper threads give the text one writer gives in order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/record_text_pieces.h"
#include "model/xml_text_writer.h"

namespace {

// Restores the helper limit a test changed.
class CHelperLimit {
public:
    explicit CHelperLimit(int limit) : m_saved(CRecordTextPieces::HelperLimit()) {
        CRecordTextPieces::SetHelperLimit(limit);
    }
    ~CHelperLimit() { CRecordTextPieces::SetHelperLimit(m_saved); }

private:
    int m_saved;
};

// Lists of records of unequal length, one of them empty and one shorter than a piece; some
// names hold a character beyond U+FFFF, which the file takes as a surrogate pair.
const std::vector<std::size_t> kListLengths = {300, 0, 3, 1000};

void WriteRecord(CXmlTextWriter& out, std::size_t list, std::size_t i) {
    out.Start(L"RECORD");
    out.IntAttribute(L"ID", static_cast<int>(i));
    const std::wstring tag =
        i % 97 == 5 ? std::wstring(L"smile \U0001F600 & more") : L"record " + std::to_wstring(list);
    out.Attribute(L"TAG", std::wstring_view(tag));
    if (i % 7 == 0) out.Element(L"CHILD", [&] { out.IntText(static_cast<int>(i * list)); });
    out.End();
}

void WriteInOrder(CXmlTextWriter& out) {
    out.Element(L"ROOT", [&] {
        for (std::size_t list = 0; list < kListLengths.size(); ++list)
            out.Element(L"LIST", [&] {
                for (std::size_t i = 0; i < kListLengths[list]; ++i) WriteRecord(out, list, i);
            });
    });
    out.Finish();
}

void WriteInPieces(CXmlTextWriter& out) {
    CRecordTextPieces pieces;
    std::vector<int> lists;
    for (std::size_t list = 0; list < kListLengths.size(); ++list)
        lists.push_back(pieces.AddList(kListLengths[list], 16,
                                       [list](CXmlTextWriter& piece, std::size_t i) { WriteRecord(piece, list, i); }));
    pieces.Start();
    out.Element(L"ROOT", [&] {
        for (int list : lists) out.Element(L"LIST", [&] { pieces.WriteList(list, out); });
    });
    out.Finish();
}

TEST(RecordTextPieces, GiveTheTextOfOneWriterForEveryNumberOfHelpers) {
    CXmlTextWriter expected(L"<?xml?>\r\n");
    WriteInOrder(expected);

    for (const int helpers : {0, 1, 3}) {
        const CHelperLimit limit(helpers);
        CXmlTextWriter whole(L"<?xml?>\r\n");
        WriteInPieces(whole);
        EXPECT_EQ(whole.GetText(), expected.GetText()) << helpers << " helpers";
        // The surrogate pairs written by the pieces are joined again into their characters.
        EXPECT_EQ(whole.GetWideText(), expected.GetWideText()) << helpers << " helpers";

        // Handed on in chunks, as a save writes its file: short pieces are gathered, long ones go
        // on as they are, and the chunks make the same text.
        for (const std::size_t chunk : {std::size_t{64}, std::size_t{100000}}) {
            std::u16string spilled;
            CXmlTextWriter out(L"<?xml?>\r\n");
            out.SetSpill(chunk, [&](std::u16string_view text) { spilled += text; });
            WriteInPieces(out);
            EXPECT_EQ(spilled, expected.GetText()) << helpers << " helpers, chunks of " << chunk;
        }
    }
}

TEST(RecordTextPieces, AFailingRecordReachesTheCaller) {
    for (const int helpers : {0, 3}) {
        const CHelperLimit limit(helpers);
        CXmlTextWriter out;
        CRecordTextPieces pieces;
        const int list = pieces.AddList(500, 8, [](CXmlTextWriter& piece, std::size_t i) {
            if (i == 333) throw std::runtime_error("record 333");
            WriteRecord(piece, 0, i);
        });
        pieces.Start();
        out.Start(L"ROOT");
        EXPECT_THROW(pieces.WriteList(list, out), std::runtime_error) << helpers << " helpers";
        // The pieces before the failing one are in the text, in order.
        const std::u16string_view text = out.GetText();
        EXPECT_NE(text.find(u"ID=\"327\""), std::u16string_view::npos) << helpers << " helpers";
        EXPECT_EQ(text.find(u"ID=\"333\""), std::u16string_view::npos) << helpers << " helpers";
    }
}

}  // namespace
