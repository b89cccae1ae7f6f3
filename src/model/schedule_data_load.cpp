// Loading the document from its file, saving it and the modified test.
#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/document_values.h"
#include "model/file_error_text.h"
#include "model/plan_check.h"
#include "model/plan_file_save.h"
#include "model/schedule_data.h"
#include "model/text_digest.h"
#include "model/xml_document.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_system.h"
#include "platform/core/load_res_string.h"

namespace {

constexpr UINT kErrorCaptionId = 60005;
constexpr UINT kSaveCaptionId = 60405;
constexpr UINT kSaveFileChangedId = 60406;
// The messages name the file and the reason: the system's, or where the text went wrong.
constexpr UINT kLoadNotAPlanInId = 63217;
constexpr UINT kLoadFileErrorInId = 63218;
constexpr UINT kSaveFileErrorInId = 63219;
constexpr UINT kDamagedValueId = 63221;
constexpr UINT kDamagedValueAtId = 63400;
constexpr UINT kRecordOfElementId = 63401;
constexpr UINT kDroppedOnOpenId = 63000;
constexpr UINT kDroppedMoreId = 63001;
constexpr UINT kDroppedCaptionId = 63012;
constexpr UINT kSaveOutOfMemoryId = 63014;
// The changed-file question's Yes says where the file as it is now goes.
constexpr UINT kKeptAsBackupId = 63290;
constexpr UINT kKeptAsideId = 63291;
constexpr UINT kKeptNowhereId = 63292;
// Its No says whether loading the file again can work.
constexpr UINT kNoReloadsId = 63285;
constexpr UINT kNoReloadFailsId = 63286;
constexpr UINT kSaveInPlaceId = 63294;
constexpr UINT kReasonNeedsNewFileId = 63295;
constexpr UINT kFileReplacedLeadId = 63297;
constexpr UINT kFileGoneLeadId = 63298;
constexpr UINT kSaveUnknownErrorId = 63015;
// The records a message lists at most; the rest are counted.
constexpr std::size_t kDroppedLinesShown = 12;

// The frame as the store being loaded sees it: the progress bar only. Pages keep showing the
// open document until the new one replaces it.
class CProgressOnlyHost : public IModelHost {
public:
    explicit CProgressOnlyHost(IModelHost& host) : m_host(host) {}
    IProgress& ShowProgress(const CString& label) override { return m_host.ShowProgress(label); }
    void HideProgress() override { m_host.HideProgress(); }

private:
    IModelHost& m_host;
};

// The settings as the store being loaded sees them: reward names are collected apart and join
// the application's list only when the whole file was read.
class CLoadSettings : public IAppSettings {
public:
    explicit CLoadSettings(IAppSettings& settings) : m_settings(settings) {}
    COleDateTime GetDefaultPlanDate() const override { return m_settings.GetDefaultPlanDate(); }
    std::vector<CString>& GetWordList(WordList list) override {
        if (list == WordList::Rewards) return m_rewards;
        return m_settings.GetWordList(list);
    }
    bool IsHoliday(const COleDateTime& date) const override { return m_settings.IsHoliday(date); }
    int GetAutoSave() const override { return m_settings.GetAutoSave(); }
    int GetTimeAxisMode() const override { return m_settings.GetTimeAxisMode(); }
    void SetTimeAxisMode(int mode) override { m_settings.SetTimeAxisMode(mode); }
    int GetCaptionMode() const override { return m_settings.GetCaptionMode(); }
    void SetCaptionMode(int mode) override { m_settings.SetCaptionMode(mode); }
    int GetReportFlag() const override { return m_settings.GetReportFlag(); }
    void SetReportFlag(int flag) override { m_settings.SetReportFlag(flag); }
    void AddRecentDocument(const CString& name, const CString& path, bool isTemplate) override {
        m_settings.AddRecentDocument(name, path, isTemplate);
    }

