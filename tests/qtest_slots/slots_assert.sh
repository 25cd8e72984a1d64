#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every test function of a QtTest class (a function under "private slots:",
# other than initTestCase, init, cleanup, cleanupTestCase and the *_data
# tables) must check something: a QCOMPARE, QVERIFY, QTRY_*, QFAIL, QSKIP or
# QEXPECT_FAIL in its body, or a call of a function of the test's file (or of
# a header of the tests) that checks something. QtTest runs every such slot
# as a test, so a helper left among them, or a test that forgot its check,
# passes whatever the program does.
#
#   slots_assert.sh FOLDER_OR_FILE...   checks the QtTest files (*.cpp) found there;
#                                       the headers (*.h) beside them give helpers.
# Exits with 1 and names each test function that checks nothing.
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 FOLDER_OR_FILE..." >&2
    exit 2
fi

status=0
headers=()
sources=()
for place in "$@"; do
    if [ -d "$place" ]; then
        while IFS= read -r -d '' file; do headers+=("$file"); done \
            < <(find "$place" -name '*.h' -print0 | sort -z)
        while IFS= read -r -d '' file; do sources+=("$file"); done \
            < <(find "$place" -name '*.cpp' -print0 | sort -z)
    else
        sources+=("$place")
    fi
done

for source in "${sources[@]}"; do
    grep -q 'private slots:' "$source" || continue
    awk -v checked="$source" '
    # The code of a line without its comments, strings and character literals, so that braces
    # and checks are only counted where the compiler sees them.
    function code(line,    out, i, c, next2) {
        out = ""
        for (i = 1; i <= length(line); i++) {
            c = substr(line, i, 1)
            next2 = substr(line, i, 2)
            if (inBlockComment) {
                if (next2 == "*/") { inBlockComment = 0; i++ }
                continue
            }
            if (next2 == "//") break
            if (next2 == "/*") { inBlockComment = 1; i++; continue }
            if (c == "\"" || c == "\047") {
                quote = c
                for (i++; i <= length(line); i++) {
                    c = substr(line, i, 1)
                    if (c == "\\") { i++; continue }
                    if (c == quote) break
                }
                out = out quote quote
                continue
            }
            out = out c
        }
        return out
    }

    # The name of the function whose body a "{" opens, from the text before it, or "".
    function functionName(header,    name, start) {
        if (!match(header, /[A-Za-z_][A-Za-z0-9_:~]*[ \t]*\([^;]*\)[^(){};=]*$/)) return ""
        name = substr(header, RSTART, RLENGTH)
        sub(/[ \t]*\(.*/, "", name)
        sub(/.*::/, "", name)
        if (name ~ /^(if|for|while|switch|catch|return|sizeof|decltype|QT_[A-Z_]*)$/) return ""
        return name
    }

    FNR == 1 { inBlockComment = 0; depth = 0; current = ""; header = ""; inSlots = 0 }

    {
        line = code($0)
        if (current == "" && line ~ /^[ \t]*(public|private|protected)([ \t]+(slots|Q_SLOTS))?[ \t]*:/ ||
            current == "" && line ~ /^[ \t]*(signals|Q_SIGNALS)[ \t]*:/) {
            inSlots = (FILENAME == checked && line ~ /^[ \t]*private[ \t]+(slots|Q_SLOTS)[ \t]*:/)
            slotsDepth = depth
            next
        }
        for (i = 1; i <= length(line); i++) {
            c = substr(line, i, 1)
            if (current != "") {
                body[current] = body[current] c
                if (c == "{") depth++
                if (c == "}" && --depth == currentDepth) current = ""
                continue
            }
            if (c == "{") {
                name = functionName(header)
                if (name != "") {
                    current = name
                    currentDepth = depth
                    defined[name] = 1
                    if (inSlots && depth == slotsDepth) slot[name] = FILENAME
                }
                depth++
                header = ""
            } else if (c == "}") {
                depth--
                if (inSlots && depth < slotsDepth) inSlots = 0
                header = ""
            } else if (c == ";") {
                header = ""
            } else {
                header = header c
            }
        }
        if (current != "") body[current] = body[current] "\n"
        else header = header " "
    }

    END {
        for (name in body) {
            if (body[name] ~ /(^|[^A-Za-z0-9_])(QCOMPARE[A-Z0-9_]*|QVERIFY[A-Z0-9_]*|QTRY_[A-Z0-9_]+|QFAIL|QSKIP|QEXPECT_FAIL)[ \t]*\(/)
                checks[name] = 1
        }
        # A function checks when it calls one that does, however deep.
        do {
            grew = 0
            for (name in body) {
                if (name in checks) continue
                for (helper in checks) {
                    if (body[name] ~ ("(^|[^A-Za-z0-9_])" helper "[ \t]*\\(")) {
                        checks[name] = 1
                        grew = 1
                        break
                    }
                }
            }
        } while (grew)
        failed = 0
        for (name in slot) {
            if (name ~ /_data$/ || name ~ /^(initTestCase|cleanupTestCase|init|cleanup)$/) continue
            if (!(name in checks)) {
                printf "%s: the test function %s() checks nothing\n", checked, name
                failed = 1
            }
        }
        exit failed
    }
    ' "${headers[@]}" "$source" || status=1
done
exit $status
