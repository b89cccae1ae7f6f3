/*
 * Builds the texts that describe an activity and its lessons, either plain or as HTML-lite. The
 * titles and member lines gather names straight from the plan, while the plain entry forms are
 * made from BuildActivityHtml by removing its tags and then undoing the escapes.
 * BuildTimetableEntryTip puts together the larger tip: it collects the people and rooms of the
 * activity and the entry, then chooses its columns by whether a location, room pairs or neither
 * apply. Ids the plan does not know are skipped. The replacement index, which the kind column may
 * rebuild, is shared through the plan.
 */
#include "model/description_texts.h"

#include <algorithm>

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"

namespace {

// String table ids. Where one is handed to Format, the arguments must fit the placeholders of that
// string in number, type and order; the two trim ids name sets of characters to strip, and the
// header ids plain words.
constexpr UINT kActivityWithMembersId = 60471;
constexpr UINT kMembersLineId = 60472;
constexpr UINT kMembersLineTrimId = 60473;
constexpr UINT kTitleWithGroupId = 60474;
constexpr UINT kTitleId = 60475;
constexpr UINT kTitleRoomId = 60476;
constexpr UINT kTitleTrimId = 60477;
constexpr UINT kStaffHeaderId = 60478;
constexpr UINT kActivityHeaderId = 60842;

// An image of the owner's 16 x 16 strip.
CString Icon(int index) {
    CString text;
    text.Format(L"<ilst index=%d width=16 height=16>", index);
    return text;
}

// The interval of an entry; with no entry, the unplaced mark for both ends.
COleDateTime IntervalStart(const CTimetableEntry* entry) { return entry ? entry->m_dtStart : GetUnplacedDate(); }
COleDateTime IntervalEnd(const CTimetableEntry* entry) { return entry ? entry->GetEndTime() : GetUnplacedDate(); }

// A room is looked for on the room side of the pairs and anyone else on the person side, so the
// entity's type decides which id is compared.
bool IsNamedInPairs(const CEntity& entity, const std::vector<CRoomPair>& pairs) {
    for (const CRoomPair& pair : pairs)
        if ((entity.m_nType == kEntityRoom ? pair.m_nRoom : pair.m_nEntity) == entity.m_nId) return true;
    return false;
}

// One paired room that is not taken elsewhere is enough; an entity without any pair gets false.
bool HasFreePairedRoom(const CScheduleData& data, const CEntity& entity, const std::vector<CRoomPair>& pairs,
                       const CTimetableEntry& entry) {
    for (const CRoomPair& pair : pairs)
        if (pair.m_nEntity == entity.m_nId && !entry.IsRoomTakenElsewhere(data, pair.m_nRoom))
            return true;
    return false;
}

}  // namespace

// Goes through the input once, so the ampersands it writes are not escaped again. A carriage
// return followed by a line feed becomes two blanks.
CString EscapeHtmlLiteText(const CString& text) {
    std::wstring out;
    out.reserve(text.GetLength());
    for (wchar_t c : text.str()) {
        switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'\r':
        case L'\n':
        case L'\t': out += L' '; break;
        default: out += c;
        }
    }
    return CString(std::move(out));
}

