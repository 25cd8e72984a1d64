// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace storage {

// The program's own files: the pictures in pas2t/ and the help texts in se2t/, named once here for
// the painter that makes them, the screens that show them and the tests that check them.

inline const QString kPictureFolder = QStringLiteral("pas2t");
inline const QString kHelpFolder = QStringLiteral("se2t");

enum class Picture { Start, Again, Grade, KeypadOk, Mark, LargeMark };

// A picture's file name in pas2t/: "はじめ.gif".
QString pictureName(Picture picture);
// A keypad key's picture, "77.gif" for 7.
QString digitKeyPictureName(int digit);
// The picture of a score, "70点.gif".
QString scorePictureName(int score);

// Every picture the program loads, by file name: the keypad, the buttons, the marks, the scores
// and the icon.
QStringList allPictureNames();

// A file's path inside the program's folder: "pas2t/はじめ.gif".
QString picturePath(Picture picture);
QString picturePath(const QString& pictureName);

enum class HelpText {
    BeforeQuiz,  // the quiz screen before a test starts
    Board,       // the quiz screen while the board shows
    Typing,      // the quiz screen while an answer is typed
    Naming,      // the result screen, while a name is typed
};
QString helpTextPath(HelpText text);

// The folder that holds the program's own files, and paths inside it. A missing file is told
// about once on stderr, so a blank button or help box can be traced; the caller goes on without it.
class ProgramFiles {
  public:
    explicit ProgramFiles(QString folder = {}) : folder_(std::move(folder)) {}

    const QString& folder() const { return folder_; }
    void setFolder(const QString& folder) { folder_ = folder; }

    // The absolute path of a file given inside the folder ("pas2t/まる.gif").
    QString path(const QString& relative) const;

  private:
    QString folder_;
    mutable QSet<QString> reportedMissing_;
};

}  // namespace storage
