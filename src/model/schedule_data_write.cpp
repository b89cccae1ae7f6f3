// Writing the whole document into its XML text.
#include <algorithm>
#include <bit>
#include <string>
#include <string_view>

#include "model/document_values.h"
#include "model/file_value_text.h"
#include "model/record_lookups.h"
#include "model/record_text_pieces.h"
#include "model/record_xml.h"
#include "model/schedule_data.h"
#include "model/settle_moved_entry_states.h"
#include "model/text_digest.h"
#include "model/time_values.h"
#include "model/xml_document.h"
#include "model/xml_text_writer.h"
#include "platform/core/atomic_file.h"
#include "platform/core/load_res_string.h"

namespace {

constexpr UINT kWritingLabelId = 60404;
constexpr const wchar_t* kDocumentDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\r\n";
// Characters of text the digest of the modified test takes at a time.
constexpr std::size_t kDigestPiece = 16384;
// Characters of text a save writes into the file at a time: the text is never held whole.
constexpr std::size_t kFilePiece = 65536;
// This mark goes to the file directly, not through the writer, so it is no part of the digest that
// WriteDocumentFile returns. DigestDocumentText leaves it out too, which keeps the two values
// comparable.
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
// Records of each list written as one piece: some 20,000 to 40,000 code units of text.
constexpr std::size_t kEntitiesPerPiece = 32;
constexpr std::size_t kActivitiesPerPiece = 64;
// A list that does not divide evenly ends in a shorter piece: 600 entries make pieces of 256, 256
// and 88.
constexpr std::size_t kEntriesPerPiece = 256;

// UTF-16 code units as their little-endian bytes.
void WriteUtf16Le(CAtomicFile& file, std::u16string_view text) {
    // On a little-endian machine the units already lie in memory as the file needs them, so they
    // go out in one write. Elsewhere the loop below puts the low byte first: 0x20AC becomes AC 20.
    if constexpr (std::endian::native == std::endian::little) {
        file.Write(text.data(), text.size() * sizeof(char16_t));
        return;
    }
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    file.Write(bytes);
}

// A whole-day absence reads back at 01:00 for one hour unless its own start time and length
// are written beside the older form.
constexpr int kWholeDayStartMinutes = 60;
constexpr int kWholeDayLengthMinutes = 60;

// The state an entry is written with: its computed state, where a moved entry of a dated plan
// counts as settled.
int StateForFile(const CScheduleData& data, const CRecordLookups& lookups, const CTimetableEntry& entry) {
    // The document is const here, so the settled state is worked out for the text alone and the
    // stored one stays as it is. DigestDocumentText needs this, because it runs without
    // PrepareForWrite. A moved entry whose activity is missing is written as 2, although
    // SettleMovedEntryStates leaves such an entry alone.
    int state = entry.GetState(data, lookups);
    if (state == kStateMoved && !data.HasDefaultStartDate()) {
        const CActivity* activity = lookups.FindActivity(entry.m_nActivity);
        state = activity && activity->m_nGroup != 0 ? 8 : 2;
    }
    return state;
}

// About the length of the text the store will give, so that a large plan is not copied again
// and again while it grows. The sizes are those of plain records; long names and remarks only
// make the text grow once more.
std::size_t EstimateDocumentLength(const CScheduleData& data) {
    // The clamp also keeps a negative day count from turning into a huge unsigned number. With 7
    // days, an entity without absences or funds counts 100 + 50 * 7 = 450 characters.
    const std::size_t days = static_cast<std::size_t>(std::clamp(data.m_nDays, 0, kMaxPlanDays));
    std::size_t length = 400 + 150 * data.m_arrChimeSets.size() + 80 * data.m_arrGroups.size() +
                         60 * data.m_arrKeys.size();
    for (const CChimeSet& chimeSet : data.m_arrChimeSets) length += 60 * chimeSet.m_arrIntervals.size();
    for (const CEntity& entity : data.m_arrEntities)
        length += 100 + 50 * days + 150 * (entity.m_arrAbsences.size() + entity.m_arrFunds.size());
    for (const CActivity& activity : data.m_arrActivities)
        length += 150 + 60 * (activity.m_arrMembers.size() + activity.m_arrRooms.size() + activity.m_arrPairs.size());
    for (const CTimetableEntry& entry : data.m_arrEntries)
        length += 100 + 80 * (entry.m_arrReplacements.size() + entry.m_arrRooms.size() + entry.m_arrPairs.size());
    return length;
}

// What every entry's element is written with.
struct CEntryWriting {
    // The document and the lookups are held by reference, so both must outlive the writing of the
    // last entry.
    const CScheduleData& data;
    const CRecordLookups& lookups;
    bool dated;
    COleDateTime startDate;
};

// Runs on other threads for several pieces at once, so it may only read the document and the
// lookups, and it writes to nothing but the writer it is given.
void WriteEntry(CXmlTextWriter& out, const CEntryWriting& with, const CTimetableEntry& entry) {
    CFileValueText& value = out.Values();
    out.Start(L"ENTRY");
    out.IntAttribute(L"ACTIVITY", entry.m_nActivity);
    out.IntAttribute(L"STATUS", StateForFile(with.data, with.lookups, entry));
    out.Attribute(L"DAY", value.FileDate(entry.m_dtStart));
    out.Attribute(L"START", value.ClockTime(entry.m_dtStart));
    // The place before the move is written only for a dated plan, and only when it differs from
    // the present start by more than the comparison tolerates. It is stored as minutes from the
    // plan's start date: 2 days and 90 minutes after it gives 2 * 1440 + 90 = 2970. An unplaced
    // date has no such distance and is written as 0.
    if (with.dated && CompareTimesApprox(entry.m_dtStart, entry.m_dtUnmovedStart) != 0) {
        const COleDateTime& unmoved = entry.m_dtUnmovedStart;
        if (unmoved.GetStatus() == COleDateTime::valid && IsUnplacedDate(unmoved))
            out.Attribute(L"ORIGINAL", L"0");
        else
            out.IntAttribute(L"ORIGINAL", WholeMinutes((unmoved - with.startDate).m_span));
    }
    out.Attribute(L"DURATION", value.HoursMinutes(entry.m_tsLength));
    if (!entry.m_strRemark.IsEmpty()) out.Attribute(L"REMARK", entry.m_strRemark);

    // Replacements and rooms share this element, so either list is enough to open it. A room
    // becomes a REPLACE with nothing but its ENTITY, after the real replacements.
    if (!entry.m_arrReplacements.empty() || !entry.m_arrRooms.empty()) {
        out.Element(L"REPLACEMENTS", [&] {
            for (const CReplacement& replacement : entry.m_arrReplacements) {
                out.Start(L"REPLACE");
                out.IntAttribute(L"ENTITY", replacement.m_nEntity);
                if (replacement.m_nReplacing != 0) out.IntAttribute(L"REPLACING", replacement.m_nReplacing);
                if (replacement.m_bPaid) out.Attribute(L"PAID", L"TRUE");
                if (replacement.m_bExtending) out.Attribute(L"EXTENDING", L"TRUE");
                if (!replacement.m_strFund.IsEmpty()) out.Attribute(L"FUND", replacement.m_strFund);
                if (!replacement.m_strRemark.IsEmpty()) out.Attribute(L"REMARK", replacement.m_strRemark);
                out.End();
            }
            for (int room : entry.m_arrRooms) {
                out.Start(L"REPLACE");
                out.IntAttribute(L"ENTITY", room);
                out.End();
            }
        });
    }
    if (!entry.m_arrPairs.empty()) {
        out.Element(L"ASSOCIATIONS", [&] { WriteRoomPairs(out, L"ASSOCIATE", entry.m_arrPairs); });
    }
    out.End();
}

}  // namespace

