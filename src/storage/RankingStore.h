// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "domain/RankPlacement.h"
#include "domain/RankingRecord.h"
#include "domain/SaveReport.h"
#include "storage/RankingListCodec.h"

namespace storage {

// What a reading of a list's file found: what its bytes held, and whether it could be opened.
struct ReadOutcome : storage::RankingListReading {
    bool opened = false;
    bool missing = false;  // not opened because nothing is there (else: it cannot be read)
};

// Why a save was not made.
enum class SaveProblem {
    None,        // saved
    Busy,        // other programs held the list's lock for the whole wait
    CannotLock,  // no lock can be taken where the list lies: nothing is written unlocked
    Unreadable,  // the list is there but cannot be read: it is not replaced
    NotWritten   // the write failed (no permission, a full disk, a link in its place)
};

// What became of saving a pupil's result: what the result screen is told (whether the list on
// disk holds it or it no longer places, its place in the list as it was at the save, 0 when
// none, and the list now on disk, as read when not saved), and why a save was not made.
struct SaveOutcome : domain::SaveReport {
    SaveProblem problem = SaveProblem::None;
};

class ListLock;

// The 22 ranking files in kei2/ of the data folder, one per pattern.
// Holds nothing but the folder's name and touches no shared state, so any
// thread may use its own store, and a save can run beside the window.
class RankingStore {
  public:
    // How long a save waits by default for other programs' saves of the same
    // list; a class saving at once on a network folder queues up. A save run
    // beside the window (which keeps painting meanwhile) may wait longer.
    static constexpr int kLockWaitMs = 5000;

    // The folder that holds kei2/ (see FileLocations).
    explicit RankingStore(QString dataFolder, int lockWaitMs = kLockWaitMs);

    // "kei2/t2a<N>.txt" inside the data folder.
    QString pathFor(int patternNo) const;

    // Start-up: when kei2/t2a0.txt does not exist, creates the missing files
    // of the 22 with empty lists, leaving every existing file as it is. When
    // kei2 is missing, or t2a0.txt exists but cannot be read or is empty,
    // nothing is done.
    void createMissing() const;

    // Reads only a regular file; a FIFO, device or folder reads as missing.
    ReadOutcome read(int patternNo) const;

    // Replaces the pattern's file as a whole; true only when the new bytes
    // are on disk. On any failure the old file stays whole. A symbolic link
    // in its place is neither followed nor replaced: the write is refused.
    // Other programs on the same folder, on this machine or another, wait
    // for each other (a lock file "t2a<N>.txt.lock" beside the list, see
    // ListLock); a write that cannot lock is not made. A list that is there
    // but cannot be read, or that the user may not write, is not replaced.
    // A list that was not read whole and clean is first kept, whole and byte
    // for byte, as "t2a<N>.txt.damaged" (then ".damaged.2" and on, up to
    // ten, for each new damage).
    bool write(int patternNo, const domain::RankingList& list) const;

    // Resets the pattern's list to ten empty entries, as write writes. A list
    // that held anything is first kept, byte for byte, as "t2a<N>.txt.erased"
    // (replacing the copy of an earlier erase, written as safely as the list
    // and with its permissions), so that copying it back undoes the erase; if
    // the copy cannot be written, the list is not erased. Erasing a list that
    // is already empty keeps the earlier copy.
    bool erase(int patternNo) const;

    // Saves a pupil's named result into the list as it is on disk now, which
    // another program may have changed since it was shown: under the lock
    // the list is read again and the result placed by the same rule.
    SaveOutcome saveResult(int patternNo, const domain::NewResult& result,
                           const QString& name) const;

    // Start-up: removes the temporary files "t2a<N>.txt.XXXXXX" and lock
    // files that killed saves left behind (never those of a save under way).
    void removeLeftovers() const;

    // The numbered copies of damaged lists: 1 is "t2a<N>.txt.damaged", the
    // next "t2a<N>.txt.damaged.2".
    QString damagedCopyPath(int patternNo, int number = 1) const;
    // The copy of the list as it was before its last erase.
    QString erasedCopyPath(int patternNo) const { return pathFor(patternNo) + ".erased"; }

  private:
    ReadOutcome readLocked(int patternNo, QByteArray* bytes) const;
    void keepDamagedCopy(int patternNo) const;
    SaveProblem replaceLocked(int patternNo, const ReadOutcome& current,
                              const domain::RankingList& list, ListLock& lock) const;
    template <class Change>
    SaveProblem changeLocked(int patternNo, Change change) const;

    QString folder_;
    int lockWaitMs_;
};

}  // namespace storage
