# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the start-up benchmarks: the median and the minimum of numbers given on
# standard input, separated by spaces or lines.
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
minimum() { tr ' ' '\n' | grep . | sort -n | head -n 1; }
