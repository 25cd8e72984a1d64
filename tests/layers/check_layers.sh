#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# check_layers.sh ROOT [LINKED]
#
# Compares every `#include "folder/..."` in ROOT/src, ROOT/assets and ROOT/tools with the layers
# README.md draws under "How the code is laid out": each line of that picture that starts with a
# folder and has an arrow names the folders it may include, e.g.
#
#   screens/quiz/     poratta_quiz_screen     → ui fonts storage domain
#
# A folder may always include its own headers. An include the picture does not allow is told as
# FILE:LINE. LINKED, when given, holds what each folder's CMake targets link, one line a folder
# ("screens/quiz: ui fonts storage domain"); an arrow the links do not give is told too, since such
# an include would not compile. Exits 1 when anything is told.
set -u

root=$1
linked=${2:-}
readme=$root/README.md

# Headers that sit in one folder but belong to another layer's library: the version header that
# the build writes for the domain.
owners='build/=domain'

# "folder allowed..." for each line of the picture.
rules=$(awk '
    /^## / { inside = ($0 == "## How the code is laid out") }
    inside && /→/ && $1 ~ /\/$/ {
        folder = $1; sub(/\/$/, "", folder)
        line = $0; sub(/^[^→]*→/, "", line)
        n = split(line, words, " ")
        out = folder
        for (i = 1; i <= n; ++i) if (words[i] !~ /^\(.*\)$/) out = out " " words[i]
        print out
    }' "$readme")
if [ -z "$rules" ]; then
    echo "README.md: no layers drawn under \"How the code is laid out\" (lines \"folder/ ... → ...\")"
    exit 1
fi

status=0

# Every folder an arrow names is drawn itself.
while read -r folder allowed; do
    for target in $allowed; do
        if ! grep -qx "$target" <<<"$(cut -d' ' -f1 <<<"$rules")"; then
            echo "README.md: $folder/ → $target, but $target/ is not drawn"
            status=1
        fi
    done
done <<<"$rules"

# The includes. Each file belongs to the longest drawn folder its path starts with.
files=$(cd "$root" && find src assets tools -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
if [ -n "$files" ]; then
    (cd "$root" && awk -v rules="$rules" -v owners="$owners" '
        BEGIN {
            n = split(rules, lines, "\n")
            for (i = 1; i <= n; ++i) {
                m = split(lines[i], words, " ")
                drawn[words[1]] = 1
                for (j = 2; j <= m; ++j) allowed[words[1] SUBSEP words[j]] = 1
            }
            n = split(owners, lines, "\n")
            for (i = 1; i <= n; ++i) {
                split(lines[i], pair, "=")
                owner[pair[1]] = pair[2]
            }
            status = 0
        }
        # The longest drawn folder that the path starts with, or "" for none.
        function folderOf(path,    best, f) {
            best = ""
            for (f in drawn)
                if (index(path, f "/") == 1 && length(f) > length(best)) best = f
            return best
        }
        function ownerOf(header,    f) {
            if (header in owner) return owner[header]
            for (f in owner) if (f ~ /\/$/ && index(header, f) == 1) return owner[f]
            return folderOf(header)
        }
        FNR == 1 {
            path = FILENAME
            sub(/^src\//, "", path)
            self = folderOf(path)
            if (self == "") {
                print FILENAME ": its folder is not drawn in README.md"
                status = 1
            }
        }
        self != "" && /^[ \t]*#[ \t]*include[ \t]*"[^"]*\/[^"]*"/ {
            header = $0
            sub(/^[^"]*"/, "", header)
            sub(/".*$/, "", header)
            target = ownerOf(header)
            if (target == "") {
                print FILENAME ":" FNR ": includes \"" header "\" from a folder not drawn in README.md"
                status = 1
            } else if (target != self && !((self SUBSEP target) in allowed)) {
                print FILENAME ":" FNR ": " self "/ may not include \"" header "\" (README.md draws no arrow from " self "/ to " target "/)"
                status = 1
            }
        }
        END { exit status }' $files) || status=1
fi

# The arrows against the links.
if [ -n "$linked" ]; then
    while read -r folder allowed; do
        given=$(awk -v f="$folder:" '$1 == f { $1 = ""; print }' "$linked")
        for target in $allowed; do
            if ! grep -qx -- "$target" <<<"$(tr ' ' '\n' <<<"$given")"; then
                echo "README.md: $folder/ → $target, but $folder/'s CMake targets do not link $target/'s library"
                status=1
            fi
        done
    done <<<"$rules"
fi

[ "$status" = 0 ] && echo "The includes keep to the layers README.md draws."
exit "$status"
