#!/usr/bin/env bash
# The desktop install as a user meets it: `cmake --install` into a fresh prefix, the menu entry
# and the metainfo pass Debian's validators, the icons are there in the hicolor sizes, and the
# installed game, moved elsewhere and started from yet another folder with no TENTHWAVE_ASSETS,
# says in --help where it keeps saves and finds its data, and plays a headless level. Then the
# Debian package of `cpack -G DEB`: its dependencies were worked out and it plays too.
#
# Usage: install_run.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/xdg"
fail() { echo "install test: FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
  fail "cmake --install (see $work/install.log)"
# Installed to one place and moved to another: the game finds its data from its own folder.
mv "$work/prefix" "$work/moved"
root=$work/moved
app_id=ge.tenthwave.TenthWave

desktop-file-validate "$root/share/applications/$app_id.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
for size in 16 24 32 48 64 128 256 512; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  # The PNG header's width (bytes 17 to 20) is the size of its folder.
  width=$(od -An -tu1 -j16 -N4 "$icon" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
  [ "$width" = "$size" ] || fail "the ${size}x${size} icon is $width pixels wide"
done

# play PROGRAM NAME: --help names the data folders; a headless level plays from another folder.
play() {
  local program=$1 name=$2 assets=$3
  local help
  help=$(cd "$work/elsewhere" && env -u TENTHWAVE_ASSETS XDG_DATA_HOME="$work/xdg/$name" \
         "$program" --help) || fail "$name: --help"
  grep -qF "Settings and saves: $work/xdg/$name/tenthwave" <<<"$help" ||
    fail "$name: --help does not say where the saves are: $(tail -2 <<<"$help")"
  grep -qF "Game data:          $assets " <<<"$help" ||
    fail "$name: --help does not name its own data $assets: $(tail -1 <<<"$help")"
  (cd "$work/elsewhere" && env -u TENTHWAVE_ASSETS XDG_DATA_HOME="$work/xdg/$name" \
     SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
     "$program" --headless --scene Level01 --seconds 5 --log "$work/$name.log") ||
    fail "$name: the headless level did not play (log: $work/$name.log)"
  [ -f "$work/xdg/$name/tenthwave/settings.json" ] ||
    fail "$name: no settings kept in \$XDG_DATA_HOME/tenthwave"
  echo "install test: $name plays Level01 from $work/elsewhere with its data in $assets"
}
play "$root/bin/tenthwave" installed "$root/share/tenthwave/assets"

if ! command -v dpkg-shlibdeps >/dev/null; then
  echo "install test: the Debian package skipped (no dpkg-shlibdeps; dpkg-dev has it)"
  exit 0
fi
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) ||
  { tail -20 "$work/cpack.log" >&2; fail "cpack -G DEB"; }
deb=$(ls "$work"/deb/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2 libsdl2-mixer libsdl2-ttf libbox2d libfontconfig1 fonts-dejavu-core; do
  grep -q "$package" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
dpkg-deb -x "$deb" "$work/deb/root"
play "$work/deb/root/usr/bin/tenthwave" package "$work/deb/root/usr/share/tenthwave/assets"
echo "install test: $(basename "$deb") depends on: $depends"
