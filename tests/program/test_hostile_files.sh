#!/usr/bin/env bash
# Damaged data files and odd score files against the real start-up. Each
# damaged data file ends the program with exit code 1 and one line naming the
# file and what is wrong with it, before anything is drawn; a score file that
# is not a plain file, or a huge one, leaves the game starting at once on the
# default table, with a line saying why.
source "$(dirname "$0")/lib.sh"
fl_setup
copy=$(fl_game_copy)

# Little-endian 32-bit value $2 written at byte $1 of file $3.
poke32()
{
    local v=$2
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) \
        $((v >> 16 & 255)) $((v >> 24 & 255)))" |
        dd of="$3" bs=1 seek="$1" conv=notrunc status=none
}

# file | damage | reason in the message
cases=(
    "Menues/title.bmp|truncate10|picture header cut short"
    "Textures/orkfall0.bmp|garbage|unknown picture header"
    "Textures/jet.bmp|huge|picture larger than 4096 x 4096"
    "Textures/bomb.bmp|topdown|top-down picture"
    "Textures/smoke.bmp|offset|colour table longer than 256 entries"
    "Textures/canBar.bmp|rle|unsupported bit depth or compression"
    "sounds/flack.wav|fifo|not a regular file"
    "sounds/guns.wav|datalength|sound chunk runs past the end of the file"
    "Menues/mars.mid|notracks|tune without 1 to 32 tracks"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name damage reason <<<"$row"
    file="$copy/$name"
    cp "$file" "$FL_ARTIFACTS/kept"
    case $damage in
    truncate10) truncate -s 10 "$file" ;;
    garbage) printf 'BM garbage garbage garbage garbage' >"$file" ;;
    huge) poke32 18 60000 "$file" && poke32 22 60000 "$file" ;;
    topdown) poke32 22 $((0x100000000 - $(fl_bmp_width "$name"))) "$file" ;;
    offset) poke32 10 $((0x7ffffff0)) "$file" ;;
    rle) poke32 30 1 "$file" ;;
    fifo) rm "$file" && mkfifo "$file" ;;
    datalength) poke32 40 $((0x7fffffff)) "$file" ;;
    notracks) printf '\0\0' | dd of="$file" bs=1 seek=10 conv=notrunc status=none ;;
    esac
    log="$FL_ARTIFACTS/${damage}.log"
    fl_run_to_exit "$copy" "$log"
    rc=$FL_EXIT
    expected="Damaged data file: $name ($reason)"
    [[ $rc == 1 ]] || fl_fail "$name ($damage): exit code '$rc', expected 1"
    grep -qF "$expected" "$log" || fl_fail "$name ($damage): no '$expected' in: $(cat "$log")"
    rm -f "$file"
    mv "$FL_ARTIFACTS/kept" "$file"
done

# Odd score files: the game starts and shows its first frame as usual.
high="$copy/Menues/high.txt"
for kind in fifo device sparse folder; do
    rm -rf "$high"
    case $kind in
    fifo) mkfifo "$high" ;;
    device) ln -s /dev/zero "$high" ;;
    sparse) printf 'FIRST 100\n' >"$high" && truncate -s 2G "$high" ;;
    folder) mkdir "$high" ;;
    esac
    FL_RUN_DIR=$copy
    fl_start_game --window
    kill -0 "$FL_GAME_PID" 2>/dev/null || fl_fail "score file $kind: the game ended: $(cat "$FL_GAME_LOG")"
    if [[ $kind != sparse ]]; then
        grep -q "not a plain file" "$FL_GAME_LOG" ||
            fl_fail "score file $kind: no line about it in: $(cat "$FL_GAME_LOG")"
    fi
    fl_stop_game
    cp "$FL_GAME_LOG" "$FL_ARTIFACTS/high-$kind.log"
done
rm -rf "$high"
fl_pass