    // Adds the reward names the file named to the application's list.
    void Commit() {
        std::vector<CString>& list = m_settings.GetWordList(WordList::Rewards);
        for (const CString& name : m_rewards) {
            bool present = false;
            for (const CString& item : list) present = present || item.CompareNoCase(name) == 0;
            if (!present) list.push_back(name);
        }
    }

private:
    IAppSettings& m_settings;
    std::vector<CString> m_rewards;
};

// The value that stopped the reading, where the file holds it: its line, its record and the
// attribute with its text; without a place, only that there is such a value.
CString DamagedValueText(const CXmlDocument& doc, const CDocumentFormatError& error) {
    const int line = doc.GetLineAt(error.m_nElementPos);
    if (line == 0) return LoadResString(kDamagedValueId);
    // The records that hold clock times have a name of their own; others go by their element.
    static const struct {
        const wchar_t* element;
        UINT textId;
    } kRecordNames[] = {{L"ENTRY", 63402}, {L"INTERVAL", 63403}, {L"SCHEDULE", 63404}, {L"ABSENCE", 63405},
                        {L"REPLACE", 63406}};
    const CString element = doc.GetNodeNameAt(error.m_nElementPos);
    CString record;
    for (const auto& name : kRecordNames)
        if (element == name.element) record = LoadResString(name.textId);
    if (record.IsEmpty()) record.Format(LoadResString(kRecordOfElementId), element.GetString());
    CString text;
    text.Format(LoadResString(kDamagedValueAtId), line, error.m_strAttribute.GetString(), error.m_strValue.GetString(),
                record.GetString());
    return text;
}

}  // namespace

bool CScheduleData::ShowLoadError(UINT textId, const CString& path, const CString& reason) {
    CString text;
    text.Format(LoadResString(textId), path.GetString(), reason.GetString());
    Answerer().Ask(text, LoadResString(kErrorCaptionId), MessageButtons::Ok, MessageIcon::Stop);
    return false;
}

BOOL CScheduleData::Load(const CString& path, BOOL refresh, bool asNew) {
    if (path.IsEmpty()) return FALSE;
    // A save broken off while it wrote into the file leaves the plan possibly half old, half new:
    // the planner picks the whole version to open first.
    if (!CPlanFileSave::SettleBrokenOffSave(path, Answerer())) return FALSE;

    CProgressOnlyHost host(Host());
    CLoadSettings settings(Settings());
    std::unique_ptr<CScheduleData> fresh;
    std::vector<CString> dropped;
    CXmlDocument doc;
    CFileStatus readStatus;
    if (!CFile::GetStatus(path, readStatus)) readStatus = CFileStatus();
    std::uint64_t fileText = 0;
    try {
        CString text;
        int flags = 0;
        CString readLog;
        if (!CXmlDocument::ReadFileText(nullptr, path, text, &readLog, &flags, &fileText)) {
            const int error = FileErrorOfResult(readLog);
            return error ? ShowLoadError(kLoadFileErrorInId, path, SystemErrorText(error))
                         : ShowLoadError(kLoadNotAPlanInId, path, XmlErrorText(doc));
        }
        if (!doc.SetDocumentText(std::move(text))) return ShowLoadError(kLoadNotAPlanInId, path, XmlErrorText(doc));

        // The file is read into a store of its own with the settings a reset keeps, so that a
        // damaged file leaves the open document as it was.
        fresh = std::make_unique<CScheduleData>();
        ModelServices services;
        services.host = &host;
        services.settings = &settings;
        services.answerer = m_pAnswerer;
        services.clipboard = m_pClipboard;
        fresh->SetServices(services);
        fresh->m_nPopulation = m_nPopulation;
        fresh->m_nDuration = m_nDuration;
        fresh->m_nDispersion = m_nDispersion;
        fresh->m_nHourIndex = m_nHourIndex;
        fresh->m_nCurrentChimeSet = m_nCurrentChimeSet;
        fresh->m_nDefaultChimeSet = m_nDefaultChimeSet;
        fresh->m_tDayStart = m_tDayStart;
        // What a file leaves out (a missing GENERAL, the state slots it does not reset) stays
        // as the caller's reset made it.
        fresh->m_nDays = m_nDays;
        fresh->m_nTitleFormat = m_nTitleFormat;
        fresh->m_dtStartDate = m_dtStartDate;
        fresh->m_dtFirstWeekday = m_dtFirstWeekday;
        std::copy(std::begin(m_nStateSlots), std::end(m_nStateSlots), std::begin(fresh->m_nStateSlots));
        // A plan opened as new starts from what a reset leaves, but the open one is reset only
        // once the file has been read.
        if (asNew) fresh->ResetToNew(FALSE);
        fresh->ReadXml(doc);
        doc.KeepBlocksForNextRead();
        dropped.swap(fresh->m_arrDroppedOnRead);
    } catch (const CFileException& e) {
        return ShowLoadError(kLoadFileErrorInId, path, SystemErrorText(e.m_lOsError > 0 ? e.m_lOsError : EIO));
    } catch (const std::bad_alloc&) {
        return ShowLoadError(kLoadFileErrorInId, path, SystemErrorText(ENOMEM));
    } catch (const CDocumentFormatError& error) {
        return ShowLoadError(kLoadNotAPlanInId, path, DamagedValueText(doc, error));
    } catch (...) {
        // A value that cannot be taken (a clock time of 99:00): the file is damaged.
        return ShowLoadError(kLoadNotAPlanInId, path, LoadResString(kDamagedValueId));
    }

    if (asNew) ResetToNew(refresh);
    TakeDocumentFrom(*fresh);
    settings.Commit();
    // The file as it was before it was read: one that changed meanwhile counts as changed.
    m_fileStatus = readStatus.m_szFullName.IsEmpty() ? CFileStatus() : readStatus;
    if (m_fileStatus.m_szFullName.IsEmpty()) RefreshFileStatus(path);
    RemoveSaveLeftovers(GetFilePath());
    RememberOwnVersion(fileText, DigestRecords());
    m_bUntitled = false;
    if (refresh) Host().RefreshPages(PageRefresh::AfterLoad);
    if (!dropped.empty()) ReportDroppedRecords(path, dropped);
    return TRUE;
}

