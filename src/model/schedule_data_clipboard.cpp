#include <algorithm>

#include "model/deletion_toll.h"
#include "model/description_texts.h"
#include "model/schedule_data.h"

namespace {

constexpr UINT kPasteActivitySimilarId = 60418;
constexpr UINT kPasteActivityCaptionId = 60419;
constexpr UINT kPasteActivitySimilarSharedId = 63040;

int CountLessons(const CScheduleData& data, int activityId) {
    return static_cast<int>(std::count_if(data.m_arrEntries.begin(), data.m_arrEntries.end(),
                                          [activityId](const CTimetableEntry& e) { return e.m_nActivity == activityId; }));
}

}  // namespace

void CScheduleData::MergeChimeSet(const CChimeSet& set) {
    for (CChimeSet& existing : m_arrChimeSets) {
        if (existing.m_strName.CompareNoCase(set.m_strName) == 0) {
            existing.m_arrIntervals = set.m_arrIntervals;
            return;
        }
    }
    AddOrReplaceChimeSet(set);
}

int CScheduleData::PasteActivity(CActivity activity) {
    const auto current = FindCurrentEntity();
    if (current == m_arrEntities.end()) return 0;
    const int currentId = current->m_nId;
    const bool currentIsType0 = current->m_nType == kEntityClass;

    // The pasted activity's id belongs to the document it came from; it must not hide an
    // activity of this store from the search.
    activity.m_nId = 0;
    if (currentIsType0) {
        auto similar = FindSimilarActivity(activity, m_arrActivities.begin());
        while (similar != m_arrActivities.end()) {
            // Yes deletes a similar activity of the current entity alone, with what goes along; one
            // shared with others only loses the current entity, and its lessons stay with them.
            const CString similarText = FormatActivityPlainText(*this, *similar, 0);
            CString text;
            if (similar->m_arrMembers.size() == 1)
                text.Format(kPasteActivitySimilarId, similarText.GetString(),
                            DeletionTollText(CountDeletionToll(*this, {}, {similar->m_nId})).GetString());
            else
                text.Format(kPasteActivitySimilarSharedId, similarText.GetString(), current->m_strName.GetString(),
                            current->m_strName.GetString(), CountLessons(*this, similar->m_nId));
            CString caption;
            caption.LoadString(kPasteActivityCaptionId);
            const MessageAnswer answer = Answerer().Ask(text, caption, MessageButtons::YesNoCancel, MessageIcon::Question);
            if (answer == MessageAnswer::Cancel) return 0;
            if (answer == MessageAnswer::Yes && similar->m_arrMembers.size() == 1) {
                // The search goes on with the activity that takes the deleted one's place.
                const auto index = similar - m_arrActivities.begin();
                DeleteActivity(similar->m_nId);
                similar = FindSimilarActivity(activity, m_arrActivities.begin() + index);
                continue;
            }
            if (answer == MessageAnswer::Yes) similar->RemoveEntity(*this, currentId);
            similar = FindSimilarActivity(activity, similar + 1);
        }
    }

    activity.m_nId = GetNextActivityId();
    std::vector<int> members;
    bool levelNamesDroppedMember = false;
    for (int id : activity.m_arrMembers) {
        const auto entity = FindEntity(id);
        if (entity == m_arrEntities.end()) continue;
        if (currentIsType0 && entity->m_nType == kEntityClass) {
            levelNamesDroppedMember = levelNamesDroppedMember || entity->m_strName.CompareNoCase(activity.m_strLevel) == 0;
            continue;
        }
        members.push_back(id);
    }
    activity.m_arrMembers = std::move(members);
    // A task copied from one class names that class as its level; pasted for another class it
    // names the class it now belongs to ("German 5a" pasted for 5c reads "German 5c").
    if (levelNamesDroppedMember) activity.m_strLevel = current->m_strName;
    activity.AddEntity(*this, currentId);
    m_arrActivities.push_back(std::move(activity));
    return 1;
}
