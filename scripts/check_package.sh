#!/usr/bin/env bash
# Checks the Debian package scripts/package.sh made: lists its contents and control
# fields, checks every file a desktop install needs is there, validates the menu entry,
# the AppStream metadata, the icons and the manual page, runs lintian (no errors allowed),
# and plays a first game headless from the unpacked files.
# Usage: scripts/check_package.sh [build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
version="$("$build/app/kovaluna" --version | awk '{print $2}')"
deb="$build/kovaluna_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || { echo "check_package: no $deb (run scripts/package.sh)" >&2; exit 1; }

failures=0
passes=0
fail() { echo "check_package: FAILED: $*" >&2; failures=$((failures + 1)); }
pass() { echo "check_package: ok: $*"; passes=$((passes + 1)); }

echo "== $deb"
dpkg-deb --info "$deb"
echo "== contents"
contents="$(dpkg-deb --contents "$deb" | awk '{print $6}')"
echo "$contents"

id="$(echo "$contents" | sed -n 's|^\./usr/share/applications/\(.*\)\.desktop$|\1|p')"
[[ -n "$id" ]] || fail "no menu entry in usr/share/applications"
for f in usr/games/kovaluna \
         usr/share/kovaluna/localization/English/tutorial.txt \
         "usr/share/applications/$id.desktop" \
         "usr/share/icons/hicolor/64x64/apps/$id.png" \
         "usr/share/icons/hicolor/128x128/apps/$id.png" \
         "usr/share/icons/hicolor/256x256/apps/$id.png" \
         "usr/share/metainfo/$id.metainfo.xml" \
         usr/share/man/man6/kovaluna.6.gz \
         usr/share/doc/kovaluna/copyright \
         usr/share/doc/kovaluna/changelog.gz; do
  if echo "$contents" | grep -qx "\./$f"; then pass "$f"; else fail "missing $f"; fi
done
# Every shipped table, as the source tree has it.
while read -r table; do
  echo "$contents" | grep -qx "\./usr/share/kovaluna/$table" || fail "missing table $table"
done < <(cd content && find . -type f | sed 's|^\./||')

field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Section)" == games ]] && pass "Section games" || fail "Section is $(field Section)"
[[ "$(field Version)" == "$version" ]] && pass "Version $version" || fail "Version is $(field Version)"
depends="$(field Depends)"
for need in libsdl2-2.0-0 libsqlite3-0 libc6 fonts-noto-core fonts-noto-cjk libgl1-mesa-dri; do
  if echo "$depends" | tr ',' '\n' | sed 's/^ *//' | grep -q "^$need\b"; then
    pass "Depends $need"
  else
    fail "Depends lacks $need"
  fi
done
[[ "$(field Description | sed -n 2p)" =~ [a-z] ]] && pass "a long description" || fail "no long description"

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
root="$unpacked/usr"

desktop-file-validate "$root/share/applications/$id.desktop" && pass "desktop-file-validate" \
  || fail "desktop-file-validate"
entry="$root/share/applications/$id.desktop"
for key in Name Comment Keywords "Icon=$id" "Categories=Game;Simulation;"; do
  grep -q "^$key" "$entry" && pass "menu entry has $key" || fail "menu entry lacks $key"
done
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" && pass "appstreamcli validate" \
  || fail "appstreamcli validate"
for tag in summary description release content_rating launchable; do
  grep -q "<$tag" "$root/share/metainfo/$id.metainfo.xml" && pass "metainfo has <$tag>" \
    || fail "metainfo lacks <$tag>"
done
for size in 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" && pass "icon $size px" \
    || fail "icon $size: $(file -b "$icon")"
done
man_warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$root/share/man/man6/kovaluna.6.gz" 2>&1 >/dev/null)"
[[ -z "$man_warnings" ]] && pass "manual page renders cleanly" || fail "manual page: $man_warnings"

# The unpacked program finds its tables in ../share/kovaluna, whatever the current folder.
script="$unpacked/first.kvs"
printf 'launch\nexpect key game_language English\nexpect text btnCollect Collect\nquit\n' > "$script"
if (cd / && env -u KOVALUNA_CONTENT "$root/games/kovaluna" --headless --device-language English \
      --data "$unpacked/save" --script "$script" 2>/dev/null); then
  pass "the packaged program plays a first game headless"
else
  fail "the packaged program could not play a first game headless"
fi

echo "== lintian"
if lintian --fail-on error --tag-display-limit 0 "$deb"; then pass "lintian: no errors"; else fail "lintian"; fi

echo "check_package: $passes passed, $failures failed"
[[ $failures -eq 0 ]]
