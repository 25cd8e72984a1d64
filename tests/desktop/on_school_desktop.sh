#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a screen test in real X windows on one of the desktops schools run: Xvfb with a window
# manager (openbox) and a panel, and the desktop's own settings as Qt reads them from the
# environment, so Qt loads that desktop's platform theme (its colours, and which keys press a
# button). The keyboard tests run on each, since a theme can change what a key does.
#
# usage: on_school_desktop.sh DESKTOP COMMAND [ARGUMENT...]
#   DESKTOP  openbox      a plain window manager, no desktop named
#            gnome        XDG_CURRENT_DESKTOP=GNOME (Debian's and Ubuntu's default desktop)
#            gtk3-light   Qt's GTK platform theme, a light GTK theme
#            gtk3-dark    Qt's GTK platform theme, a dark GTK theme
#            kde          XDG_CURRENT_DESKTOP=KDE
#            xfce         XDG_CURRENT_DESKTOP=XFCE
set -euo pipefail
desktop=$1
shift
source "$(dirname "$0")/../../scripts/program-under-xvfb.sh"

unset XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME GTK_THEME DESKTOP_SESSION
case "$desktop" in
    openbox) ;;
    gnome) export XDG_CURRENT_DESKTOP=GNOME ;;
    gtk3-light) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita ;;
    gtk3-dark) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark ;;
    kde) export XDG_CURRENT_DESKTOP=KDE ;;
    xfce) export XDG_CURRENT_DESKTOP=XFCE ;;
    *) fail "unknown desktop: $desktop" ;;
esac

# Room for the 1024x768 layout at its own size beside the panel.
start_xvfb 1280x1024
start_desktop
"$@"
