#pragma once
// A working copy of the document for the reports that must compute on the plan (the plan
// check, item lists, the placement analysis) without changing what the user edits.
#include <memory>

class CScheduleData;

// Copies every record collection and every document setting of source into copy, which takes
// the same services. The copy's undo snapshot stays empty.
void CopyScheduleData(const CScheduleData& source, CScheduleData& copy);

// The working copy kept from one report to the next. Brought up to date from the document
// before each report, it copies the records into the ones it holds, whose memory is reused:
// a fresh copy of a large plan allocates every record and text anew, into memory the program
// touches for the first time.
class CStoreCopy {
public:
    CStoreCopy();
    ~CStoreCopy();
    CStoreCopy(const CStoreCopy&) = delete;
    CStoreCopy& operator=(const CStoreCopy&) = delete;

    // The copy, with every record and setting of source as they are now; what an earlier
    // report left in it is overwritten.
    CScheduleData& UpToDate(const CScheduleData& source);
    bool IsHeld() const { return m_copy != nullptr; }
    // Gives the copy's memory back (another plan replaced the one copied).
    void Release();

private:
    std::unique_ptr<CScheduleData> m_copy;
};
