#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop metadata as built, without the network: both metainfo files
# validate offline, both desktop entries validate, keyboard control is
# declared, the descriptions say the mouse and the keyboard both work, and no
# file that is shipped holds an example.org placeholder. The same for each of the three
# programs: the pupils', the worksheets' and the teacher's.
set -euo pipefail

build_dir=$1
source_dir=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

metainfo=("$build_dir/packaging/jp.poratta.keisan.metainfo.xml"
          "$build_dir/packaging/jp.poratta.keisan.sheets.metainfo.xml"
          "$build_dir/packaging/jp.poratta.keisan.teacher.metainfo.xml")
desktop=("$source_dir/packaging/jp.poratta.keisan.desktop"
         "$source_dir/src/sheets/jp.poratta.keisan.sheets.desktop"
         "$source_dir/src/teacher/jp.poratta.keisan.teacher.desktop")

for file in "${metainfo[@]}"; do
    [ -f "$file" ] || fail "missing $file"
    appstreamcli validate --no-net --pedantic "$file" || fail "appstreamcli validate $file"
    grep -q '<control>keyboard</control>' "$file" || fail "$file does not declare the keyboard"
    grep -q 'マウスでも キーボードでも' "$file" || fail "$file does not name mouse and keyboard"
done
for file in "${desktop[@]}"; do
    desktop-file-validate "$file" || fail "desktop-file-validate $file"
    # The window class (WM_CLASS) is the desktop id, so docks tie windows to launchers.
    id=$(basename "$file" .desktop)
    grep -qx "StartupWMClass=$id" "$file" || fail "$file: the window class is not $id"
    # A launcher is named in the desktop's language: in English (the default name, plain
    # letters) and in Japanese.
    grep -qE '^Name=[A-Za-z][ -~]*$' "$file" || fail "$file: no English name"
    grep -qE '^Name\[ja\]=.' "$file" || fail "$file: no Japanese name"
    grep -q "setApplicationName(QStringLiteral(\"$id\"))" \
        "$source_dir/src/app/main.cpp" "$source_dir/src/sheets/main.cpp" \
        "$source_dir/src/teacher/main.cpp" ||
        fail "no program names its application $id"
done
for manual in "$source_dir/packaging/poratta-keisan.6" \
              "$source_dir/src/teacher/poratta-keisan-teacher.6"; do
    grep -q 'マウスでも キーボードでも' "$manual" ||
        fail "the manual page $manual does not name mouse and keyboard"
done
grep -q 'マウスでも キーボードでも' "$build_dir/CPackConfig.cmake" ||
    fail "the package description does not name mouse and keyboard"

# Everything that is installed or packaged, as built and as written.
shipped=("${metainfo[@]}" "${desktop[@]}" "$build_dir/packaging/changelog"
         "$build_dir/CPackConfig.cmake" "$source_dir/packaging" "$source_dir/src/sheets"
         "$source_dir/src/teacher")
if grep -rIl 'example\.org' "${shipped[@]}"; then
    fail "placeholder example.org in the files above"
fi
echo "metadata: all checks passed"