// Changes the document itself, so it must run before BuildDocumentText, which is const and writes
// what it finds. The plan is noted as changed first because the steps below edit entries, entities
// and chime sets in place.
void CScheduleData::PrepareForWrite() {
    NotePlanChanged();
    SettleMovedEntryStates(*this);

    // The day count is bounded before it serves as an index into the day starts of each entity.
    const int days = std::clamp(m_nDays, 0, kMaxPlanDays);
    for (CEntity& entity : m_arrEntities) {
        // Rooms keep their day starts as they are. For other entities a start earlier than the
        // plan's own is raised to it, and a later one stays.
        if (entity.m_nType == kEntityRoom) continue;
        for (int i = 0; i < days; ++i)
            if (entity.m_tDayStart[i] < m_tDayStart) entity.m_tDayStart[i] = m_tDayStart;
    }

    // A single chime set is written with id 1; the references to it follow it there.
    RenumberSoleChimeSet();
}

void CScheduleData::WriteXml(CXmlDocument& doc) { doc.SetDocumentText(CString(WriteDocumentText().GetWideText())); }

// Keeps the whole text in memory, as no spill is set. That is why the writer reserves the
// estimated length of the document here and not just the room for a few pieces.
CXmlTextWriter CScheduleData::WriteDocumentText() {
    PrepareForWrite();
    CXmlTextWriter out(kDocumentDeclaration);
    out.Reserve(EstimateDocumentLength(*this));
    BuildDocumentText(out);
    return out;
}

