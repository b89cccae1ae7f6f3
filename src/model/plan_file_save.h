#pragma once
// CPlanFileSave writes a plan file, its backup and what is kept beside them. Every way of saving
// (Save, Save As, Yes to the close's question) goes through it, in either mode: the plan is
// replaced by a new file, or written into the file itself where a new file cannot stand for it
// (other names, a mount point, an owner, group or access list that a new file of the planner's
// cannot keep). Whatever the mode:
//
// - The plan file: after a save that succeeded it holds the new text whole; after one that failed
//   it is as it was, except an in-place write that the disk broke off after it began, which says
//   so and keeps the whole new version beside it. A kill at any instant leaves it as it was, or
//   whole and new, or (written in place) beside its whole new version: the next open finds that
//   version and offers it or the backup, never the mix of the two.
// - The backup (plan.bak) takes the plan as it was only once the new text is whole on the disk
//   and, written in place, the plan file has the room for it; after a failed save it is as it was. It is put in place by a rename: a link or a file of
//   another user under its name is replaced, never written through.
// - A file another program left in the plan's place that reads as no plan is kept under a name
//   of its own (plan.other, plan-2.other, ...) that held nothing before: nothing kept earlier goes.
// - Readers: a new file is readable by the planner alone until it carries the plan's owner,
//   group, mode and access list, and it never gets a right the plan did not give (not from a
//   folder's default access list).
// - A file the planner may not write is refused before anything is written, and so is an
//   in-place write whose backup cannot be made: the planner is never left with a plan file they
//   cannot save again.
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/core/cstring.h"
#include "platform/core/file.h"

class IMessageAnswerer;

class CPlanFileSave {
public:
    explicit CPlanFileSave(const CString& path);
    CPlanFileSave(const CPlanFileSave&) = delete;
    CPlanFileSave& operator=(const CPlanFileSave&) = delete;

    // Where the new text is written (its writer opens it).
    CAtomicFile& File() { return m_file; }

    // Known once the new file is open: the plan is written into the file itself.
    bool WritesInPlace() const { return m_file.TargetIsFixed() != CAtomicFile::Fixed::No; }
    // The plan file is a mount point: written in place only when the planner agrees.
    bool IsMountPoint() const { return m_file.TargetIsFixed() == CAtomicFile::Fixed::MountPoint; }
    // Why the plan may not be written at all, in the planner's words; empty when it may. Known
    // once the new file is open.
    CString Refusal() const;

    // Puts the new text in place and the file it replaces where it is kept. agreed: the version
    // on the disk the save may replace (nullptr: there was none); ownVersion: the version this
    // store last read or wrote, which is kept as the backup without reading it again; keepBackup:
    // the version agreed to goes to the backup (a Save; Save As onto another file keeps none).
    // own gets the status of the file written. False when nothing was written (Error,
    // FailureText say why).
    bool Commit(const CFileStatus* agreed, const CFileStatus& ownVersion, CFileStatus& own, bool keepBackup);
    int Error() const { return m_error; }
    // The whole text of a refusal or failure, naming the plan file; empty before one.
    const CString& FailureText() const { return m_failure; }
    // What a save that succeeded has to tell (another program's file kept, or a backup not
    // made); empty when nothing.
    const CString& Told() const { return m_told; }

    // A plan about to be opened whose last save was broken off while it wrote into the file:
    // asks the planner which version to open and writes it into the plan file first. False when
    // the planner opens neither or it could not be written (said), true when the open goes on.
    static bool SettleBrokenOffSave(const CString& path, IMessageAnswerer& answerer);

private:
    bool MakeBackupBeforeInPlace(const CFileStatus& ownVersion);
    void KeepReplaced(const CFileStatus* agreed, const CFileStatus& ownVersion, bool keepBackup);
    void Fail(int error, const CString& reason = CString());

    CString m_path;
    CAtomicFile m_file;
    int m_error = 0;
    CString m_failure;
    CString m_told;
    bool m_backupMade = false;  // the plan as it was went to the backup before an in-place write
};

// A name beside the plan under which a file that reads as no plan is kept: plan.other, else the
// first of plan-2.other, plan-3.other ... that holds nothing.
CString FreeSidePath(const CString& path);
