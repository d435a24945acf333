#!/usr/bin/env bash
# Builds one of the readers' fuzz targets with clang's libFuzzer and runs it
# for a bounded time (FLAKLINE_FUZZ_SECONDS, 30 by default) over its kept
# corpus. An input that crashes it is copied into that corpus so that it
# stays a regression case, and the test fails.
# Usage: run.sh <source dir> <work dir> [target]. Targets:
#   high_score_reader  the high-score file reader (the default)
#   replay_reader      the replay file reader
#   data_headers       the data-file header checks and the library's loaders
#   user_dirs_reader   the pictures folder's line of user-dirs.dirs
#   best_replay_names  the best replays' file names
#   settings_file      the settings file's reader and merge
#   command_line       the command line
#   replay_summary     the values of a replay's summary lines
#   png_writer         the screenshot writer, over frames of any size
# Exit 77 (skipped) without clang.
set -uo pipefail
extra=()
src=$1
# Copies of one test side by side (the flake check) each build and fuzz in
# a folder of their own, named by FLAKLINE_RUN_TAG, and removed after.
work=$2${FLAKLINE_RUN_TAG:+.$FLAKLINE_RUN_TAG}
[[ -n ${FLAKLINE_RUN_TAG:-} ]] && trap 'rm -rf "$work"' EXIT
target=${3:-high_score_reader}
seconds=${FLAKLINE_FUZZ_SECONDS:-30}
# The settings' rows of the controls take their words from the key and pad
# names, and read and write the bindings.
controls=("$src/src/input/Bindings.cpp" "$src/src/input/KeyName.cpp" "$src/src/input/PadButton.cpp"
    "$src/src/input/Action.cpp" "$src/src/input/TickInput.cpp")

case $target in
high_score_reader)
    sources=("$src/tests/fuzz/HighScoreReaderFuzz.cpp" "$src/src/screens/HighScoreTable.cpp"
        "$src/src/files/PlainFile.cpp" "$src/src/files/AtomicFile.cpp"
        "$src/src/platform/ShutdownSignals.cpp")
    corpus=$src/tests/fuzz/corpus
    max_len=4096
    ;;
replay_reader)
    sources=("$src/tests/fuzz/ReplayReaderFuzz.cpp" "$src/src/replay/ReplayFile.cpp"
        "$src/src/input/TickInput.cpp" "$src/src/files/PlainFile.cpp" "$src/src/files/AtomicFile.cpp"
        "$src/src/platform/ShutdownSignals.cpp" "$src/src/world/GameFigures.cpp")
    corpus=$src/tests/fuzz/replay-corpus
    max_len=8192
    # TickInput reads the key table of the library's headers only.
    read -ra extra < <(pkg-config --cflags --libs allegro)
    ;;
data_headers)
    command -v allegro-config >/dev/null || { echo "fuzz: no allegro-config here, skipped"; exit 77; }
    sources=("$src/tests/fuzz/DataHeaderFuzz.cpp" "$src/src/files/FileHeaders.cpp"
        "$src/src/files/PlainFile.cpp")
    read -ra extra < <(allegro-config --libs)
    corpus=$src/tests/fuzz/corpus-headers
    max_len=4096
    ;;
user_dirs_reader)
    sources=("$src/tests/fuzz/UserDirsFuzz.cpp" "$src/src/files/UserFolders.cpp"
        "$src/src/files/PlainFile.cpp")
    corpus=$src/tests/fuzz/corpus-user-dirs
    max_len=4096
    ;;
best_replay_names)
    sources=("$src/tests/fuzz/BestReplayNameFuzz.cpp" "$src/src/replay/BestReplayName.cpp")
    corpus=$src/tests/fuzz/corpus-best-names
    max_len=256
    ;;
settings_file)
    sources=("$src/tests/fuzz/SettingsFileFuzz.cpp" "$src/src/app/Settings.cpp"
        "$src/src/files/SettingsFile.cpp" "$src/src/files/PlainFile.cpp"
        "$src/src/files/AtomicFile.cpp" "$src/src/platform/ShutdownSignals.cpp"
        "${controls[@]}")
    corpus=$src/tests/fuzz/corpus-settings
    max_len=4096
    # The settings' rows name the game's own types, which include the library.
    read -ra extra < <(pkg-config --cflags --libs allegro)
    ;;
command_line)
    sources=("$src/tests/fuzz/CommandLineFuzz.cpp" "$src/src/app/CommandLine.cpp"
        "$src/src/app/Settings.cpp" "$src/src/files/SettingsFile.cpp" "$src/src/files/PlainFile.cpp"
        "$src/src/files/AtomicFile.cpp" "$src/src/platform/ShutdownSignals.cpp"
        "${controls[@]}")
    corpus=$src/tests/fuzz/corpus-command-line
    max_len=1024
    read -ra extra < <(pkg-config --cflags --libs allegro)
    ;;
replay_summary)
    sources=("$src/tests/fuzz/ReplaySummaryFuzz.cpp" "$src/src/world/GameFigures.cpp")
    corpus=$src/tests/fuzz/corpus-summary
    max_len=4096
    read -ra extra < <(pkg-config --cflags --libs allegro)
    ;;
png_writer)
    command -v allegro-config >/dev/null || { echo "fuzz: no allegro-config here, skipped"; exit 77; }
    sources=("$src/tests/fuzz/PngWriterFuzz.cpp" "$src/src/display/ScreenshotWriter.cpp"
        "$src/src/display/PixelTable.cpp" "$src/src/files/AtomicFile.cpp"
        "$src/src/files/UserFolders.cpp" "$src/src/files/PlainFile.cpp"
        "$src/src/platform/ShutdownSignals.cpp")
    read -ra extra < <(echo "$(allegro-config --libs) $(pkg-config --cflags --libs libpng)")
    corpus=$src/tests/fuzz/corpus-png
    # The size and a few pixels; the rest of a frame repeats them.
    max_len=256
    ;;
*)
    echo "fuzz: unknown target '$target'"
    exit 1
    ;;
esac

cxx=""
for candidate in clang++ clang++-16 clang++-15 clang++-14; do
    if command -v "$candidate" >/dev/null; then
        cxx=$candidate
        break
    fi
done
if [[ -z $cxx ]]; then
    echo "fuzz: no clang++ here, skipped"
    exit 77
fi

# Crashes of an earlier run are already in the corpus.
rm -rf "$work/crashes"
mkdir -p "$work/new" "$work/crashes"
binary=$work/${target}_fuzz
if ! "$cxx" -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined \
        -fno-sanitize-recover=undefined -I"$src/src" "${sources[@]}" "${extra[@]}" \
        -o "$binary"; then
    echo "fuzz: the target does not build"
    exit 1
fi

# New inputs go to the scratch corpus; the kept corpus is only read. Every kept
# input is run first, so earlier crashes are checked on every run. The leak
# check passes over the third-party libraries the sanitizer build does.
LSAN_OPTIONS=suppressions=$src/tools/sanitizer/leak-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS} \
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$work/crashes/" \
    "$work/new" "$corpus" 2>&1 | tail -25
status=${PIPESTATUS[0]}

shopt -s nullglob
kept=0
for crash in "$work"/crashes/*; do
    cp "$crash" "$corpus/regression-$(basename "$crash")"
    kept=$((kept + 1))
done
if ((status != 0 || kept > 0)); then
    echo "fuzz: FAILED; $kept crashing input(s) kept in ${corpus#"$src"/}/"
    exit 1
fi
echo "fuzz: no crash in ${seconds}s"