// Gives the digest of the text written, or 0 when the file does not open or the mark cannot be
// written. The document has been prepared by then in either case.
std::uint64_t CScheduleData::WriteDocumentFile(CAtomicFile& file) {
    PrepareForWrite();
    if (!file.Open() || !file.Write(kUtf16LeMark)) return 0;
    CTextDigest digest;
    CXmlTextWriter out(kDocumentDeclaration);
    out.Reserve(2 * kFilePiece);
    // File and digest take the same pieces in the same order, so the digest describes the text
    // without reading the file back.
    out.SetSpill(kFilePiece, [&](std::u16string_view piece) {
        digest.AddUtf16Le(piece);
        WriteUtf16Le(file, piece);
    });
    BuildDocumentText(out);
    return digest.Value();
}

// Leaves the document untouched, unlike the two functions above. Its pieces are smaller than those
// of WriteDocumentFile, but CTextDigest carries an incomplete stripe over to the next call, so
// equal text gives an equal value however it is cut.
std::uint64_t CScheduleData::DigestDocumentText() const {
    CTextDigest digest;
    CXmlTextWriter out(kDocumentDeclaration);
    out.Reserve(2 * kDigestPiece);
    out.SetSpill(kDigestPiece, [&](std::u16string_view piece) { digest.AddUtf16Le(piece); });
    BuildDocumentText(out);
    return digest.Value();
}

