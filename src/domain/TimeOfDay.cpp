// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/TimeOfDay.h"

namespace domain {

QTime SystemTimeOfDay::now() { return QTime::currentTime(); }

}  // namespace domain
