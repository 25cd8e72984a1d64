#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "results/RankingRecord.h"

class QIODevice;

namespace results {

// The exact bytes of a list: per record a name line in Shift-JIS, then
// minutes, seconds and score as number lines (" 59 "), every line ended by
// CR LF. Nothing when a name cannot be written in Shift-JIS.
std::optional<QByteArray> encodeList(const RankingList& list);

// How far a reading got. Records that were not read whole are empty entries,
// so a damaged file shows (and is later saved) as its sound beginning.
struct ReadOutcome {
    RankingList list = defaultList();
    int recordsRead = 0;  // whole records read, 0..10
    bool opened = false;
    bool complete() const { return recordsRead == 10; }
};

// Reads a list from a device. Reading stops at the first line that cannot
// be taken: the end of the data, a line longer than any the program writes,
// a number line without a 16-bit number, or a name that is not Shift-JIS.
ReadOutcome decodeList(QIODevice& device);

// The 22 ranking files in kei2/ of the program folder, one per pattern.
class RankingStore {
  public:
    explicit RankingStore(QString programFolder = QStringLiteral("."));

    // "kei2\t2a<N>.txt" in the platform's form, inside the program folder.
    QString pathFor(int patternNo) const;

    // Start-up: when kei2\t2a0.txt does not exist, creates the missing files
    // of the 22 with empty lists, leaving every existing file as it is. When
    // kei2 is missing, or t2a0.txt exists but cannot be read or is empty,
    // nothing is done.
    void createMissing() const;

    ReadOutcome read(int patternNo) const;

    // Replaces the pattern's file as a whole: the list is written to a
    // temporary file beside it and renamed over it. On any failure the old
    // file stays whole and false is returned.
    bool write(int patternNo, const RankingList& list) const;

    // Resets the pattern's list to ten empty entries, as write writes.
    bool erase(int patternNo) const;

  private:
    QString folder_;
};

}  // namespace results
