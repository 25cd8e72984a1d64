// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "ui/DisplayCheck.h"

namespace {

// The action comes from the arguments alone. An empty list runs the program, and a lone --help, -h
// or --version picks its action. Anything else is misuse: two flags together, an unknown option, a
// file name, a platform pair such as "-platform offscreen", or a single empty string.
TEST(CommandLine, ArgumentsTellWhatToDo) {
    struct Case {
        QStringList arguments;
        app::CommandLineAction action;
    };
    const std::vector<Case> cases = {
        {{}, app::CommandLineAction::Run},
        {{"--help"}, app::CommandLineAction::Help},
        {{"-h"}, app::CommandLineAction::Help},
        {{"--version"}, app::CommandLineAction::Version},
        {{"--help", "--version"}, app::CommandLineAction::Misuse},
        {{"--colour"}, app::CommandLineAction::Misuse},
        {{"file.txt"}, app::CommandLineAction::Misuse},
        {{"-platform", "offscreen"}, app::CommandLineAction::Misuse},
        {{""}, app::CommandLineAction::Misuse},
    };
    for (const Case& c : cases) {
        // The joined arguments label a failing case, so the empty list prints an empty label.
        EXPECT_EQ(app::commandLineAction(c.arguments), c.action)
            << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, DataFolderIsNamedOnce) {
    struct Case {
        QStringList arguments;
        app::CommandLineAction action;
        std::optional<QString> folder;
    };
    // The folder may come as the next argument or after "=", and may hold spaces and non-ASCII
    // text. A missing or empty value, a second --data-dir, or --data-dir together with --help is
    // misuse.
    const std::vector<Case> cases = {
        {{"--data-dir", "/srv/クラス 2-1"}, app::CommandLineAction::Run, "/srv/クラス 2-1"},
        {{"--data-dir=/srv/class"}, app::CommandLineAction::Run, "/srv/class"},
        {{"--data-dir"}, app::CommandLineAction::Misuse, std::nullopt},
        {{"--data-dir="}, app::CommandLineAction::Misuse, std::nullopt},
        {{"--data-dir", "/a", "--data-dir", "/b"}, app::CommandLineAction::Misuse, std::nullopt},
        {{"--data-dir", "/a", "--help"}, app::CommandLineAction::Misuse, std::nullopt},
    };
    for (const Case& c : cases) {
        const app::CommandLineRequest request = app::parseCommandLine(c.arguments);
        EXPECT_EQ(request.action, c.action) << c.arguments.join(' ').toStdString();
        // dataFolder is compared as an optional, so every misuse case must leave it unset
        // (nullopt), not just empty.
        EXPECT_EQ(request.dataFolder, c.folder) << c.arguments.join(' ').toStdString();
    }
}

// The version text must open with both program names and name the licence. The usage text must
// mention the environment variable and the "--data-dir DIR" form.
TEST(CommandLine, VersionNamesTheProgramAndItsLicence) {
    EXPECT_TRUE(app::versionText().startsWith("poratta-keisan (ポラッタ計算) "));
    EXPECT_TRUE(app::versionText().contains("GPL-3.0-or-later"));
    EXPECT_TRUE(app::usageText().startsWith("Usage: poratta-keisan"));
    EXPECT_TRUE(app::usageText().contains("PORATTA_KEISAN_DATA_DIR"));
    EXPECT_TRUE(app::usageText().contains("--data-dir DIR"));
}

// An environment of the given variables and an X server that answers or not.
ui::DisplayEnvironment environment(std::map<std::string, QByteArray> variables,
                                   bool xAnswers = true) {
    // The lookup captures the map by value, so the environment stays valid after the caller's map
    // is gone. An unset name reads as an empty QByteArray, the same as a variable set to nothing,
    // and the X probe ignores the display it is given and returns the fixed answer.
    return {[variables](const char* name) {
                const auto found = variables.find(name);
                return found == variables.end() ? QByteArray() : found->second;
            },
            [xAnswers](const QByteArray&) { return xAnswers; }};
}

// shown means missingDisplay returned an empty reason. An explicit "xcb" with only WAYLAND_DISPLAY
// set gives a reason. "wayland;xcb" with DISPLAY set gives none, and so does a wayland session
// with only DISPLAY.
TEST(DisplayCheck, WindowsCanBeShownOrTheReasonIsOneLine) {
    struct Case {
        const char* what;
        std::map<std::string, QByteArray> variables;
        bool xAnswers;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"X display", {{"DISPLAY", ":0"}}, true, true},
        {"nothing set", {}, true, false},
        {"X display that does not answer", {{"DISPLAY", ":9"}}, false, false},
        {"offscreen tests", {{"QT_QPA_PLATFORM", "offscreen"}}, true, true},
        {"offscreen with arguments",
         {{"QT_QPA_PLATFORM", "offscreen:fontengine=freetype"}},
         true,
         true},
        {"xcb asked for, no DISPLAY",
         {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "w"}},
         true,
         false},
        {"wayland asked for",
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         true,
         true},
        {"wayland session",
         {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         true,
         true},
        {"wayland session falling back to X",
         {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}},
         true,
         true},
        {"list with a reachable second",
         {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}},
         true,
         true},
    };
    for (const Case& c : cases) {
        const QString reason = ui::missingDisplay(environment(c.variables, c.xAnswers));
        EXPECT_EQ(reason.isEmpty(), c.shown) << c.what << ": " << reason.toStdString();
        // Every reason must stay on one line, whether or not the window can be shown.
        EXPECT_FALSE(reason.contains('\n')) << c.what;
    }
}

}  // namespace
