#!/usr/bin/env bash
# Makes the installed app's icons (src/platform/web/icons) from the whale of the result icons:
# plain ones for the browser tab and the home screen, and maskable ones whose picture stays
# inside the middle 80 % that every launcher's mask keeps, on the app's cream to the edges.
# Needs ImageMagick (convert) and pngquant. The outputs are committed.
set -euo pipefail
cd "$(dirname "$0")/../.."
art=assets/Images/03_Result/02_Icon/03_02_icon_10.png
out=src/platform/web/icons
cream="#fff8ee"
mkdir -p "$out"
plain() { # size file
    convert "$art" -filter Lanczos -resize "$1x$1" -depth 8 -strip "$out/$2"
}
onCream() { # size picture-size file
    convert -size "$1x$1" "xc:$cream" \( "$art" -filter Lanczos -resize "$2x$2" \) -gravity center -composite \
        -depth 8 -strip "$out/$3"
}
plain 32 favicon-32.png
plain 192 icon-192.png
plain 512 icon-512.png
onCream 192 134 maskable-192.png
onCream 512 358 maskable-512.png
onCream 180 150 apple-touch-icon.png
# Palettes, as the app's own pictures: the icons are precached with the rest of the site.
pngquant --force --skip-if-larger --quality=80-100 --strip --ext .png "$out"/*.png || [ $? -eq 98 ] || [ $? -eq 99 ]
ls -l "$out"
