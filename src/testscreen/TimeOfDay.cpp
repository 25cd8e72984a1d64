// SPDX-License-Identifier: GPL-3.0-or-later

#include "testscreen/TimeOfDay.h"

namespace testscreen {

QTime SystemTimeOfDay::now() { return QTime::currentTime(); }

}  // namespace testscreen
