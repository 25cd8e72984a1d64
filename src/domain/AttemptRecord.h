// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <optional>
#include <vector>

#include "domain/DistinctFill.h"
#include "domain/Grading.h"
#include "domain/TestResult.h"
#include "domain/TestSession.h"

// What the program keeps of every test a pupil takes, for the teacher: one line per test in the
// pupil's own record file, a CSV file in UTF-8 that a spreadsheet opens as it is.
namespace record {

enum class Operation { Plus, Minus, Times, Divide };

// One arithmetic fact, such as 8 + 7: small and comparable, so a class year of tests can be
// counted up quickly.
struct Fact {
    int left = 0;
    Operation operation = Operation::Plus;
    int right = 0;

    auto operator<=>(const Fact&) const = default;
};

// The fact a board row shows; nothing for a row that is no problem (empty or not numbers).
std::optional<Fact> factOf(const problems::ShownProblem& shown);
// The board row of a fact, as the test shows it.
problems::ShownProblem shownProblemOf(const Fact& fact);
// The fact as a spreadsheet cell: "66+35", "12-8", "3×4", "12÷3". Plus and minus are plain ASCII;
// times and divide keep their signs, since "12/3" would be read as a date.
QString factKey(const Fact& fact);
std::optional<Fact> factFromKey(QStringView key);
// The fact in the board's full-width digits and signs, for a teacher to read: "８＋７".
QString factText(const Fact& fact);

struct ProblemAttempt {
    Fact fact;
    int correctAnswer = 0;
    testscreen::EnteredAnswer firstAnswer;  // nothing when the box was left empty
    bool right() const { return testscreen::isRight(firstAnswer, correctAnswer); }

    bool operator==(const ProblemAttempt&) const = default;
};

inline constexpr int kProblemsPerAttempt = 10;

// One test, as first graded (by the grade button or by the time limit).
struct Attempt {
    QDate date;  // local date and time of the first grading, whole seconds
    QTime time;
    QString pupil;  // the login name of who took it
    QString name;   // typed for the top 10 when the result was placed; empty otherwise
    int patternNo = 0;
    int timeLimitMinutes = 0;
    int score = 0;
    int misses = 0;
    int secondsUsed = 0;
    std::array<ProblemAttempt, kProblemsPerAttempt> problems{};

    bool operator==(const Attempt&) const = default;
};

// The test on the board at its first grading: what each row asked and the answer it held then.
Attempt attemptAtFirstGrading(const testscreen::SessionRows& rows, const domain::TestResult& result,
                              int patternNo, int timeLimitMinutes, const QDate& date,
                              const QTime& time, const QString& pupil);

// A record file's first bytes: a UTF-8 byte-order mark (so a Japanese spreadsheet reads it as
// UTF-8) and the header row.
QByteArray recordFileHeader();
// The row of one test, ending in CR LF. Texts that hold a line break have it replaced by a space,
// so that one row is always one line, and a damaged line never takes another with it.
QByteArray attemptLine(const Attempt& attempt);
// The row that ties a name typed later to the test (by date and time, pupil and pattern).
QByteArray nameLine(const Attempt& attempt);

// Everything read from record files. Name rows are applied to their tests.
struct RecordReading {
    std::vector<Attempt> attempts;  // in the order read
    int damagedLines = 0;           // lines that were neither header, test nor name, and not blank
};

// Reads the bytes of one record file into the reading: every line on its own, so a damaged line
// loses only itself.
void readRecordFile(QByteArrayView bytes, RecordReading& into);

// "Pupil,name" cells: the text quoted when needed, and one that a spreadsheet would take for a
// formula (it starts with =, +, -, @, a tab or a CR) made plain text by a leading apostrophe.
QByteArray csvTextCell(QStringView text);
// The cells of one CSV line (without its line end); nothing when a quote is left open.
std::optional<std::vector<QString>> csvCells(QByteArrayView line);

}  // namespace record