CString UnescapeHtmlLiteText(const CString& text) {
    static const struct {
        const wchar_t* entity;
        wchar_t ch;
    } kEntities[] = {{L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}};
    const std::wstring& in = text.str();
    std::wstring out;
    out.reserve(in.size());
    // The position moves by a whole entity after a match and by one character otherwise, and what
    // was written is not read again. So "&amp;lt;" comes back as "&lt;" and not as a bare "<",
    // which is what makes this the exact reverse of the escaping of those three characters.
    for (std::size_t i = 0; i < in.size();) {
        bool replaced = false;
        if (in[i] == L'&') {
            for (const auto& e : kEntities) {
                // The comparison stops at the end of the text, so a cut-off "&am" does not match
                // and is copied as it stands.
                if (in.compare(i, std::wcslen(e.entity), e.entity) == 0) {
                    out += e.ch;
                    i += std::wcslen(e.entity);
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += in[i++];
    }
    return CString(std::move(out));
}

CString GetActivityRemarkText(const CScheduleData& data, const CActivity& activity) {
    if (!activity.m_strRemark.IsEmpty()) return activity.m_strRemark;
    return data.JoinMemberNames(activity.m_arrMembers);
}

// A supervisor written on the activity wins whatever the entry holds; the entry and the index
// matter only when that field is empty.
CString GetActivitySupervisorText(const CScheduleData& data, const CActivity& activity, const CTimetableEntry* entry,
                                  const CPlanIndex* index) {
    if (!activity.m_strSupervisor.IsEmpty()) return activity.m_strSupervisor;
    return data.GetSingleMemberName(activity.m_arrMembers, entry, index);
}

CString FormatActivityWithMembers(const CScheduleData& data, const CActivity& activity) {
    std::vector<int> members = activity.m_arrMembers;
    std::sort(members.begin(), members.end(), LessEntityByTypeName(data));
    CString names = data.JoinMemberNames(members);
    // This text is plain, so break tags among the joined names are taken out, and the test for
    // emptiness comes only after that.
    names.Replace(L"<br>", L"");
    if (names.IsEmpty()) return activity.m_strName;
    CString text;
    text.Format(kActivityWithMembersId, activity.m_strName, names);
    return text;
}

CString FormatActivityMembersLine(const CScheduleData& data, const CActivity& activity, int leftOutId) {
    CString text;
    text.Format(kMembersLineId, activity.m_strName);
    for (int id : activity.m_arrMembers) {
        if (id == leftOutId) continue;
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end() || entity->m_nType == kEntityRoom) continue;
        text.AppendFormat(L" %s,", entity->m_strName);
    }
    // The loop leaves a comma behind the last name, so "Ann, Bob," has to end as "Ann, Bob". The
    // second trim looks for further characters at the end and can reach them only once the comma
    // and blanks are gone.
    text.TrimRight(L" ,");
    text.TrimRight(LoadResString(kMembersLineTrimId));
    return text;
}

CString FormatActivityTitle(const CScheduleData& data, const CActivity& activity, int leftOutId) {
    CString text;
    const auto group = data.FindGroup(activity.m_nGroup);
    if (group != data.m_arrGroups.end())
        text.Format(kTitleWithGroupId, group->m_strName, activity.m_strName);
    else
        text.Format(kTitleId, activity.m_strName);

    // Kept apart from the names so that the room comes last wherever it stands in the member list.
    // Each Format overwrites the one before, so of several rooms the last is shown.
    CString room;
    for (int id : activity.m_arrMembers) {
        if (id == leftOutId) continue;
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end()) continue;
        if (entity->m_nType == kEntityRoom)
            room.Format(kTitleRoomId, entity->m_strName);
        else
            text.AppendFormat(L" %s,", entity->m_strName);
    }
    // A written location takes the place of a room found among the members.
    if (!activity.m_strLocation.IsEmpty()) room.Format(kTitleRoomId, activity.m_strLocation);
    // Added before the trims: with a room, the comma behind the last name stays as the separator,
    // and without one the comma is at the end and is trimmed off.
    text += room;
    text.TrimRight(L" ,");
    text.TrimRight(LoadResString(kTitleTrimId));
    return text;
}

CString FormatActivityMembersOfType(const CScheduleData& data, const CActivityWeight& record, int type) {
    const auto activity = data.FindActivity(record.m_nActivity);
    if (activity == data.m_arrActivities.end()) return CString();
    CString text;
    for (int id : activity->m_arrMembers) {
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end()) continue;
        const int t = entity->m_nType;
        // Types above kEntityOtherStaff count as one group. Asking for teachers also brings other
        // staff, but asking for other staff does not bring teachers.
        if (t == type || (t > kEntityOtherStaff && type > kEntityOtherStaff) ||
            (type == kEntityTeacher && t == kEntityOtherStaff))
            text += entity->m_strName + L", ";
    }
    text.Trim(L", ");
    return text;
}

