#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a user does to get the app into the desktop's menu,
# and checks that the menu entry names a program and an icon that are there, and that the
# installed program finds its own resources (not the source tree's). Usage: InstallTree.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/mivora.desktop"
for line in "Type=Application" "Exec=mivora" "Icon=mivora" "Name=ルネフィ" "Terminal=false"; do
    grep -qx "$line" "$entry" || { echo "the menu entry lacks $line"; exit 1; }
done
[ -x "$prefix/bin/mivora" ] || { echo "no program in $prefix/bin"; exit 1; }
icon="$prefix/share/icons/hicolor/256x256/apps/mivora.png"
[ "$(identify -format '%wx%h' "$icon")" = "256x256" ] || { echo "no 256x256 icon"; exit 1; }
out=$(cd / && "$prefix/bin/mivora" --check-data)
case "$out" in
*"master data OK: $prefix/share/mivora/assets/MasterData"*) echo "installed and self-contained: $prefix" ;;
*) echo "the installed program did not use its own resources: $out"; exit 1 ;;
esac
