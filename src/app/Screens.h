// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct AppContext;

// Tells the registry how to build each of the four visible screens.
void installScreens(AppContext& app);

// The whole start-up: screens installed, ranking files prepared, menu shown.
void startProgram(AppContext& app);