CString BuildActivityHtml(const CScheduleData& data, const CActivity& activity, const CTimetableEntry* entry,
                          bool showRooms, int entityId, int layout, const CPlanIndex* index) {
    CString html;
    html.Format(L"<b>%s</b> ", EscapeHtmlLiteText(activity.GetDisplayName()));

    const CString supervisor = EscapeHtmlLiteText(GetActivitySupervisorText(data, activity, entry, index));
    const CString remark = EscapeHtmlLiteText(GetActivityRemarkText(data, activity));
    // Without an entry there is no rooms text. Its record texts are escaped by the callee because
    // markup is asked for, so escaping the result here would turn its tags into visible text.
    const CString rooms = entry ? BuildEntryRoomsText(data, *entry, layout == 0 ? 0 : entityId, true, index) : CString();
    // The break goes before each part and only when the part has text, so an empty supervisor or
    // remark leaves no blank line.
    auto add = [&html](const CString& part) {
        if (!part.IsEmpty()) html += L"<br>" + part;
    };
    switch (layout) {
    case 0:
        add(supervisor);
        if (showRooms) add(rooms);
        break;
    case 1:
    case 2:
        add(remark);
        if (showRooms) add(rooms);
        break;
    case 3:
        add(supervisor);
        add(remark);
        if (showRooms) add(rooms);
        break;
    case 4:
        add(supervisor);
        add(remark);
        break;
    // Any other layout shows the name alone.
    default: break;
    }
    return html;
}

CString FormatActivityEntryPlainText(const CScheduleData& data, const CActivity& activity, int entityId,
                                     const CTimetableEntry* entry, int layout, const CPlanIndex* index) {
    CString text = BuildActivityHtml(data, activity, entry, true, entityId, layout, index);
    text.Replace(L"<b>", L"");
    text.Replace(L"</b>", L"");
    text.Replace(L"<br>", L" - ");
    // Record texts come back as written only after the markup is gone.
    text = UnescapeHtmlLiteText(text);
    // The name is followed by a blank even when no line comes after it; the trim removes that
    // blank.
    text.Trim(L"-, ");
    return text;
}

// With no entry the rooms line is missing although rooms are asked for: layout 0 gives name and
// supervisor, layouts 1 and 2 name and remark.
CString FormatActivityPlainText(const CScheduleData& data, const CActivity& activity, int layout) {
    return FormatActivityEntryPlainText(data, activity, 0, nullptr, layout);
}

CString BuildEntityKindColumn(CScheduleData& data, const CActivity& activity, const std::vector<int>& ids, int kind,
                              const CTimetableEntry* entry, bool stateFlag) {
    const bool dated = !data.HasDefaultStartDate();
    // The loop asks whether someone is replacing elsewhere only under these same two conditions,
    // so the index is brought up to date only then, once and before the first entity.
    if (stateFlag && dated) data.RebuildReplacementIndex();
    const COleDateTime start = IntervalStart(entry);
    const COleDateTime end = IntervalEnd(entry);

    CString lines;
    for (int id : ids) {
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end()) continue;
        const int type = entity->m_nType;
        // Kind 2 stands for people in general and takes every type but classes and rooms; the
        // other kinds match their own type only.
        if (type != kind && !(kind == kEntityOtherStaff && type != kEntityClass && type != kEntityRoom)) continue;
        const CString name = EscapeHtmlLiteText(entity->m_strName);
        // Rooms get no state icons. With no entry each is listed; with one, a room taken elsewhere
        // is left out of the column.
        if (kind == kEntityRoom) {
            if (!entry) {
                lines += name + Icon(type + 6) + L"<br>";
            } else if (!entry->IsRoomTakenElsewhere(data, id)) {
                // Role 1 gets icon 20 in place of the usual room icon, whose index is the type
                // plus 6.
                const bool ownBooking = entry->GetRoomRole(data, id) == 1;
                lines += name + Icon(ownBooking ? 20 : type + 6) + L"<br>";
            }
            continue;
        }
        lines += name + Icon(type + 6);
        // Icon 17 marks someone who is not a member, such as a replacement added from the entry,
        // or a member who is replaced. It is asked without an entry too, with the unplaced date as
        // both ends.
        if (!activity.HasEntityId(data, id) ||
            entity->IsReplacedOut(data, start, end, activity.m_nId))
            lines += Icon(17);
        // Icon 15 marks someone who cannot be counted on for this lesson. One reason is enough,
        // and several still give a single icon.
        if (stateFlag && entry) {
            if (!entity->TakesPartIn(data, *entry) || entity->IsAbsent(start, end) ||
                !entity->IsAvailable(data, start, end) ||
                (dated && data.IsEntityReplacingElsewhere(*entry, entity->m_nId)))
                lines += Icon(15);
        }
        lines += L"<br>";
    }
    // Each line ends in a break tag of four characters; the last is cut off so that the cell has
    // no empty line. An empty list still gives a table with an empty cell, not an empty string.
    if (lines.GetLength() >= 4 && lines.Right(4) == L"<br>") lines.Truncate(lines.GetLength() - 4);
    CString column;
    column.Format(L"<table><tr><td>%s</td></tr></table>", lines);
    return column;
}

