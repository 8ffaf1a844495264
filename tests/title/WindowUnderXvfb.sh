#!/usr/bin/env bash
# Opens the app in a real window on a virtual X display, photographs the display from outside
# and checks that the home screen is on it: the cream ground and the coral play button where the
# layout puts them. Usage: WindowUnderXvfb.sh MIVORA
set -euo pipefail
mivora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait-for PlayButton\nwait 4\nquit\n' >"$work/stay.txt"

xvfb-run -a -s "-screen 0 600x900x24" bash -c '
    "$1" --data-dir "$2/data" --script "$2/stay.txt" --log "$2/app.log" 2>"$2/terminal" &
    app=$!
    for _ in $(seq 100); do
        xwininfo -name ルネフィ >"$2/geometry" 2>/dev/null && break
        sleep 0.1
    done
    sleep 2
    import -window root "$2/display.png"
    wait "$app"
' _ "$mivora" "$work"

field() { awk -F: -v key="$1" '$1 ~ key { gsub(/ /, "", $2); print $2 }' "$work/geometry"; }
left=$(field "Absolute upper-left X")
top=$(field "Absolute upper-left Y")
width=$(field "Width")
[ -n "$width" ] || { echo "the window never appeared"; exit 1; }
# The window shows the 640 x 1136 layout scaled to its width; the play button's centre lies
# 878 units from the top, the cream ground fills the side at mid-height.
pixel() {
    local x y
    x=$(awk -v l="$left" -v w="$width" -v u="$1" 'BEGIN { printf "%d", l + u * w / 640 }')
    y=$(awk -v t="$top" -v w="$width" -v u="$2" 'BEGIN { printf "%d", t + u * w / 640 }')
    convert "$work/display.png" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info:
}
read -r r g b <<<"$(pixel 320 878)"
echo "play button: $r $g $b"
[ "$r" -gt 190 ] && [ "$g" -lt 130 ] && [ "$b" -lt 110 ] || { echo "no coral play button"; exit 1; }
read -r r g b <<<"$(pixel 20 600)"
echo "ground: $r $g $b"
[ "$r" -gt 230 ] && [ "$g" -gt 210 ] && [ "$b" -gt 180 ] || { echo "no cream ground"; exit 1; }
grep -q "OnSceneAwake TitleScene" "$work/app.log" || { echo "the title never woke"; exit 1; }
# A normal offline start says at most that there is no sound; the rest is for the log file.
if grep -v "^mivora: sound is off" "$work/terminal"; then
    echo "the terminal got more than the sound note"
    exit 1
fi
echo "the home screen is on the display"
