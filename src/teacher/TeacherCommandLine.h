// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "domain/ClassRecord.h"
#include "domain/MessageLanguage.h"

namespace teacher {

enum class TeacherVerdict { OpenWindow, Export, ShowHelp, ShowVersion, Refuse };

struct TeacherRequest {
    std::optional<QString> dataFolder;      // --data-dir
    std::optional<QString> attemptsOutput;  // --export-attempts FILE ("-": standard output)
    std::optional<QString> problemsOutput;  // --export-problems FILE
    domain::AttemptFilter filter;           // --pupil, --pattern, --from, --to
};

struct ParsedTeacherCommandLine {
    TeacherVerdict verdict = TeacherVerdict::Refuse;
    TeacherRequest request;
    QString problem;  // why the arguments were refused, one line
};

// The arguments after the program name; refusals are told in the language given.
ParsedTeacherCommandLine parseTeacherCommandLine(
    const QStringList& arguments,
    domain::MessageLanguage language = domain::MessageLanguage::English);

// The usage text, several lines, ending in a newline.
QString teacherUsageText(domain::MessageLanguage language = domain::MessageLanguage::English);

}  // namespace teacher
