#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a screen test on a real X display whose desktop theme is dark, as a
# GNOME desktop set to dark hands it to Qt through the GTK platform theme.
set -euo pipefail
source "$(dirname "$0")/../../scripts/program-under-xvfb.sh"
start_xvfb
export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
"$@"
