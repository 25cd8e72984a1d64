// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/ProgramFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace storage {

QString pictureName(Picture picture) {
    switch (picture) {
        case Picture::Start:
            return QStringLiteral("はじめ.gif");
        case Picture::Again:
            return QStringLiteral("もういちど.gif");
        case Picture::Grade:
            return QStringLiteral("さいてん.gif");
        case Picture::KeypadOk:
            return QStringLiteral("ＯＫ１.gif");
        case Picture::Mark:
            return QStringLiteral("まる.gif");
        case Picture::LargeMark:
            return QStringLiteral("まる２.gif");
    }
    return {};
}

// The digit is written twice: 3 gives "33.gif".
QString digitKeyPictureName(int digit) {
    const QString d = QString::number(digit);
    return d + d + QStringLiteral(".gif");
}

// A score of 70 gives "70点.gif"; the score is not checked against any range.
QString scorePictureName(int score) { return QString::number(score) + QStringLiteral("点.gif"); }

// Ten digit keys, eleven scores (0 to 100 in steps of ten) and the six named pictures, 27 names in
// that order.
QStringList allPictureNames() {
    QStringList names;
    for (int digit = 0; digit <= 9; ++digit) names << digitKeyPictureName(digit);
    for (int score = 0; score <= 100; score += 10) names << scorePictureName(score);
    for (const Picture picture : {Picture::Start, Picture::Again, Picture::Grade, Picture::KeypadOk,
                                  Picture::Mark, Picture::LargeMark}) {
        names << pictureName(picture);
    }
    return names;
}

// Joined with a slash only; whether the file exists is not checked here.
QString picturePath(const QString& name) { return kPictureFolder + QLatin1Char('/') + name; }

QString picturePath(Picture picture) { return picturePath(pictureName(picture)); }

// Each help text has its own file in kHelpFolder; a value no case names gives an empty path.
QString helpTextPath(HelpText text) {
    const auto inFolder = [](const char* name) {
        return kHelpFolder + QLatin1Char('/') + QLatin1String(name);
    };
    switch (text) {
        case HelpText::BeforeQuiz:
            return inFolder("he2t11.txt");
        case HelpText::Board:
            return inFolder("he2t12.txt");
        case HelpText::Typing:
            return inFolder("he2t13.txt");
        case HelpText::Naming:
            return inFolder("he2t3.txt");
    }
    return {};
}

// Resolved against folder_. A path that is not a file is reported on standard error once per path,
// since reportedMissing_ remembers it across calls, and is still returned, so the caller decides
// what a missing file means.
QString ProgramFiles::path(const QString& relative) const {
    const QString path = QDir(folder_).filePath(relative);
    if (!QFileInfo(path).isFile() && !reportedMissing_.contains(path)) {
        reportedMissing_.insert(path);
        QTextStream(stderr) << "poratta-keisan: missing file " << QDir::toNativeSeparators(path)
                            << '\n';
    }
    return path;
}

}  // namespace storage
