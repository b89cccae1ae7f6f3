// The digest of everything the document text is written from, taken straight from the records.
#include <bit>

#include "model/file_value_text.h"
#include "model/schedule_data.h"
#include "model/text_digest.h"

namespace {

// 1 January and 1 July 2000, 00:00 UTC: the clock times of the time zone at these moments tell
// the zone the times of day (kept on 1 January 2000) are written in.
constexpr __time64_t kZoneProbes[] = {946684800, 962409600};

// Feeds values to a digest as 64-bit words, gathered so that the digest takes them in large
// pieces. Every value goes in with its kind's full width and every text and list with its
// length first, so that two different stores cannot give the same sequence of words.
class CValueFeed {
public:
    // The digest is held by reference and written to until this object is destroyed, so it has to
    // outlive the feed.
    explicit CValueFeed(CTextDigest& digest) : m_digest(digest) {}
    // Hands on the words still waiting in the buffer; the digest lacks them until this has run.
    ~CValueFeed() { Flush(); }

    // The buffer is handed on as soon as it fills, out of line, so that this stays small enough
    // to be taken in place at each of its many calls.
    void Word(std::uint64_t value) {
        // There is always a free slot here, because the word that fills the buffer also empties
        // it.
        m_words[m_used] = value;
        if (++m_used == kWords) Flush();
    }
    // A negative number is sign-extended, so -1 gives the same word whether it came from an int or
    // a long long.
    void Int(long long value) { Word(static_cast<std::uint64_t>(value)); }
    void Date(const COleDateTime& date) {
        // The exact bits go in, not a rounded or printed form, so the smallest difference in the
        // double counts. The status follows as a word of its own, which keeps apart two dates with
        // equal doubles but different statuses.
        Word(std::bit_cast<std::uint64_t>(static_cast<double>(date)));
        Int(date.GetStatus());
    }
    void Span(const COleDateTimeSpan& span) {
        Word(std::bit_cast<std::uint64_t>(static_cast<double>(span)));
        Int(span.GetStatus());
    }
    // Packs two characters into a word, the first in the low half. "abc" gives three words: 3,
    // then 0x0000006200000061, then 0x63. An empty text gives the single word 0.
    void Text(const CString& text) {
        const std::wstring& chars = text.str();
        Word(chars.size());
        const std::size_t pairs = chars.size() / 2;
        for (std::size_t i = 0; i < pairs; ++i)
            Word(static_cast<std::uint32_t>(chars[2 * i]) |
                 static_cast<std::uint64_t>(static_cast<std::uint32_t>(chars[2 * i + 1])) << 32);
        // The odd last character leaves the high half zero, as a final null character would; the
        // length word tells the two apart.
        if (chars.size() % 2 != 0) Word(static_cast<std::uint32_t>(chars.back()));
    }
    // Ids go in as they are stored, so the same ids in another order give another sequence.
    void Ids(const std::vector<int>& ids) {
        Word(ids.size());
        for (int id : ids) Int(id);
    }
    void Pairs(const std::vector<CRoomPair>& pairs) {
        Word(pairs.size());
        for (const CRoomPair& pair : pairs) {
            Int(pair.m_nRoom);
            Int(pair.m_nEntity);
        }
    }
    void Look(COLORREF background, COLORREF foreground, int hatch) {
        Int(background);
        Int(foreground);
        Int(hatch);
    }

private:
    void Flush();

    // 512 words of 8 bytes make pieces of 4096 bytes.
    static constexpr std::size_t kWords = 512;
    CTextDigest& m_digest;
    // Not initialised: only the first m_used words hold values, and Flush reads no further.
    std::uint64_t m_words[kWords];
    std::size_t m_used = 0;
};

void CValueFeed::Flush() {
    // The words go in as they lie in memory, so the byte order of the machine is part of the
    // digest. When the destructor finds the buffer just emptied, the length passed is 0.
    m_digest.Add(reinterpret_cast<const unsigned char*>(m_words), m_used * sizeof m_words[0]);
    m_used = 0;
}

}  // namespace

