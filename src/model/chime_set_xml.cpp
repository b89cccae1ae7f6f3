/*
 * Writes a chime set as a CHIME element and reads it back, keeping the intervals in list order
 * because a lesson is numbered by its place among them.
 */
#include "model/attribute_values.h"
#include "model/chime_set.h"
#include "model/document_values.h"
#include "model/xml_document.h"
#include "model/xml_text_writer.h"

void CChimeSet::WriteXml(CXmlTextWriter& out, int id) const {
    out.Start(L"CHIME");
    out.IntAttribute(L"ID", id);
    out.Attribute(L"TAG", m_strName);
    for (const CChimeInterval& interval : m_arrIntervals) {
        out.Start(L"INTERVAL");
        out.Attribute(L"START", FormatClockTime64(interval.m_tStart));
        // BREAK is written for breaks alone, as an empty label marks a lesson.
        if (!interval.m_strBreak.IsEmpty()) out.Attribute(L"BREAK", interval.m_strBreak);
        out.End();
    }
    out.End();
}

void CChimeSet::ReadXml(CXmlDocument& doc) {
    const int pos = doc.GetMainPos();
    m_nId = CAttributeValues(doc, pos).Int(L"ID");
    m_strName = doc.GetAttributeAt(pos, L"TAG");
    // The intervals read are appended to those the set already holds, so pass a fresh set.
    while (doc.FindChildElement(L"INTERVAL")) {
        const CAttributeValues values(doc, doc.GetChildPos());
        CChimeInterval interval;
        interval.m_tStart = values.TimeOfDay(L"START");
        interval.m_strBreak = values.Text(L"BREAK");
        m_arrIntervals.push_back(interval);
    }
}
