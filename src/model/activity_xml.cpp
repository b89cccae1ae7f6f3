/*
 * Writes an activity as an ACTIVITY element and reads one back, with its plain values as
 * attributes and its members, rooms and room pairs as child elements. Each direction is one
 * template, so the same code runs whether records are looked up in the schedule data or in
 * prepared lookups; the WriteXml and ReadXml overloads just choose between them. Members and rooms
 * share one kind of child, and on reading the type of the entity found decides which list it
 * joins. Pairs are checked against those lists, so the children's order in the document matters.
 */
#include "model/activity.h"
#include "model/attribute_values.h"
#include "model/document_values.h"
#include "model/element_name.h"
#include "model/entity.h"
#include "model/file_value_text.h"
#include "model/record_lookups.h"
#include "model/record_xml.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/xml_document.h"
#include "model/xml_text_writer.h"

namespace {

// Stores both the name and the number, since ReadActivity checks one against the other. An id
// without an entity writes nothing and so is gone from the saved activity.
void WriteEnrolement(CXmlTextWriter& out, const CEntity* entity, int id) {
    if (!entity) return;
    out.Start(L"ENROLEMENT");
    out.Attribute(L"ID", entity->m_strName);
    out.IntAttribute(L"TYPE", entity->m_nType);
    out.IntText(id);
    out.End();
}

// The activity's element, with the records it names looked up in CRecordLookups or CStoreLookups.
template <class Lookups>
void WriteActivity(const CActivity& activity, CXmlTextWriter& out, const Lookups& lookups) {
    out.Start(L"ACTIVITY");
    out.IntAttribute(L"ID", activity.m_nId);
    out.IntAttribute(L"GROUP", activity.m_nGroup);
    out.Attribute(L"TAG", activity.m_strName);
    out.Attribute(L"LEVEL", activity.m_strLevel);
    out.Attribute(L"SUPERVISOR", activity.m_strSupervisor);
    out.Attribute(L"REMARK", activity.m_strRemark);
    out.Attribute(L"LOCATION", activity.m_strLocation);
    WriteLookAttributes(out, activity.m_crBackground, GetSysColor(COLOR_WINDOW), activity.m_crForeground,
                        activity.m_nHatch);
    CFileValueText& value = out.Values();
    out.Attribute(L"DURATION", value.PaddedHoursMinutes(activity.m_tsDuration));
    out.Attribute(L"MEETING", value.HoursMinutes(activity.m_tsMeeting));
    if (activity.m_nPosition != 0) out.IntAttribute(L"POSITION", activity.m_nPosition);
    if (activity.m_nDispersion != 0) out.IntAttribute(L"DISPERSION", activity.m_nDispersion);
    if (activity.m_nChimeSet != 0) WriteChimeSetAttribute(out, lookups.FindChimeSet(activity.m_nChimeSet));

    // Members and rooms must be written before the pairs: the reader drops a pair whose room or
    // entity has not yet joined the activity.
    for (int id : activity.m_arrMembers) WriteEnrolement(out, lookups.FindEntity(id), id);
    for (int id : activity.m_arrRooms) WriteEnrolement(out, lookups.FindEntity(id), id);
    WriteRoomPairs(out, L"ASSOCIATION", activity.m_arrPairs);
    out.End();
}

}  // namespace

void CActivity::WriteXml(CXmlTextWriter& out, const CScheduleData& data) const {
    WriteActivity(*this, out, CStoreLookups(data));
}

void CActivity::WriteXml(CXmlTextWriter& out, const CRecordLookups& lookups) const { WriteActivity(*this, out, lookups); }

