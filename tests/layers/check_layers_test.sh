#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# check_layers_test.sh CHECK
#
# Runs the layers check on small made-up trees, one a case: a README with a picture of four
# layers, one source file with one include on its third line, and what the check must say: "pass",
# or the words of the one line it must tell (the file and line of a wrong include).
set -u

check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

readme='# A program

## How the code is laid out

```
app/             poratta_app        → screens/menu ui domain
screens/menu/    poratta_menu       → ui domain
ui/              poratta_ui         → domain
domain/          poratta_domain     → (none)
```

## Licence
'

# file | include | what the check says
cases='src/app/main.cpp|screens/menu/MenuScreen.h|pass
src/screens/menu/MenuScreen.cpp|screens/menu/MenuScreen.h|pass
src/screens/menu/MenuScreen.cpp|ui/Controls.h|pass
src/ui/Controls.cpp|domain/Patterns.h|pass
src/domain/Patterns.cpp|build/BuildInfo.h|pass
src/screens/menu/MenuScreen.cpp|app/AppContext.h|src/screens/menu/MenuScreen.cpp:3: screens/menu/ may not include "app/AppContext.h"
src/ui/Controls.cpp|screens/menu/MenuScreen.h|src/ui/Controls.cpp:3: ui/ may not include "screens/menu/MenuScreen.h"
src/domain/Patterns.cpp|ui/Fonts.h|src/domain/Patterns.cpp:3: domain/ may not include "ui/Fonts.h"
src/ui/Controls.cpp|app/AppContext.h|src/ui/Controls.cpp:3: ui/ may not include "app/AppContext.h"
src/ui/Controls.cpp|teacher/Tabs.h|src/ui/Controls.cpp:3: includes "teacher/Tabs.h" from a folder not drawn in README.md
src/teacher/Tabs.cpp|domain/Patterns.h|src/teacher/Tabs.cpp: its folder is not drawn in README.md'

failures=0
count=0
while IFS='|' read -r file include expected; do
    count=$((count + 1))
    tree=$work/$count
    mkdir -p "$tree/$(dirname "$file")"
    printf '%s' "$readme" >"$tree/README.md"
    printf '// A file of the made-up tree.\n\n#include "%s"\n' "$include" >"$tree/$file"
    said=$(bash "$check" "$tree" 2>&1)
    code=$?
    if [ "$expected" = pass ]; then
        if [ "$code" != 0 ]; then
            echo "FAIL: $file including \"$include\" was refused: $said"
            failures=$((failures + 1))
        fi
    elif [ "$code" = 0 ] || ! grep -qF -- "$expected" <<<"$said"; then
        echo "FAIL: $file including \"$include\": expected \"$expected\", got (exit $code): $said"
        failures=$((failures + 1))
    fi
done <<<"$cases"

# README's arrows against the links: an arrow the links do not give is told.
tree=$work/links
mkdir -p "$tree/src/ui"
printf '%s' "$readme" >"$tree/README.md"
printf 'app: screens/menu ui domain\nscreens/menu: ui\nui: domain\ndomain: \n' >"$tree/linked.txt"
said=$(bash "$check" "$tree" "$tree/linked.txt" 2>&1)
count=$((count + 1))
if ! grep -qF "screens/menu/ → domain, but screens/menu/'s CMake targets do not link" <<<"$said"; then
    echo "FAIL: an arrow the links do not give was not told: $said"
    failures=$((failures + 1))
fi

echo "$((count - failures)) passed, $failures failed"
[ "$failures" = 0 ]
