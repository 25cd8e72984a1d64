#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Fails when a file is synced or renamed outside src/storage, or when anything but the one
# writer in src/storage/FileWriter.cpp writes to standard output's descriptor: the careful code
# of writing a file whole lives once.
#
# Usage: one-writer-check.sh SRC_FOLDER

set -u
src=${1:?usage: one-writer-check.sh SRC_FOLDER}
src=${src%/}
status=0
sources=(--include='*.cpp' --include='*.h')

syncs=$(grep -rnE "${sources[@]}" \
    '(^|[^A-Za-z0-9_])(fsync|fdatasync|syncfs|sync_file_range|rename|renameat|renameat2)[[:space:]]*\(' \
    "$src" | grep -v "^$src/storage/")
if [ -n "$syncs" ]; then
    echo "synced or renamed outside $src/storage (use storage/FileWriter.h):"
    echo "$syncs"
    status=1
fi

# Standard output's descriptor is named by the writer alone, and written by one call there.
named=$(grep -rnE "${sources[@]}" 'STDOUT_FILENO|fileno\(stdout\)' "$src" |
    grep -v "^$src/storage/FileWriter.cpp:")
if [ -n "$named" ]; then
    echo "standard output written outside storage::writeToStandardOutput:"
    echo "$named"
    status=1
fi
writes=$(grep -rnE "${sources[@]}" '[Ww]rite[A-Za-z]*[[:space:]]*\([[:space:]]*STDOUT_FILENO' "$src")
if [ "$(printf '%s' "$writes" | grep -c .)" -gt 1 ]; then
    echo "more than one write to standard output:"
    echo "$writes"
    status=1
fi
exit $status
