// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTime>
#include <cstdint>

namespace domain {

// What one reading of the clock gives: the text beside "タイム" and the time handed on to the
// result screen.
struct ClockReading {
    QString shownTime;  // H:MM:SS
    std::int16_t elapsedMin = 0;
    std::int16_t elapsedSec = 0;
};

// The elapsed time of a test, derived afresh at every reading from the time of day at which
// the test started; the clock keeps no count of its own.
class QuizClock {
  public:
    std::int16_t startHour = 0;
    std::int16_t startMinute = 0;
    std::int16_t startSecond = 0;

    void start(const QTime& now);

    // Minutes and seconds come from the differences of the clock fields, the minutes corrected
    // before the seconds. The shown time is the true elapsed time, also across midnight.
    ClockReading read(const QTime& now) const;

    // Milliseconds until the time of day turns to its next whole second. Readings are made of
    // whole seconds, so they change only at those moments: a clock woken then shows and records
    // exactly what one woken every millisecond would.
    static int msUntilNextSecond(const QTime& now);
};

// The limit falls due when the elapsed minutes reach the test time. A clock that could not read
// for a while (the computer slept) may find the minutes already past it; the test ends then too
// instead of running on.
bool limitReached(const ClockReading& reading, int quizMinutes);

// Seconds as H:MM:SS: hours without a leading zero, minutes and seconds with two digits.
QString elapsedText(int seconds);

}  // namespace domain
