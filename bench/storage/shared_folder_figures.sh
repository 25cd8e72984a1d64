#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The figures of a class on one shared folder, from the tests that measure
# them: thirty pupils saving at once on one folder mounted three times
# through FUSE (writable, read-only kei2/, pupils of one group with umask 077,
# and the read-only folder on the local disk), and the saves killed at random
# over both ways of writing a list (a new file renamed over it, in place).
# Each line gives saves, what the pupils were told, places lost, torn lists
# and untrue answers; the kill lines give old, new, torn and the writes in
# place cut short that the next start finished. Needs root (mounting, acting
# as pupils) and /dev/fuse. Run from the source tree after building build/.
set -euo pipefail
cd "$(dirname "$0")/../../build"
rounds=${1:-1}
for ((i = 1; i <= rounds; i++)); do
    ./tests/storage/ranking_shared_mount_test 2>&1 | grep -E "saves, |rounds in" || true
    ./tests/storage/ranking_processes_test --gtest_filter='*Killed*' 2>&1 | grep -E "kills in" || true
done
