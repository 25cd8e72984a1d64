// SPDX-License-Identifier: GPL-3.0-or-later

// A second program on the same kei2/ folder, for the tests of programs that
// share the lists and of saves killed half-way.
//
//   ranking-save-helper save FOLDER PATTERN SCORE MINUTES SECONDS NAME
//       saves one named result as the result screen does; prints its place
//   ranking-save-helper cycle FOLDER PATTERN FILE_A FILE_B
//       writes the list of FILE_A or FILE_B, whichever is not on disk, again
//       and again until it is killed; prints "ready" before the first write
//
// Set in the environment, RANKING_HELPER_USER=UID:GID makes it run as that
// pupil (started as root), RANKING_HELPER_UMASK=077 gives it that umask, and
// RANKING_HELPER_GATE=PATH makes it wait until PATH exists, so that many
// start their saves at the same moment.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QThread>
#include <cstdio>

#include "storage/RankingStore.h"

namespace {

domain::RankingList listOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return domain::defaultList();
    return storage::decodeRankingList(file.readAll()).list;
}

int save(const QStringList& args) {
    // As the result screen saves, beside its window: it may wait longer than
    // a save made while the window waits.
    constexpr int kScreenSaveWaitMs = 15000;
    const storage::RankingStore store(args[2], kScreenSaveWaitMs);
    const domain::NewResult result{static_cast<std::int16_t>(args[4].toInt()),
                                   static_cast<std::int16_t>(args[5].toInt()),
                                   static_cast<std::int16_t>(args[6].toInt())};
    const auto outcome = store.saveResult(args[3].toInt(), result, args[7]);
    std::printf("%d\n", outcome.rank);
    return outcome.saved ? 0 : 1;
}

int cycle(const QStringList& args) {
    const storage::RankingStore store(args[2]);
    const int pattern = args[3].toInt();
    const domain::RankingList lists[2] = {listOf(args[4]), listOf(args[5])};
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const bool onDiskA = store.read(pattern).list == lists[0];
        if (!store.write(pattern, lists[onDiskA ? 1 : 0])) return 1;
    }
}

bool becomePupil() {
    const QByteArray user = qgetenv("RANKING_HELPER_USER");
    if (!user.isEmpty()) {
        const QList<QByteArray> ids = user.split(':');
        if (ids.size() != 2 || ::setgroups(0, nullptr) != 0 ||
            ::setgid(static_cast<gid_t>(ids[1].toUInt())) != 0 ||
            ::setuid(static_cast<uid_t>(ids[0].toUInt())) != 0) {
            return false;
        }
    }
    const QByteArray mask = qgetenv("RANKING_HELPER_UMASK");
    if (!mask.isEmpty()) ::umask(static_cast<mode_t>(mask.toUInt(nullptr, 8)));
    const QString gate = qEnvironmentVariable("RANKING_HELPER_GATE");
    while (!gate.isEmpty() && !QFileInfo::exists(gate)) QThread::usleep(500);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!becomePupil()) {
        std::fprintf(stderr, "cannot act as the pupil asked for\n");
        return 3;
    }
    const QStringList args = app.arguments();
    if (args.size() == 8 && args[1] == QLatin1String("save")) return save(args);
    if (args.size() == 6 && args[1] == QLatin1String("cycle")) return cycle(args);
    std::fprintf(stderr, "usage: see the top of RankingSaveHelper.cpp\n");
    return 2;
}
