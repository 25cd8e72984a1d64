// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTime>

namespace domain {

// Where the test clock reads the time of day. The program reads the system clock; tests script
// the time so that a test can cross an hour or reach its limit without waiting.
class TimeOfDaySource {
  public:
    virtual ~TimeOfDaySource() = default;
    // The local time of day, to the millisecond.
    virtual QTime now() = 0;
};

class SystemTimeOfDay final : public TimeOfDaySource {
  public:
    QTime now() override;
};

}  // namespace domain
