// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

namespace print {

// Loads Qt's own Japanese texts (qtbase_ja, from Qt's translations folder: the Debian package
// qt6-translations-l10n) into the application, so the standard dialogs (print, preview, file,
// "replace?") speak Japanese as the program's own windows do. The program is for Japanese
// classrooms, so this holds whatever the desktop's language. False when the translation is
// not installed: the dialogs then stay in English, and nothing else changes. Call it once, after
// the application object is made. Written to be shared with the pupil program.
bool installJapaneseQtTranslation(QCoreApplication& application);

}  // namespace print