// Builds two table rows side by side, room names above and their people below. Both must gain a
// cell for the same room in the same pass, or people would stand under the wrong room.
CString BuildRoomPairsColumn(const CScheduleData& data, const CActivity& activity, const std::vector<int>& rooms,
                             const std::vector<CRoomPair>& pairs, const CTimetableEntry* entry, bool stateFlag) {
    const COleDateTime start = IntervalStart(entry);
    const COleDateTime end = IntervalEnd(entry);
    CString headers;
    CString bodies;
    for (int roomId : rooms) {
        const auto room = data.FindEntity(roomId);
        if (room == data.m_arrEntities.end()) continue;
        // Staff whose paired rooms are all skipped here turn up in BuildStaffColumn, which asks
        // the same question through HasFreePairedRoom.
        if (stateFlag && entry && entry->IsRoomTakenElsewhere(data, roomId)) continue;
        CString body;
        for (const CRoomPair& pair : pairs) {
            if (pair.m_nRoom != roomId) continue;
            const auto entity = data.FindEntity(pair.m_nEntity);
            if (entity == data.m_arrEntities.end()) continue;
            if (!body.IsEmpty()) body += L"<br>";
            body += EscapeHtmlLiteText(entity->m_strName) + L" " + Icon(entity->m_nType + 6);
            if (stateFlag && entry) {
                if (entity->IsAbsent(start, end) ||
                    !entity->IsAvailable(data, start, end))
                    body += Icon(15);
                if (!activity.HasEntityId(data, entity->m_nId)) body += Icon(17);
            }
        }
        // A room without known people gets neither cell, which keeps the two rows equally long.
        if (body.IsEmpty()) continue;
        headers.AppendFormat(L"<td> %s %s<br><hr color=blue></td>", EscapeHtmlLiteText(room->m_strName),
                             Icon(room->m_nType + 6));
        bodies += L"<td>" + body + L"</td>";
    }
    if (headers.IsEmpty()) return CString();
    CString column;
    column.Format(L"<table><tr>%s</tr><tr>%s</tr></table>", headers, bodies);
    return column;
}

