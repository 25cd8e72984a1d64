// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>

#include "domain/AttemptRecord.h"

namespace app {

// Keeps the record of the pupil's tests for the teacher without ever making the pupil wait: each
// row is written on a thread of its own, one after the other in the order given (a name after its
// test), while the screens go on. A failure does not stop the test; it is told once on standard
// error, as the program runs on without its record. Rows still being written when the program
// ends are finished first.
class AttemptRecorder {
  public:
    // Where failures are told; standard error unless a test listens.
    using Teller = std::function<void(const QString&)>;

    explicit AttemptRecorder(QString dataFolder, Teller tell = {});
    ~AttemptRecorder();
    AttemptRecorder(const AttemptRecorder&) = delete;
    AttemptRecorder& operator=(const AttemptRecorder&) = delete;

    void record(const domain::Attempt& attempt);
    void recordName(const domain::Attempt& attempt);

    // Waits until every row given so far is written or has failed.
    void waitForPending();

  private:
    void tellOnce(const QString& problem);

    QString dataFolder_;
    Teller tell_;
    std::atomic<bool> told_{false};
    QThreadPool writer_;
};

}  // namespace app
