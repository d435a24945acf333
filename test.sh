#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer builds, and
# runs the whole suite: unit tests under the sanitizers (headless), program
# tests against the release game under Xvfb. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/setup.sh" tests
cd "$root"

status=0
echo "== unit tests (address and undefined-behaviour sanitizers)"
(cd build-asan && ctest -L unit --output-on-failure -j2) || status=1
echo "== program tests (release game under Xvfb)"
(cd build && ctest -L program --output-on-failure) || status=1
(cd build && ctest -L data --output-on-failure) || status=1   # the generator: same bytes each run, no stand-ins

if ((status)); then
    echo "test.sh: FAILED"
else
    echo "test.sh: all passed"
fi
exit "$status"