CString BuildStaffColumn(const CScheduleData& data, const CActivity& activity, const std::vector<CRoomPair>& pairs,
                         const CTimetableEntry* entry, bool stateFlag) {
    if (!entry || pairs.empty()) return CString();
    std::vector<int> ids;
    auto collectStaff = [&](int id) {
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end() || !IsStaffEntityType(entity->m_nType)) return;
        // Staff are collected when no pair names them or, with the state flag, when none of their
        // paired rooms is free. Someone paired with rooms 5 and 6 stays out while 6 is free and
        // goes in once both are taken.
        if (!IsNamedInPairs(*entity, pairs) || (stateFlag && !HasFreePairedRoom(data, *entity, pairs, *entry)))
            ids.push_back(id);
    };
    auto collectRoom = [&](int id) {
        const auto entity = data.FindEntity(id);
        if (entity != data.m_arrEntities.end() && !IsNamedInPairs(*entity, pairs)) ids.push_back(id);
    };
    // The same id may come from the activity and from the entry; the repeats are dropped after
    // sorting.
    for (int id : activity.m_arrMembers) collectStaff(id);
    for (int id : activity.m_arrRooms) collectRoom(id);
    for (const CReplacement& replacement : entry->m_arrReplacements) collectStaff(replacement.m_nEntity);
    for (int id : entry->m_arrRooms) collectRoom(id);
    if (ids.empty()) return CString();

    // The sort gives the order of display and has to come before unique, which drops only
    // neighbouring repeats.
    std::sort(ids.begin(), ids.end(), LessEntityByTypeName(data));
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const COleDateTime start = entry->m_dtStart;
    const COleDateTime end = entry->GetEndTime();
    CString entries;
    for (int id : ids) {
        // Needs no end check because both collectors have already dropped ids the plan does not
        // know.
        const CEntity& entity = *data.FindEntity(id);
        entries += EscapeHtmlLiteText(entity.m_strName) + L" " + Icon(entity.m_nType + 6);
        if (entity.IsAbsent(start, end) || !entity.IsAvailable(data, start, end))
            entries += Icon(15);
        if (!activity.HasEntity(entity) || entity.IsReplacedOut(data, start, end, activity.m_nId))
            entries += Icon(17);
    }
    CString column;
    column.Format(L"<table><tr><td>%s<ilst index=12 width=16 height=16><br><hr color=red><br>%s</td></tr></table>",
                  LoadResString(kStaffHeaderId), entries);
    return column;
}

CString BuildTimetableEntryTip(CScheduleData& data, const CActivity& activity, bool namedHeader,
                               const CTimetableEntry* entry, bool type0Column) {
    CString header = LoadResString(kActivityHeaderId);
    if (namedHeader) header.Format(L"%s <ilst index=2 width=16 height=16>", EscapeHtmlLiteText(activity.GetDisplayName()));
    CString tip;
    tip.Format(L"<td><center><h2>%s</h2></center><br><hr color=green></td><right>", header);

    // A copy, since replacements are added and the list is sorted while the activity must stay as
    // it is. The replacements then show among the people of the entry.
    std::vector<int> ids = activity.m_arrMembers;
    if (entry)
        for (const CReplacement& replacement : entry->m_arrReplacements) ids.push_back(replacement.m_nEntity);
    std::sort(ids.begin(), ids.end(), LessEntityByTypeName(data));

    tip += L"<table><tr>";
    auto column = [&tip](const CString& text) { tip += L"<td>" + text + L"</td>"; };
    // Classes get their state icons in either case, while the other columns show them only with
    // the named header.
    if (type0Column) column(BuildEntityKindColumn(data, activity, ids, 0, entry, true));
    // A written location stands in place of all rooms, so rooms and pairs are not looked at. Its
    // icon 10 is that of a room, type 4 plus 6.
    if (!activity.m_strLocation.IsEmpty()) {
        column(BuildEntityKindColumn(data, activity, ids, 2, entry, namedHeader));
        tip += L"<td>" + EscapeHtmlLiteText(activity.m_strLocation) + Icon(10) + L"</td>";
    } else {
        std::vector<int> rooms;
        std::vector<CRoomPair> pairs;
        if (entry) {
            entry->GetRoomsByAssociation(data, rooms);
            // A null result leaves the pairs empty, which leads to the simple columns of people
            // and rooms below.
            if (const std::vector<CRoomPair>* applying = entry->GetAssociationPairs(data)) pairs = *applying;
        } else {
            rooms = activity.m_arrRooms;
            pairs = activity.m_arrPairs;
        }
        std::sort(rooms.begin(), rooms.end(), LessEntityByTypeName(data));
        // With pairs, people are shown under their rooms, and the staff column adds those without
        // a usable pairing. Without pairs, people and rooms each get a column of their own.
        if (!pairs.empty()) {
            column(BuildRoomPairsColumn(data, activity, rooms, pairs, entry, namedHeader));
            const CString staff = BuildStaffColumn(data, activity, pairs, entry, namedHeader);
            if (!staff.IsEmpty()) column(staff);
        } else {
            column(BuildEntityKindColumn(data, activity, ids, 2, entry, namedHeader));
            if (!rooms.empty()) column(BuildEntityKindColumn(data, activity, rooms, 4, entry, namedHeader));
        }
    }
    tip += L"</tr></table></right>";
    return tip;
}