void CScheduleData::ReportDroppedRecords(const CString& path, const std::vector<CString>& dropped) {
    CString lines;
    for (std::size_t i = 0; i < dropped.size() && i < kDroppedLinesShown; ++i) lines += L"\n" + dropped[i];
    if (dropped.size() > kDroppedLinesShown) {
        CString more;
        more.Format(kDroppedMoreId, static_cast<int>(dropped.size() - kDroppedLinesShown));
        lines += L"\n" + more;
    }
    CString text;
    text.Format(kDroppedOnOpenId, path.GetString(), lines.GetString());
    Answerer().Ask(text, LoadResString(kDroppedCaptionId), MessageButtons::Ok, MessageIcon::Warning);
}

void CScheduleData::TakeDocumentFrom(CScheduleData& other) {
    DiscardUndo();
    m_arrEntities.swap(other.m_arrEntities);
    m_arrActivities.swap(other.m_arrActivities);
    m_arrChimeSets.swap(other.m_arrChimeSets);
    m_arrKeys.swap(other.m_arrKeys);
    m_arrEntries.swap(other.m_arrEntries);
    m_arrGroups.swap(other.m_arrGroups);
    for (int i = 0; i < kStateSlots; ++i) m_nStateSlots[i] = other.m_nStateSlots[i];
    ClearDerivedLists();
    m_nPopulation = other.m_nPopulation;
    m_nDuration = other.m_nDuration;
    m_nHourIndex = other.m_nHourIndex;
    m_nCurrentEntity = other.m_nCurrentEntity;
    m_nCurrentChimeSet = other.m_nCurrentChimeSet;
    m_nDefaultChimeSet = other.m_nDefaultChimeSet;
    m_nDays = other.m_nDays;
    m_nTitleFormat = other.m_nTitleFormat;
    m_dtStartDate = other.m_dtStartDate;
    m_dtFirstWeekday = other.m_dtFirstWeekday;
}

BOOL CScheduleData::Save(BOOL refresh, const std::function<void()>& beforeWrite) {
    return Save(refresh, CSaveSteps{{}, beforeWrite, {}, {}});
}

void CScheduleData::RemoveSaveLeftovers(const CString& path) {
    if (path.IsEmpty()) return;
    CAtomicFile::RemoveStaleTempFiles(path.ToUtf8());
    CAtomicFile::RemoveStaleTempFiles(DocumentBackupPath(path).ToUtf8());
}

