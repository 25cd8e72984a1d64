// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/QuizClock.h"

namespace domain {

namespace {
constexpr int kSecondsPerDay = 24 * 3600;
}

// Only whole hours, minutes and seconds are kept, so the milliseconds of the start are dropped.
void QuizClock::start(const QTime& now) {
    startHour = static_cast<std::int16_t>(now.hour());
    startMinute = static_cast<std::int16_t>(now.minute());
    startSecond = static_cast<std::int16_t>(now.second());
}

ClockReading QuizClock::read(const QTime& now) const {
    int seconds = now.second() - startSecond;
    int minutes = now.minute() - startMinute;
    const int hours = now.hour() - startHour;

    // Across midnight, a start of 23:59:50 read at 0:00:10 gives -82800 - 3540 - 40 = -86380, plus
    // 86400 = 20 seconds.
    int elapsed = 3600 * hours + 60 * minutes + seconds;
    // Only a test that runs across midnight gets here: its hour difference is negative.
    if (elapsed < 0) elapsed += kSecondsPerDay;

    // Start 10:50:30, now 11:05:10: minutes -45 becomes 15, seconds -20 becomes 40 and minutes 14,
    // matching elapsed 880 s.
    if (minutes < 0) minutes += 60;
    if (seconds < 0) {
        seconds += 60;
        minutes -= 1;
    }
    return {elapsedText(elapsed), static_cast<std::int16_t>(minutes),
            static_cast<std::int16_t>(seconds)};
}

// Gives 1..1000; at msec 0 it waits a full second.
int QuizClock::msUntilNextSecond(const QTime& now) { return 1000 - now.msec(); }

bool limitReached(const ClockReading& reading, int quizMinutes) {
    return reading.elapsedMin >= quizMinutes;
}

QString elapsedText(int seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace domain
