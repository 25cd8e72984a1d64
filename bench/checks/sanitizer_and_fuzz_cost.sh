#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the sanitizer build and the fuzz runs cost CI: the build and the whole
# suite in build-asan/, then the two fuzz tests of build/ with their counts
# of executed inputs. Run from the source tree after ./test.
set -euo pipefail
cd "$(dirname "$0")/../.."
export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$(pwd)/tests/sanitizer/lsan.supp
jobs=$(nproc)

seconds() { local start=$SECONDS; "$@" >/dev/null 2>&1; echo $((SECONDS - start)); }

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPORATTA_SANITIZE=ON >/dev/null
echo "sanitizer build: $(seconds cmake --build build-asan -j"$jobs") s"
echo "sanitizer suite: $(cd build-asan && seconds ctest -j"$jobs") s"

log=$(mktemp)
(cd build && ctest -R '^fuzz_' -j"$jobs" -V >"$log" 2>&1) || true
for target in ranking_list help_text; do
    runs=$(grep -a "^[0-9]*: stat::number_of_executed_units" "$log" |
        awk -v t="$(grep -a "Test command:.*${target}_fuzz" "$log" | cut -d: -f1)" -F': ' \
            '$1 == t {print $3}')
    echo "fuzz $target: ${runs:-?} inputs"
done
rm -f "$log"