BOOL CScheduleData::Save(BOOL refresh, const CSaveSteps& steps) {
    const CString path = GetFilePath();
    // Until the file is written the store can go back: a save that writes nothing changes nothing.
    // From the second save on the store is numbered as a save leaves it, and only the undo
    // levels go.
    const bool renumbers = !RenumberingChangesNothing();
    CSaveRollback kept(*this, renumbers);
    bool written = false;
    CIdRenumbering renumbering;
    std::uint64_t writtenDigest = 0;
    // A save that stops on an error (out of memory, a writer that throws) goes back as a failed
    // write does, and says why.
    CString failure;
    int error = 0;
    CFileStatus own;
    // The text goes into a temporary file beside the target as it is made; the plan file changes
    // only when the save goes ahead and the whole file was written (see CPlanFileSave).
    RemoveSaveLeftovers(path);
    CPlanFileSave save(path);
    CAtomicFile& file = save.File();
    CString refusal;
    try {
        if (!renumbers) DiscardUndo();
        if (renumbers) renumbering = RenumberIds();
        writtenDigest = WriteDocumentFile(file);
        // Without a new file beside the plan there is nothing to ask about.
        if (file.CouldNotCreate()) throw CFileException(CFileException::genericException, file.Error(), path);
        refusal = save.Refusal();
        if (!refusal.IsEmpty()) throw CFileException(CFileException::genericException, EACCES, path);
        if (steps.beforeCheck) steps.beforeCheck();

        // A file that changed on disk since it was read or written is not overwritten unasked.
        // The one agreed to is the one the save may replace; any other is kept.
        CFileStatus disk;
        const bool onDisk = CFile::GetStatus(path, disk);
        if (onDisk && !IsSameFileVersion(disk, m_fileStatus)) {
            switch (Answerer().Ask(SaveOverChangedFileText(path), LoadResString(kSaveCaptionId),
                                   MessageButtons::YesNoCancel, MessageIcon::Question)) {
            case MessageAnswer::Yes: break;
            case MessageAnswer::No:
                // The file on disk replaces the edits in memory and is checked and shown as after
                // Open; the title and status then read as after a save.
                if (Load(path, TRUE))
                    ShowReadPlan(*this);
                else
                    kept.Restore();
                if (refresh) Host().RefreshPages(PageRefresh::AfterSave);
                return FALSE;
            default:
                kept.Restore();
                return FALSE;
            }
        }

        // A mount point, which no new file can replace, is written in place only when the
        // planner agrees.
        if (save.IsMountPoint()) {
            CString question;
            question.Format(LoadResString(kSaveInPlaceId), path.GetString(), DocumentBackupPath(path).GetString());
            if (Answerer().Ask(question, LoadResString(kSaveCaptionId), MessageButtons::YesNo, MessageIcon::Question) !=
                MessageAnswer::Yes) {
                kept.Restore();
                if (refresh) Host().RefreshPages(PageRefresh::AfterSave);
                return FALSE;
            }
        }
        if (steps.beforeWrite) steps.beforeWrite();
        written = save.Commit(onDisk ? &disk : nullptr, m_fileStatus, own, steps.keepBackup);
        error = save.Error();
        if (!written) refusal = save.FailureText();
        if (written && !save.Told().IsEmpty())
            Answerer().Ask(save.Told(), LoadResString(kSaveCaptionId), MessageButtons::Ok, MessageIcon::Warning);
        if (written && steps.afterWrite) steps.afterWrite();
    } catch (const CFileException& e) {
        written = false;
        error = e.m_lOsError > 0 ? static_cast<int>(e.m_lOsError) : file.Error();
    } catch (const std::bad_alloc&) {
        written = false;
        failure = LoadResString(kSaveOutOfMemoryId);
    } catch (const std::exception& thrown) {
        written = false;
        failure = CString(Utf8ToWide(thrown.what()).c_str());
    } catch (...) {
        written = false;
        failure = LoadResString(kSaveUnknownErrorId);
    }
    if (written) {
        m_fileStatus = own;
        RememberOwnVersion(writtenDigest);
        // Whatever holds ids outside the store follows its records to their new ids.
        if (!renumbering.KeepsEveryId()) Host().FollowRenumbering(renumbering);
    } else {
        kept.Restore();
        if (failure.IsEmpty() && file.CouldNotCreate() && (error == EACCES || error == EPERM)) {
            // A folder closed to new files: said as what the save needs and what the planner can
            // do, not in the system's words only.
            failure.Format(LoadResString(kReasonNeedsNewFileId), SystemErrorText(error ? error : EIO).GetString());
        }
        CString text = refusal;
        if (text.IsEmpty())
            text.Format(LoadResString(kSaveFileErrorInId), path.GetString(),
                        failure.IsEmpty() ? SystemErrorText(error ? error : EIO).GetString() : failure.GetString());
        Answerer().Ask(text, LoadResString(kSaveCaptionId), MessageButtons::Ok, MessageIcon::Stop);
    }

    if (refresh) Host().RefreshPages(PageRefresh::AfterSave);
    return written ? TRUE : FALSE;
}

CString CScheduleData::SaveOverChangedFileText(const CString& path) {
    const CString place = PlaceForReplacedFile(path);
    const CString backup = DocumentBackupPath(path);
    CString kept;
    if (place.IsEmpty())
        kept = LoadResString(kKeptNowhereId);
    else if (place == backup)
        kept.Format(LoadResString(kKeptAsBackupId), backup.GetString());
    else
        kept.Format(LoadResString(kKeptAsideId), place.GetString(), backup.GetString());
    CString text;
    text.Format(LoadResString(kSaveFileChangedId), path.GetString(), kept.GetString(),
                LoadResString(place == backup ? kNoReloadsId : kNoReloadFailsId).GetString());
    return text;
}

