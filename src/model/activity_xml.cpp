#include "model/activity.h"
#include "model/attribute_values.h"
#include "model/document_values.h"
#include "model/entity.h"
#include "model/file_value_text.h"
#include "model/record_xml.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/xml_document.h"
#include "model/xml_text_writer.h"

namespace {

void WriteEnrolement(CXmlTextWriter& out, const CScheduleData& data, int id) {
    const auto entity = data.FindEntity(id);
    if (entity == data.m_arrEntities.end()) return;
    out.Start(L"ENROLEMENT");
    out.Attribute(L"ID", entity->m_strName);
    out.IntAttribute(L"TYPE", entity->m_nType);
    out.IntText(id);
    out.End();
}

}  // namespace

void CActivity::WriteXml(CXmlTextWriter& out, const CScheduleData& data) const {
    out.Start(L"ACTIVITY");
    out.IntAttribute(L"ID", m_nId);
    out.IntAttribute(L"GROUP", m_nGroup);
    out.Attribute(L"TAG", m_strName);
    out.Attribute(L"LEVEL", m_strLevel);
    out.Attribute(L"SUPERVISOR", m_strSupervisor);
    out.Attribute(L"REMARK", m_strRemark);
    out.Attribute(L"LOCATION", m_strLocation);
    WriteLookAttributes(out, m_crBackground, GetSysColor(COLOR_WINDOW), m_crForeground, m_nHatch);
    CFileValueText& value = out.Values();
    out.Attribute(L"DURATION", value.PaddedHoursMinutes(m_tsDuration));
    out.Attribute(L"MEETING", value.HoursMinutes(m_tsMeeting));
    if (m_nPosition != 0) out.IntAttribute(L"POSITION", m_nPosition);
    if (m_nDispersion != 0) out.IntAttribute(L"DISPERSION", m_nDispersion);
    WriteChimeSetAttribute(out, data, m_nChimeSet);

    for (int id : m_arrMembers) WriteEnrolement(out, data, id);
    for (int id : m_arrRooms) WriteEnrolement(out, data, id);
    for (const CRoomPair& pair : m_arrPairs) {
        out.Start(L"ASSOCIATION");
        out.IntAttribute(L"ROOM", pair.m_nRoom);
        out.IntAttribute(L"ENTITY", pair.m_nEntity);
        out.End();
    }
    out.End();
}

void CActivity::ReadXml(CXmlDocument& doc, const CScheduleData& data) {
    const int pos = doc.GetMainPos();
    const CAttributeValues values(doc, pos);

    m_nId = values.Int(L"ID");
    m_nGroup = values.Int(L"GROUP");
    m_strName = values.Text(L"TAG");
    m_strLevel = values.Text(L"LEVEL");
    m_strSupervisor = values.Text(L"SUPERVISOR");
    m_strRemark = values.Text(L"REMARK");
    m_strLocation = values.Text(L"LOCATION");
    ReadLookAttributes(doc, pos, GetSysColor(COLOR_WINDOW), m_crBackground, m_crForeground, m_nHatch);
    m_tsDuration = values.Span(L"DURATION");
    m_tsMeeting = values.Span(L"MEETING");
    m_nPosition = values.Int(L"POSITION");
    m_nDispersion = values.Int(L"DISPERSION");
    m_nChimeSet = ReadChimeSetAttribute(doc, pos, data);

    // Children in file order; members come before the pairs that name them.
    CString idText;
    doc.EnterElement();
    while (doc.FindElement()) {
        const int child = doc.GetMainPos();
        const std::wstring_view name = doc.GetNodeNameView();
        if (name == L"ENROLEMENT") {
            const CAttributeValues enrolement(doc, child);
            doc.GetTextAt(child, idText);
            const int id = ParseFileInt(idText);
            const int type = enrolement.Int(L"TYPE");
            const std::wstring_view entityName = enrolement.View(L"ID");
            auto entity = data.FindEntity(id);
            const bool byId =
                entity != data.m_arrEntities.end() &&
                (entityName.empty() || (entity->m_strName.str() == entityName && entity->m_nType == type));
            if (!byId) entity = data.FindEntityByName(CString(entityName), type);
            if (entity == data.m_arrEntities.end()) continue;
            (entity->m_nType == 4 ? m_arrRooms : m_arrMembers).push_back(entity->m_nId);
        } else if (name == L"ASSOCIATION") {
            const CAttributeValues association(doc, child);
            const int roomId = association.Int(L"ROOM");
            const int entityId = association.Int(L"ENTITY");
            const auto room = data.FindEntity(roomId);
            const auto entity = data.FindEntity(entityId);
            if (room == data.m_arrEntities.end() || room->m_nType != 4 || !HasEntity(*room)) continue;
            if (entity == data.m_arrEntities.end() || !HasEntity(*entity)) continue;
            m_arrPairs.push_back(CRoomPair{roomId, entityId});
        }
    }
    doc.LeaveElement();
}
