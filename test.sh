#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer builds, and
# runs the whole suite: unit tests under the sanitizers (headless), program
# tests against the release game under Xvfb. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/setup.sh" tests
cd "$root"

status=0
echo "== formatting (clang-format, the repo's .clang-format)"
# Every tracked C++ file must already be formatted: a file that differs is
# named and fails the run.
unformatted=()
while IFS= read -r -d '' file; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(git ls-files -z '*.cpp' '*.h')
if ((${#unformatted[@]})); then
    printf 'not formatted: %s\n' "${unformatted[@]}"
    echo "run: clang-format -i <file>"
    status=1
fi
echo "== unit tests (address and undefined-behaviour sanitizers)"
(cd build-asan && ctest -L unit --output-on-failure -j2) || status=1
echo "== program and data tests (release game under Xvfb, the data generator)"
(cd build && ctest -L 'program|data' --output-on-failure) || status=1

if ((status)); then
    echo "test.sh: FAILED"
else
    echo "test.sh: all passed"
fi
exit "$status"
