// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/SeededSource.h"

namespace sheets {

// The same seed gives the same sheet on every machine and build.
float SeededSource::nextUnit() { return problems::nextSplitMixUnit(state_); }

}  // namespace sheets