namespace {

// The activity's element at the main position, with the entities it names looked up in
// CRecordLookups or CStoreLookups.
template <class Lookups>
void ReadActivity(CActivity& activity, CXmlDocument& doc, const CScheduleData& data, const Lookups& lookups,
                  std::vector<CUnmatchedMember>* droppedMembers) {
    // The attributes overwrite the activity's fields, but the children are appended to its lists
    // without clearing them, so the activity should come in with empty lists.
    const int pos = doc.GetMainPos();
    const CAttributeValues values(doc, pos);

    activity.m_nId = values.Int(L"ID");
    activity.m_nGroup = values.Int(L"GROUP");
    activity.m_strName = values.Text(L"TAG");
    activity.m_strLevel = values.Text(L"LEVEL");
    activity.m_strSupervisor = values.Text(L"SUPERVISOR");
    activity.m_strRemark = values.Text(L"REMARK");
    activity.m_strLocation = values.Text(L"LOCATION");
    ReadLookAttributes(doc, pos, GetSysColor(COLOR_WINDOW), activity.m_crBackground, activity.m_crForeground,
                       activity.m_nHatch);
    activity.m_tsDuration = values.Span(L"DURATION");
    activity.m_tsMeeting = values.Span(L"MEETING");
    activity.m_nPosition = values.Int(L"POSITION");
    activity.m_nDispersion = values.Int(L"DISPERSION");
    activity.m_nChimeSet = ReadChimeSetAttribute(doc, pos, data);

    // Children in file order; members come before the pairs that name them.
    CString idText;
    // Moves the main position down to the children; LeaveElement after the loop takes it back up,
    // so the loop must not be left by a return in between.
    doc.EnterElement();
    while (doc.FindElement()) {
        const int child = doc.GetMainPos();
        const std::wstring_view name = doc.GetNodeNameView();
        if (IsElementName(name, L"ENROLEMENT")) {
            const CAttributeValues enrolement(doc, child);
            const std::wstring_view idView = doc.GetTextViewAt(child, idText);
            const int id = ParseFileInt(idView);
            // Read before the name, because the view of the name may lie in the string that
            // enrolement reuses for each read, and a later read would overwrite it.
            const int type = enrolement.Int(L"TYPE");
            const std::wstring_view entityName = enrolement.View(L"ID");
            const CEntity* entity = lookups.FindEntity(id);
            // The number alone is trusted when the element has no name. Otherwise the entity with
            // that number must also match name and type; if number 12 now belongs to another
            // entity, the search goes by name and type instead, and the id stored is that of the
            // entity found.
            const bool byId = entity != nullptr && (entityName.empty() || lookups.IsNamed(*entity, entityName, type));
            if (!byId) {
                const auto named = data.FindEntityByName(CString(entityName), type);
                entity = named == data.m_arrEntities.end() ? nullptr : &*named;
            }
            if (entity == nullptr) {
                // The caller may pass null when it does not want the list. A dropped member is
                // reported by its name, or by its number text when the name is empty.
                if (droppedMembers != nullptr)
                    droppedMembers->push_back({CString(entityName.empty() ? idView : entityName), type});
                continue;
            }
            (entity->m_nType == kEntityRoom ? activity.m_arrRooms : activity.m_arrMembers).push_back(entity->m_nId);
        } else if (IsElementName(name, L"ASSOCIATION")) {
            const CAttributeValues association(doc, child);
            const int roomId = association.Int(L"ROOM");
            const int entityId = association.Int(L"ENTITY");
            const CEntity* room = lookups.FindEntity(roomId);
            const CEntity* entity = lookups.FindEntity(entityId);
            // Both sides must already belong to the activity and the room side must be of the room
            // type; a pair that fails is skipped without being reported.
            if (room == nullptr || room->m_nType != kEntityRoom || !activity.HasEntity(*room)) continue;
            if (entity == nullptr || !activity.HasEntity(*entity)) continue;
            activity.m_arrPairs.push_back(CRoomPair{roomId, entityId});
        }
    }
    doc.LeaveElement();
}

}  // namespace

void CActivity::ReadXml(CXmlDocument& doc, const CScheduleData& data, std::vector<CUnmatchedMember>* droppedMembers) {
    ReadActivity(*this, doc, data, CStoreLookups(data), droppedMembers);
}

void CActivity::ReadXml(CXmlDocument& doc, const CScheduleData& data, const CRecordLookups& lookups,
                        std::vector<CUnmatchedMember>* droppedMembers) {
    ReadActivity(*this, doc, data, lookups, droppedMembers);
}
