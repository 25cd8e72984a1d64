#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The check of QtTest functions against made-up test files: each file under
# cases/ is named for what the check must say of it, "passes-..." or "fails-...".
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
status=0
count=0
for case in "$here"/cases/*.txt; do
    name=$(basename "$case" .txt)
    "$here/slots_assert.sh" "$case" >/dev/null 2>&1
    result=$?
    case "$name" in
        passes-*) expected=0 ;;
        fails-*) expected=1 ;;
        *) echo "$name: named neither passes-... nor fails-..."; status=1; continue ;;
    esac
    count=$((count + 1))
    if [ "$result" -ne "$expected" ]; then
        echo "$name: the check exited with $result, expected $expected"
        status=1
    fi
done
if [ "$count" -lt 2 ]; then
    echo "no cases found in $here/cases"
    status=1
fi
exit $status