// The one place that lays out the document, shared by saving and digesting, so that both produce
// the text by the same rules. The order of the elements and attributes is part of the digest:
// changing it changes the value for an unchanged plan.
void CScheduleData::BuildDocumentText(CXmlTextWriter& out) const {
    const CRecordLookups lookups(*this);
    IProgress& progress = Host().ShowProgress(LoadResString(kWritingLabelId));
    progress.SetRange(0, 6);
    progress.SetStep(1);

    // The long lists are written on other threads meanwhile; the text comes out as written in order.
    // Their lookups only read the maps built here.
    m_arrEntities.BuildIndex();
    m_arrActivities.BuildIndex();
    m_arrChimeSets.BuildIndex();
    CRecordTextPieces pieces;
    using Piece = CXmlTextWriter;
    // The callbacks hold references to the document and the lookups, and the number returned names
    // the list when WriteList later puts it in its place.
    const int entities = pieces.AddList(m_arrEntities.size(), kEntitiesPerPiece, [&](Piece& piece, std::size_t i) {
        m_arrEntities[i].WriteXml(piece, *this);
    });
    const int activities = pieces.AddList(m_arrActivities.size(), kActivitiesPerPiece, [&](Piece& piece, std::size_t i) {
        m_arrActivities[i].WriteXml(piece, lookups);
    });
    // Worked out once before the threads start, so every entry is measured from the same start
    // date.
    const CEntryWriting entryWriting{*this, lookups, !HasDefaultStartDate(), GetStartDate()};
    const int entries = pieces.AddList(m_arrEntries.size(), kEntriesPerPiece, [&](Piece& piece, std::size_t i) {
        WriteEntry(piece, entryWriting, m_arrEntries[i]);
    });
    // Comes after all three lists are added. From here on other threads read the records while
    // this one writes the short sections, so nothing below may change the document.
    pieces.Start();

    out.Start(L"DOCUMENT");
    out.Attribute(L"VERSION", L"1.0");
    progress.StepIt();

    out.Start(L"GENERAL");
    out.Attribute(L"FIRST_WEEKDAY", FormatFileDate(GetFirstWeekdayDate()));
    out.Attribute(L"DATE", FormatFileDate(GetStartDate()));
    out.IntAttribute(L"DAYS", m_nDays);
    out.IntAttribute(L"POPULATION", m_nPopulation);
    out.IntAttribute(L"DURATION", m_nDuration);
    out.IntAttribute(L"DISPERSION", m_nDispersion);
    out.IntAttribute(L"HOUR_INDX", m_nHourIndex);
    // Format 0 is left out, 1 is written as DATE, and any other value as DAYS.
    if (m_nTitleFormat != 0) out.Attribute(L"TITLE_FORMAT", m_nTitleFormat == 1 ? L"DATE" : L"DAYS");
    out.End();
    progress.StepIt();

    // A sole chime set with id 7 is written with id 1, and so is the default. The override is
    // needed here because a digest may be taken before PrepareForWrite has renumbered the set.
    const bool singleChimeSet = m_arrChimeSets.size() == 1;
    out.Start(L"CHIMES");
    out.IntAttribute(L"DEFAULT", singleChimeSet ? 1 : m_nDefaultChimeSet);
    for (const CChimeSet& chimeSet : m_arrChimeSets) chimeSet.WriteXml(out, singleChimeSet ? 1 : chimeSet.m_nId);
    out.End();

    out.Element(L"ENTITIES", [&] { pieces.WriteList(entities, out); });

    out.Element(L"AVAILABILITY", [&] {
        // Absences belong to their entities in memory but form one flat list in the text, so each
        // names its owner by id. The funds below are written the same way.
        for (const CEntity& entity : m_arrEntities) {
            for (const CAbsence& absence : entity.m_arrAbsences) {
                out.Start(L"ABSENCE");
                out.IntAttribute(L"ENTITY", entity.m_nId);
                out.Attribute(L"DAY", FormatFileDate(absence.m_dtStart));
                if (!absence.m_bWholeDay) {
                    out.Attribute(L"START", absence.m_dtStart.Format(L"%H:%M"));
                    out.Attribute(L"DURATION", FormatHoursMinutes(absence.m_tsLength));
                }
                out.Attribute(L"CATEGORY", absence.m_strCategory);
                out.Attribute(L"REASON", absence.m_strReason);
                out.Attribute(L"FUND", absence.m_strFund);
                if (absence.m_bApproved) out.Attribute(L"APPROVED", L"YES");
                if (absence.m_bPaid) out.Attribute(L"PAID", L"YES");
                out.Attribute(L"REMARK", absence.m_strRemark);
                if (absence.m_bWholeDay && absence.m_dtStart.GetStatus() == COleDateTime::valid) {
                    // The older form keeps only the day; the time and length go beside it when they
                    // are not the ones the reader supplies.
                    const int startMinutes = absence.m_dtStart.GetHour() * 60 + absence.m_dtStart.GetMinute();
                    // A start of 01:00 gives 60 and with a length of one hour adds nothing. A
                    // start of 08:00 gives 480, and then both attributes are written, even if only
                    // one of the values differs.
                    if (startMinutes != kWholeDayStartMinutes ||
                        WholeMinutes(absence.m_tsLength.m_span) != kWholeDayLengthMinutes) {
                        out.Attribute(L"WHOLE_DAY_START", absence.m_dtStart.Format(L"%H:%M"));
                        out.Attribute(L"WHOLE_DAY_DURATION", FormatHoursMinutes(absence.m_tsLength));
                    }
                }
                out.End();
            }
        }
    });
    progress.StepIt();

    out.Element(L"REWARDS", [&] {
        for (const CEntity& entity : m_arrEntities) {
            for (const CFund& fund : entity.m_arrFunds) {
                out.Start(L"FUND");
                out.IntAttribute(L"ENTITY", entity.m_nId);
                out.Attribute(L"TAG", fund.m_strName);
                out.Attribute(L"DURATION", FormatHoursMinutes(fund.m_tsLength));
                out.End();
            }
        }
    });
    progress.StepIt();

    out.Element(L"GROUPS", [&] {
        for (const CActivityGroup& group : m_arrGroups) group.WriteXml(out);
    });
    progress.StepIt();

    out.Element(L"ACTIVITIES", [&] { pieces.WriteList(activities, out); });
    progress.StepIt();

    out.Element(L"TIMETABLE", [&] { pieces.WriteList(entries, out); });

    if (!m_arrKeys.empty()) {
        out.Element(L"KEYS", [&] {
            for (const CActivityKey& key : m_arrKeys) {
                // A key is written only while both its entity and its activity exist; one that
                // points at a deleted record is dropped from the text but stays in the document.
                if (!lookups.FindEntity(key.m_nEntity) || !lookups.FindActivity(key.m_nActivity)) continue;
                out.Start(L"KEY");
                out.IntAttribute(L"ENTITY", key.m_nEntity);
                out.IntAttribute(L"ACTIVITY", key.m_nActivity);
                out.Attribute(L"CODE", key.m_strCode);
                out.End();
            }
        });
    }
    out.End();
    // Callers read the digest or the text as soon as this function returns, so the writer has to
    // be finished here, after the root element is closed.
    out.Finish();
    progress.StepIt();

    Host().HideProgress();
}
