#!/usr/bin/env bash
# Opens the app in a real window on a virtual X display, photographs the display from outside
# and checks that the home screen is on it: the cream ground and the coral play button where the
# layout puts them. Usage: WindowUnderXvfb.sh MIVORA
#
# Nothing here waits a fixed time for the app: the display is photographed until the home screen
# is on it, so a slow machine only takes longer. The limits (a minute each) only end a run that
# would never get there.
set -euo pipefail
mivora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The app stays up until the photograph is taken; the test ends it then.
printf 'wait-for PlayButton 60\nwait 600\nquit\n' >"$work/stay.txt"

xvfb-run -a -s "-screen 0 600x900x24" bash -c '
    work=$2
    "$1" --data-dir "$work/data" --script "$work/stay.txt" --log "$work/app.log" 2>"$work/terminal" &
    app=$!
    for _ in $(seq 600); do
        xwininfo -name ルネフィ >"$work/geometry" 2>/dev/null && break
        sleep 0.1
    done
    field() { awk -F: -v key="$1" "\$1 ~ key { gsub(/ /, \"\", \$2); print \$2 }" "$work/geometry"; }
    left=$(field "Absolute upper-left X")
    top=$(field "Absolute upper-left Y")
    width=$(field "Width")
    echo "$left $top $width" >"$work/window"
    # The window shows the 640 x 1136 layout scaled to its width; the play button'"'"'s centre
    # lies 878 units from the top, the cream ground fills the side at mid-height.
    pixel() {
        local x y
        x=$(awk -v l="$left" -v w="$width" -v u="$1" "BEGIN { printf \"%d\", l + u * w / 640 }")
        y=$(awk -v t="$top" -v w="$width" -v u="$2" "BEGIN { printf \"%d\", t + u * w / 640 }")
        convert "$work/display.png" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info:
    }
    if [ -n "$width" ]; then
        for _ in $(seq 300); do
            import -window root "$work/display.png"
            read -r r g b <<<"$(pixel 320 878)"
            read -r gr gg gb <<<"$(pixel 20 600)"
            echo "play button: $r $g $b; ground: $gr $gg $gb" >"$work/seen"
            if [ "$r" -gt 190 ] && [ "$g" -lt 130 ] && [ "$b" -lt 110 ] &&
                [ "$gr" -gt 230 ] && [ "$gg" -gt 210 ] && [ "$gb" -gt 180 ]; then
                echo yes >"$work/home"
                break
            fi
            sleep 0.2
        done
    fi
    kill -TERM "$app"
    wait "$app" || echo "$?" >"$work/exit"
' _ "$mivora" "$work"

read -r _ _ width <"$work/window" || true
[ -n "${width:-}" ] || { echo "the window never appeared"; exit 1; }
cat "$work/seen"
[ -f "$work/home" ] || { echo "no coral play button on a cream ground"; exit 1; }
[ ! -f "$work/exit" ] || { echo "the app ended with $(cat "$work/exit")"; exit 1; }
grep -q "OnSceneAwake TitleScene" "$work/app.log" || { echo "the title never woke"; exit 1; }
# A normal offline start says at most that there is no sound; the rest is for the log file.
if grep -v "^mivora: sound is off" "$work/terminal"; then
    echo "the terminal got more than the sound note"
    exit 1
fi
echo "the home screen is on the display"
