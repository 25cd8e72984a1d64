// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <span>

namespace storage {

// The columns of the record of tests, each named once: what the header rows of the record files
// and of the exports call it, and what the teacher's table and the pupil's report title it.
//
// The table lies beside the record's codec, not in the domain: the columns and their order are
// the file's, and the teacher's titles are only shorter names of the same columns (without the
// unit a spreadsheet needs), kept here so that a column renamed in the file is renamed everywhere.

// In the order of a record file's row: the test's own columns, then four of each problem.
enum class RecordColumn {
    When,
    Pupil,
    Name,
    Pattern,
    TimeLimit,
    Score,
    Misses,
    TimeUsed,
    Problem,
    Answer,
    FirstAnswer,
    Right,
};

// The exports' header rows name their columns as the record files do (a teacher who knows one
// file reads the other), so a column has one header name; a record file numbers the problems'
// columns, "もんだい1" to "もんだい10".
struct RecordColumnNames {
    RecordColumn column;
    const char* header;     // UTF-8, in header rows
    const char16_t* title;  // over the teacher's table and the report; nothing where not shown
};

inline constexpr std::array<RecordColumnNames, 12> kRecordColumnNames{{
    {RecordColumn::When, "日時", u"日時"},
    {RecordColumn::Pupil, "ユーザー", u"ユーザー"},
    {RecordColumn::Name, "なまえ", u"なまえ"},
    {RecordColumn::Pattern, "パターン", u"パターン"},
    {RecordColumn::TimeLimit, "時間（分）", u"時間"},
    {RecordColumn::Score, "点数", u"点数"},
    {RecordColumn::Misses, "まちがい", u"まちがい"},
    {RecordColumn::TimeUsed, "かかった時間（秒）", u"かかった時間"},
    {RecordColumn::Problem, "もんだい", u""},
    {RecordColumn::Answer, "こたえ", u""},
    {RecordColumn::FirstAnswer, "はじめのこたえ", u""},
    {RecordColumn::Right, "せいかい", u""},
}};

// The test's own columns, which a row of the tests' export holds too.
inline constexpr std::array<RecordColumn, 8> kAttemptColumns{
    RecordColumn::When,      RecordColumn::Pupil, RecordColumn::Name,   RecordColumn::Pattern,
    RecordColumn::TimeLimit, RecordColumn::Score, RecordColumn::Misses, RecordColumn::TimeUsed,
};
// The columns of each problem of a test.
inline constexpr std::array<RecordColumn, 4> kProblemColumns{
    RecordColumn::Problem,
    RecordColumn::Answer,
    RecordColumn::FirstAnswer,
    RecordColumn::Right,
};

// The title of a column over the teacher's table and the pupil's report.
QString recordColumnTitle(RecordColumn column);

// The header cells of the columns, comma-separated, without a line end: "日時,ユーザー,パターン".
// With a problem's number (1..10), each name is followed by it: "もんだい3,こたえ3".
QByteArray recordHeaderCells(std::span<const RecordColumn> columns, int problemNumber = 0);

}  // namespace storage