// Walks the collections in one fixed order and feeds their fields without names or markers. The
// order of the calls is therefore part of the result: moving, adding or dropping one changes the
// digest of unchanged records. A field that is not fed here cannot show up as a difference.
std::uint64_t CScheduleData::DigestRecords() const {
    CTextDigest digest;
    {
        // The braces end the feed's life before the digest's value is read, so that its destructor
        // has delivered the last words.
        CValueFeed feed(digest);
        // The document's own values, the colours the records' colours are written against and
        // the time zone the times of day are written in.
        feed.Int(static_cast<long long>(m_arrEntities.empty()));
        // The results of the two getters go in beside the stored dates, so a difference in either
        // shows.
        feed.Date(GetFirstWeekdayDate());
        feed.Date(GetStartDate());
        feed.Date(m_dtStartDate);
        feed.Date(m_dtFirstWeekday);
        feed.Int(m_nDays);
        feed.Int(m_nPopulation);
        feed.Int(m_nDuration);
        feed.Int(m_nDispersion);
        feed.Int(m_nHourIndex);
        feed.Int(m_nTitleFormat);
        feed.Int(m_nDefaultChimeSet);
        feed.Int(m_tDayStart);
        // These come from the Windows settings, so the same records give another digest once the
        // user changes the colours.
        feed.Int(GetSysColor(COLOR_WINDOW));
        feed.Int(GetSysColor(COLOR_WINDOWTEXT));
        feed.Int(GetSysColor(COLOR_BTNSHADOW));
        // Two probes tell zones apart that agree for half the year. With UTC+1 and an hour of
        // summer time the words are 1, 0, 2, 0; without summer time they are 1, 0, 1, 0.
        for (const __time64_t probe : kZoneProbes) {
            const CLocalClock clock = GetLocalClock(probe);
            feed.Int(clock.hour);
            feed.Int(clock.minute);
        }

        feed.Word(m_arrChimeSets.size());
        for (const CChimeSet& chimeSet : m_arrChimeSets) {
            feed.Int(chimeSet.m_nId);
            feed.Text(chimeSet.m_strName);
            // The inner count marks where this set's intervals end and the next set begins.
            feed.Word(chimeSet.m_arrIntervals.size());
            for (const CChimeInterval& interval : chimeSet.m_arrIntervals) {
                feed.Int(interval.m_tStart);
                feed.Text(interval.m_strBreak);
            }
        }

        feed.Word(m_arrEntities.size());
        for (const CEntity& entity : m_arrEntities) {
            feed.Look(entity.m_crBackground, entity.m_crForeground, entity.m_nHatch);
            feed.Int(entity.m_nId);
            feed.Int(entity.m_nDefaultPlace);
            feed.Int(entity.m_nChimeSet);
            feed.Int(entity.m_nOverlaps);
            // The addresses are listed so that the loop reads the twelve texts in place instead of
            // copying them. Their order counts like that of the other fields: exchanging the two
            // phone numbers changes the digest.
            for (const CString* text : {&entity.m_strName, &entity.m_strAddress, &entity.m_strCompany,
                                        &entity.m_strDepartment, &entity.m_strEmail, &entity.m_strFax,
                                        &entity.m_strEducator, &entity.m_strJob, &entity.m_strOffice,
                                        &entity.m_strPhone, &entity.m_strPhone2, &entity.m_strCode})
                feed.Text(*text);
            feed.Date(entity.m_dtRegistration);
            feed.Date(entity.m_dtCompletion);
            feed.Int(entity.m_bUnavailable);
            // The number of days is the same for each entity, so no count is needed. Days beyond
            // the entity's m_nDays are fed as well.
            for (int i = 0; i < kMaxPlanDays; ++i) {
                feed.Int(entity.m_tDayStart[i]);
                feed.Int(entity.m_tDayEnd[i]);
            }
            feed.Int(entity.m_nDays);
            feed.Int(entity.m_nAllowedWindows);
            feed.Int(entity.m_nAllowedDoors);
            feed.Int(entity.m_nType);
            feed.Word(entity.m_arrAbsences.size());
            for (const CAbsence& absence : entity.m_arrAbsences) {
                // The entity id stored in the absence is fed for itself, although the absence
                // already sits inside an entity.
                feed.Int(absence.m_nEntity);
                feed.Date(absence.m_dtStart);
                feed.Span(absence.m_tsLength);
                feed.Int(absence.m_bWholeDay);
                feed.Int(absence.m_bPaid);
                feed.Int(absence.m_bApproved);
                feed.Text(absence.m_strReason);
                feed.Text(absence.m_strCategory);
                feed.Text(absence.m_strRemark);
                feed.Text(absence.m_strFund);
            }
            feed.Word(entity.m_arrFunds.size());
            for (const CFund& fund : entity.m_arrFunds) {
                feed.Span(fund.m_tsLength);
                feed.Text(fund.m_strName);
            }
        }

        feed.Word(m_arrGroups.size());
        for (const CActivityGroup& group : m_arrGroups) {
            feed.Int(group.m_nId);
            feed.Text(group.m_strName);
            feed.Look(group.m_crBackground, group.m_crForeground, group.m_nHatch);
        }

        feed.Word(m_arrActivities.size());
        for (const CActivity& activity : m_arrActivities) {
            feed.Text(activity.m_strName);
            feed.Text(activity.m_strRemark);
            feed.Text(activity.m_strLocation);
            feed.Text(activity.m_strSupervisor);
            feed.Text(activity.m_strLevel);
            feed.Int(activity.m_nId);
            feed.Int(activity.m_nGroup);
            feed.Int(activity.m_nChimeSet);
            feed.Look(activity.m_crBackground, activity.m_crForeground, activity.m_nHatch);
            feed.Int(activity.m_nDispersion);
            feed.Int(activity.m_nPosition);
            // Each list brings its own length, so an id cannot slip from one to the next
            // unnoticed: members 1, 2 with room 3 give 2, 1, 2, 1, 3, while member 1 with rooms 2,
            // 3 gives 1, 1, 2, 2, 3.
            feed.Ids(activity.m_arrMembers);
            feed.Ids(activity.m_arrRooms);
            feed.Pairs(activity.m_arrPairs);
            feed.Span(activity.m_tsDuration);
            feed.Span(activity.m_tsMeeting);
        }

        feed.Word(m_arrEntries.size());
        for (const CTimetableEntry& entry : m_arrEntries) {
            feed.Int(entry.m_nActivity);
            feed.Date(entry.m_dtStart);
            feed.Date(entry.m_dtUnmovedStart);
            feed.Span(entry.m_tsLength);
            feed.Text(entry.m_strRemark);
            feed.Int(entry.m_nState);
            feed.Int(entry.m_bState3);
            feed.Int(entry.m_bState6);
            feed.Int(entry.m_bLinked);
            feed.Word(entry.m_arrReplacements.size());
            for (const CReplacement& replacement : entry.m_arrReplacements) {
                feed.Int(replacement.m_nEntity);
                feed.Int(replacement.m_nReplacing);
                feed.Int(replacement.m_bPaid);
                feed.Int(replacement.m_bExtending);
                feed.Text(replacement.m_strRemark);
                feed.Text(replacement.m_strFund);
            }
            feed.Ids(entry.m_arrRooms);
            feed.Pairs(entry.m_arrPairs);
        }

        feed.Word(m_arrKeys.size());
        for (const CActivityKey& key : m_arrKeys) {
            feed.Int(key.m_nActivity);
            feed.Int(key.m_nEntity);
            feed.Text(key.m_strCode);
        }
    }
    // Read only here, after the feed has flushed.
    return digest.Value();
}
