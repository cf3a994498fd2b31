#!/bin/sh
# Times the whole test suite of a build folder as `make test` runs it, on
# some of this machine's cores: the wall time of the run, the processor time
# it took (every test program, its virtual display and window manager
# included), and the entries that ran longest. A benchmark, not a test:
# machines are noisy, so compare runs made one after the other on the same
# machine.
#
#   scripts/test-cost.sh [-c CPUS] [-j JOBS] [BUILD_DIR]
#
# CPUS is a list for taskset (default: every core), JOBS the entries run at
# once (default: one per core, as `make test` runs them), BUILD_DIR
# defaults to build. The folder must be built already.
set -eu

cpus=""
jobs=""
while [ $# -gt 0 ]; do
    case "$1" in
    -c)
        cpus=$2
        shift 2
        ;;
    -j)
        jobs=$2
        shift 2
        ;;
    *) break ;;
    esac
done
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
build=${1:-$repo/build}
[ -f "$build/CTestTestfile.cmake" ] || {
    echo "no tests in $build: build it first (make build)" >&2
    exit 1
}

pin=""
cores=$(nproc)
if [ -n "$cpus" ]; then
    pin="taskset -c $cpus"
    cores=$($pin nproc)
fi
[ -n "$jobs" ] || jobs=$cores

log=$(mktemp "${TMPDIR:-/tmp}/qv-test-cost.XXXXXX")
times=$(mktemp "${TMPDIR:-/tmp}/qv-test-cost.XXXXXX")
trap 'rm -f "$log" "$times"' EXIT INT TERM

echo "the suite in $build on $cores cores${cpus:+ ($cpus)}, $jobs entries at once"
status=0
(cd "$build" && $pin /usr/bin/time -f "%e %U %S" -o "$times" \
    xvfb-run -a -s "-screen 0 1600x1000x24" ctest -j "$jobs" >"$log" 2>&1) || status=$?
read -r wall user system <"$times"
awk -v w="$wall" -v u="$user" -v s="$system" 'BEGIN {
    printf "  wall %.0f s (%.1f min), processor %.0f s (user %.0f, system %.0f)\n",
           w, w / 60, u + s, u, s }'
grep -E "tests passed|tests failed" "$log" | sed 's/^/  /'
echo "  longest entries (wall, seconds):"
grep -E "Test +#[0-9]+:" "$log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' |
    sort -rn | head -12 | awk '{ printf "    %7.1f  %s\n", $1, $2 }'
if [ $status -ne 0 ]; then
    grep -E "\(Failed\)|\(Timeout\)|\*\*\*" "$log" | sed 's/^/  /' >&2
    exit $status
fi
