#!/usr/bin/env bash
# Writes a labelled contact sheet of every generated picture, enlarged, on the
# battlefield's sky colour (the magenta see-through pixels are shown as sky).
#   tools/art-sheet.sh [GAME_DIR] [OUT_PNG]
# Defaults: build/game and docs/art-sheet.png of the source tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/game}
out=${2:-$root/docs/art-sheet.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$(dirname "$out")" "$work/title" "$work/small" "$work/medium" "$work/large"

n=0
shopt -s nullglob
for f in "$game"/Menues/*.bmp "$game"/Textures/*.bmp; do
    name=$(basename "$(dirname "$f")")/$(basename "$f" .bmp)
    read -r w h < <(identify -format '%w %h\n' "$f")
    size=$(( w > h ? w : h ))
    if [ "$size" -gt 600 ]; then group=title; scale=50%
    elif [ "$size" -le 40 ]; then group=small; scale=400%
    elif [ "$size" -le 140 ]; then group=medium; scale=200%
    else group=large; scale=50%
    fi
    n=$((n + 1))
    # The smoke mask is an opacity map, shown as it is.
    convert "$f" -fill '#9b9bff' -opaque '#ff00ff' -filter point -resize "$scale" \
        -set label "$name" "$work/$group/$(printf '%03d' $n)-${name//\//_}.png"
done

sheets=()
for group in title large medium small; do
    files=("$work/$group"/*.png)
    [ ${#files[@]} -gt 0 ] || continue
    sheets+=("$work/sheet-$group.png")
    montage "${files[@]}" -tile 8x -geometry +8+8 -background '#26282a' \
        -fill '#e8e8e0' -pointsize 12 "$work/sheet-$group.png"
done
convert -background '#26282a' "${sheets[@]}" -gravity center -append +repage -depth 8 "$out"
echo "wrote $out ($n pictures)"
