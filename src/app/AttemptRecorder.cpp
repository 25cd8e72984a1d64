// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/AttemptRecorder.h"

#include <QTextStream>

#include "storage/AttemptLog.h"

namespace app {

AttemptRecorder::AttemptRecorder(QString dataFolder, Teller tell)
    : dataFolder_(std::move(dataFolder)), tell_(std::move(tell)) {
    // One writer, so rows reach the file in the order they were given.
    writer_.setMaxThreadCount(1);
    // A network folder may keep a sync waiting; the thread is kept rather than made anew.
    writer_.setExpiryTimeout(-1);
    if (!tell_) {
        tell_ = [](const QString& problem) {
            QTextStream(stderr) << "poratta-keisan: the record of tests is not kept: " << problem
                                << '\n';
        };
    }
}

AttemptRecorder::~AttemptRecorder() { waitForPending(); }

void AttemptRecorder::record(const domain::Attempt& attempt) {
    writer_.start([this, attempt] {
        const storage::RecordOutcome outcome = storage::AttemptLog(dataFolder_).record(attempt);
        if (!outcome.recorded) tellOnce(outcome.problem);
    });
}

void AttemptRecorder::recordName(const domain::Attempt& attempt) {
    writer_.start([this, attempt] {
        const storage::RecordOutcome outcome = storage::AttemptLog(dataFolder_).recordName(attempt);
        if (!outcome.recorded) tellOnce(outcome.problem);
    });
}

void AttemptRecorder::waitForPending() { writer_.waitForDone(); }

void AttemptRecorder::tellOnce(const QString& problem) {
    if (!told_.exchange(true)) tell_(problem);
}

}  // namespace app
