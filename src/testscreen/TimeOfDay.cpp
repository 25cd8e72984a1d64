#include "testscreen/TimeOfDay.h"

namespace testscreen {

QTime SystemTimeOfDay::now() { return QTime::currentTime(); }

}  // namespace testscreen
