// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <vector>

#include "domain/AttemptRecord.h"

// The tests a teacher looks at, as CSV files a spreadsheet opens as they are: UTF-8 with a
// byte-order mark (so a Japanese spreadsheet does not take them for Shift-JIS), a header row
// named like the record files' columns, CR LF line ends.
namespace teacher {

// One row per test: 日時, ユーザー, なまえ, パターン, 時間（分）, 点数, まちがい,
// かかった時間（秒）.
QByteArray attemptsCsv(const std::vector<const domain::Attempt*>& attempts);

// One row per problem of each test: 日時, ユーザー, パターン, もんだい (66+35), こたえ,
// はじめのこたえ (empty when the box was left empty), せいかい (1 or 0).
QByteArray problemsCsv(const std::vector<const domain::Attempt*>& attempts);

}  // namespace teacher
