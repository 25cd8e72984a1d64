// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "domain/RankPlacement.h"
#include "domain/RankingRecord.h"

class QIODevice;

namespace results {

// The exact bytes of a list: per record a name line in Shift-JIS, then
// minutes, seconds and score as number lines (" 59 "), every line ended by
// CR LF. A replacement mark U+FFFD (what reading makes of bytes that are no
// text) is written as "？". Nothing when a name cannot be written in
// Shift-JIS.
std::optional<QByteArray> encodeList(const RankingList& list);

// What a reading found. Records that could not be read are empty entries.
struct ReadOutcome {
    RankingList list = defaultList();
    int recordsRead = 0;  // records read whole and sound, 0..10
    bool opened = false;
    bool clean = false;  // the data is exactly what writing the list gives
    bool complete() const { return recordsRead == 10; }
};

// Reads a list four lines a record, so a damaged line spoils at most its own
// record: a record cut short, a line longer than any the program writes or
// a number line without a 16-bit number leaves that record empty. A number
// line is read as its leading sign and digits, blanks ignored. A name line
// is Shift-JIS; one that is not but is UTF-8 (a list saved by an editor,
// with or without a byte-order mark) is read as UTF-8; bytes that are
// neither show as U+FFFD, and every name read can be written back.
ReadOutcome decodeList(QIODevice& device);
ReadOutcome decodeList(const QByteArray& bytes);

// What became of saving a pupil's result.
struct SaveOutcome {
    bool saved = false;                // the list on disk holds the result, or it no longer places
    std::int16_t rank = 0;             // its place in the list as it was at the save, 0 when none
    RankingList list = defaultList();  // the list now on disk (as read when not saved)
};

// The 22 ranking files in kei2/ of the data folder, one per pattern.
class RankingStore {
  public:
    // The folder that holds kei2/ (see FileLocations).
    explicit RankingStore(QString dataFolder);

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
    // Other programs on the same folder wait for each other (a lock file
    // "t2a<N>.txt.lock" beside the list). A list that was not read whole
    // and clean is first kept once, byte for byte, as "t2a<N>.txt.damaged".
    bool write(int patternNo, const RankingList& list) const;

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
    SaveOutcome saveResult(int patternNo, const NewResult& result, const QString& name) const;

    // Start-up: removes the temporary files "t2a<N>.txt.XXXXXX" and lock
    // files that killed saves left behind (never those of a save under way).
    void removeLeftovers() const;

    QString damagedCopyPath(int patternNo) const { return pathFor(patternNo) + ".damaged"; }
    QString erasedCopyPath(int patternNo) const { return pathFor(patternNo) + ".erased"; }

  private:
    ReadOutcome readLocked(int patternNo, QByteArray* bytes) const;
    bool replaceLocked(int patternNo, const ReadOutcome& current, const QByteArray& original,
                       const RankingList& list) const;
    template <class Change>
    bool changeLocked(int patternNo, Change change) const;

    QString folder_;
};

}  // namespace results
