/*
 * Turns record fields that several elements share into XML attributes and back. The writers leave
 * default values out and the readers put the same defaults in again, so both sides must agree on
 * each default. Chime sets are stored by name and looked up in the plan both ways, so the chime
 * sets have to be in the data before a record's CHIME is read.
 */
#include "model/record_xml.h"

#include "model/attribute_values.h"
#include "model/document_values.h"
#include "model/html_color.h"
#include "model/schedule_data.h"
#include "model/xml_document.h"
#include "model/xml_text_writer.h"

namespace {

constexpr int kNoHatch = 6;

}  // namespace

void WriteLookAttributes(CXmlTextWriter& out, COLORREF background, COLORREF defaultBackground, COLORREF foreground,
                         int hatch) {
    // ReadLookAttributes must be given the same default, or a colour left out here comes back as
    // another one.
    if (background != defaultBackground) out.Attribute(L"BACKGROUND", FormatHtmlColor(background));
    // The default is the system's colour at the time of the call, so a foreground left out follows
    // the colour scheme in force when the file is read.
    if (foreground != GetSysColor(COLOR_WINDOWTEXT)) out.Attribute(L"FOREGROUND", FormatHtmlColor(foreground));
    if (hatch != kNoHatch) out.IntAttribute(L"HATCH", hatch);
}

void ReadLookAttributes(const CXmlDocument& doc, int pos, COLORREF defaultBackground, COLORREF& background,
                        COLORREF& foreground, int& hatch) {
    const CAttributeValues values(doc, pos);
    background = ParseHtmlColor(values.View(L"BACKGROUND"), defaultBackground);
    foreground = ParseHtmlColor(values.View(L"FOREGROUND"), GetSysColor(COLOR_WINDOWTEXT));
    // Hatch numbers the drawing code knows; anything else reads as no hatch.
    const std::wstring_view text = values.View(L"HATCH");
    hatch = text.empty() ? kNoHatch : ParseFileInt(text);
    // 0 and 11 are kept; -1 and 12 both become 6.
    if (hatch < 0 || hatch > 11) hatch = kNoHatch;
}

void WriteChimeSetAttribute(CXmlTextWriter& out, const CScheduleData& data, int chimeSetId) {
    if (chimeSetId == 0) return;
    const auto chimeSet = data.FindChimeSet(chimeSetId);
    // An id that is set but not found passes null, so CHIME is left out just as for id 0.
    WriteChimeSetAttribute(out, chimeSet == data.m_arrChimeSets.end() ? nullptr : &*chimeSet);
}

void WriteChimeSetAttribute(CXmlTextWriter& out, const CChimeSet* chimeSet) {
    if (chimeSet) out.Attribute(L"CHIME", chimeSet->m_strName);
}

int ReadChimeSetAttribute(const CXmlDocument& doc, int pos, const CScheduleData& data) {
    const auto chimeSet = data.FindChimeSetByName(CAttributeValues(doc, pos).Value(L"CHIME"));
    return chimeSet == data.m_arrChimeSets.end() ? 0 : chimeSet->m_nId;
}

void WriteRoomPairs(CXmlTextWriter& out, const wchar_t* name, const std::vector<CRoomPair>& pairs) {
    for (const CRoomPair& pair : pairs) {
        out.Start(name);
        out.IntAttribute(L"ROOM", pair.m_nRoom);
        out.IntAttribute(L"ENTITY", pair.m_nEntity);
        out.End();
    }
}
