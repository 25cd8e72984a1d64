#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks its contents and control data, then
# lets lintian look at it (errors fail; warnings are printed) and the
# desktop entry and metainfo validators at the installed files.
set -euo pipefail

build_dir=$1
font_package=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB -B "$work" --config "$build_dir/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/poratta-keisan_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/contents"
for path in ./usr/bin/poratta-keisan \
            ./usr/bin/poratta-keisan-sheets \
            ./usr/bin/poratta-keisan-teacher \
            ./usr/share/applications/jp.poratta.keisan.teacher.desktop \
            ./usr/share/metainfo/jp.poratta.keisan.teacher.metainfo.xml \
            ./usr/share/man/man6/poratta-keisan-teacher.6.gz \
            ./usr/share/applications/jp.poratta.keisan.sheets.desktop \
            ./usr/share/man/man6/poratta-keisan-sheets.6.gz \
            "./usr/share/poratta-keisan/pas2t/はじめ.gif" \
            ./usr/share/poratta-keisan/se2t/he2t3.txt \
            ./usr/share/applications/jp.poratta.keisan.desktop \
            ./usr/share/metainfo/jp.poratta.keisan.metainfo.xml \
            ./usr/share/metainfo/jp.poratta.keisan.sheets.metainfo.xml \
            ./usr/share/man/man6/poratta-keisan.6.gz \
            ./usr/share/doc/poratta-keisan/copyright \
            ./usr/share/doc/poratta-keisan/changelog.gz; do
    grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
for size in 16 22 24 32 48 64 128 256; do
    grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/poratta-keisan.png" "$work/contents" ||
        fail "the package lacks the ${size} pixel icon"
done
# Each picture comes with its twice as dense cut for HiDPI screens.
[ "$(grep -c '^\./usr/share/poratta-keisan/pas2t/.*[^x]\.gif$' "$work/contents")" -eq 27 ] ||
    fail "the package does not hold the 27 pictures"
[ "$(grep -c '^\./usr/share/poratta-keisan/pas2t/.*@2x\.gif$' "$work/contents")" -eq 27 ] ||
    fail "the package does not hold the 27 dense cuts of the pictures"
! grep -q 'kei2' "$work/contents" || fail "the package holds lists"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Qt Charts for the teacher's progress chart, found by the package's computed dependencies.
for dependency in "$font_package" qt6-translations-l10n libqt6widgets6 libqt6charts6 libc6; do
    grep -q "\b$dependency\b" <<<"$depends" || fail "Depends lacks $dependency"
done
[ "$(dpkg-deb -f "$deb" Package)" = poratta-keisan ] || fail "package name"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section"

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/jp.poratta.keisan.desktop" ||
    fail "desktop-file-validate"
for id in jp.poratta.keisan jp.poratta.keisan.sheets jp.poratta.keisan.teacher; do
    appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" ||
        fail "appstreamcli validate $id"
done
for id in jp.poratta.keisan.sheets jp.poratta.keisan.teacher; do
    desktop-file-validate "$work/root/usr/share/applications/$id.desktop" ||
        fail "desktop-file-validate $id"
done
# No placeholder address or page is shipped, in plain or compressed files.
if grep -rIl 'example\.org' "$work/root" || zgrep -l 'example\.org' "$work/root"/usr/share/doc/*/*.gz "$work/root"/usr/share/man/man6/*.gz; then
    fail "a shipped file holds example.org"
fi
if dpkg-deb -f "$deb" | grep -q 'example\.org'; then fail "the control data holds example.org"; fi

status=0
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors"
echo "package: all checks passed"