int CScheduleData::IsModified() const {
    if (m_arrEntities.empty()) return 0;
    // A plan whose file is gone, or holds another version now (another program saved over it,
    // and loading that was declined), is kept nowhere else.
    CFileStatus disk;
    if (m_bOwnVersionKnown && !(CFile::GetStatus(GetFilePath(), disk) && IsSameFileVersion(disk, m_fileStatus)))
        return 1;
    return HasUnsavedChanges();
}

int CScheduleData::HasUnsavedChanges() const {
    if (m_arrEntities.empty()) return 0;
    // A plan never read from or written to its file has nothing there yet.
    if (!m_bOwnVersionKnown) return 1;
    if (m_bOwnRecordsKnown && DigestRecords() == m_nOwnVersionRecords) return 0;
    return DocumentTextDigest() == m_nOwnVersionDigest ? 0 : 1;
}

void CScheduleData::RememberOpenedVersion() {
    // The states the plan check settled are part of the plan as opened; the file's text stays
    // what a change is told against besides.
    if (m_bOwnVersionKnown && m_bOwnRecordsKnown) m_nOwnVersionRecords = DigestRecords();
}

void CScheduleData::RememberOwnVersion(std::uint64_t textDigest) {
    m_bOwnVersionKnown = true;
    m_nOwnVersionDigest = textDigest;
    m_bOwnRecordsKnown = false;
}

void CScheduleData::RememberOwnVersion(std::uint64_t textDigest, std::uint64_t recordsDigest) {
    RememberOwnVersion(textDigest);
    m_bOwnRecordsKnown = true;
    m_nOwnVersionRecords = recordsDigest;
}

std::uint64_t CScheduleData::DocumentTextDigest() const {
    const std::uint64_t records = DigestRecords();
    for (const CTextMemo& memo : m_textMemos)
        if (memo.m_bKnown && memo.m_nRecords == records) return memo.m_nText;
    // The memo of the text as last read or written stays, so that an edit taken back is told at once.
    const bool firstAsFile = m_textMemos[0].m_bKnown && m_textMemos[0].m_nText == m_nOwnVersionDigest;
    CTextMemo& memo = m_textMemos[firstAsFile ? 1 : 0];
    memo = CTextMemo{true, records, DigestDocumentText()};
    return memo.m_nText;
}

void CScheduleData::StoreOriginalStarts() {
    NotePlanChanged();
    for (CTimetableEntry& entry : m_arrEntries) entry.m_dtUnmovedStart = entry.m_dtStart;
}

namespace {

// The path with its file name's extension replaced by extension (appended to a name without one).
CString WithExtension(const CString& path, const wchar_t* extension) {
    const CString folder = GetPathFolder(path);
    const CString name = GetPathFileName(path);
    const int dot = name.ReverseFind(L'.');
    return folder + (dot >= 0 ? name.Left(dot + 1) + extension : name + L"." + extension);
}

}  // namespace

CString DocumentBackupPath(const CString& path) {
    const CString backup = WithExtension(path, L"bak");
    return backup == path ? path + L".bak" : backup;
}

CString DocumentSidePath(const CString& path) {
    const CString side = WithExtension(path, L"other");
    return side == path ? path + L".other" : side;
}

CString KeepPlanQuestion(const CScheduleData& data, UINT questionId, UINT bodyId) {
    if (data.IsUntitled() || data.HasUnsavedChanges()) return LoadResString(questionId);
    CFileStatus disk;
    CString lead;
    lead.Format(LoadResString(CFile::GetStatus(data.GetFilePath(), disk) ? kFileReplacedLeadId : kFileGoneLeadId),
                data.GetFilePath().GetString());
    return lead + L" " + LoadResString(bodyId);
}

bool ReadsAsPlan(const CString& path) {
    try {
        CString text;
        if (!CXmlDocument::ReadFileText(nullptr, path, text)) return false;
        CXmlDocument doc;
        return doc.SetDocumentText(std::move(text)) && doc.FindElement(L"DOCUMENT");
    } catch (...) {
        return false;
    }
}

CString PlaceForReplacedFile(const CString& path) {
    CFileStatus status;
    if (!CFile::GetStatus(path, status) || status.m_size == 0) return CString();
    return ReadsAsPlan(path) ? DocumentBackupPath(path) : FreeSidePath(path);
}

bool HasDocumentFileName(const CString& path) {
    if (path.IsEmpty()) return false;
    const CString defaultName = LoadResString(CScheduleData::kDefaultDocumentNameId);
    if (!defaultName.IsEmpty() && path.Find(defaultName) >= 0) return false;
    const int length = path.GetLength();
    return length >= 4 && path[length - 4] == L'.';
}
