#!/bin/sh
# Compares the cold build of two commits on this machine: each is exported
# to a folder of its own, configured as `make test` configures it, and built
# from scratch with the compiler cache off and the same number of jobs, one
# after the other. Prints each wall time and their ratio; machines are
# noisy, so the ratio is what counts.
#
#   scripts/build-cost.sh [-j JOBS] [OLD [NEW]]
#
# OLD defaults to 9a98ba1 (the last commit built file by file), NEW to HEAD.
# The folders go under ${TMPDIR:-/tmp} and are removed afterwards.
set -eu

jobs=$(nproc)
if [ "${1:-}" = "-j" ]; then
    jobs=$2
    shift 2
fi
old=${1:-9a98ba1}
new=${2:-HEAD}

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-build-cost.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

"$repo/scripts/install-deps.sh"

# Prints the seconds a cold build of the commit takes.
cold_build() {
    commit=$1
    dir=$work/$(git -C "$repo" rev-parse --short "$commit")
    mkdir -p "$dir"
    git -C "$repo" archive "$commit" | tar -x -C "$dir"
    CCACHE_DISABLE=1 cmake -S "$dir" -B "$dir/build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release >"$dir/configure.log" 2>&1
    start=$(date +%s.%N)
    if ! CCACHE_DISABLE=1 cmake --build "$dir/build" -j "$jobs" >"$dir/build.log" 2>&1; then
        tail -20 "$dir/build.log" >&2
        echo "build of $commit failed" >&2
        exit 1
    fi
    end=$(date +%s.%N)
    rm -rf "$dir"
    echo "$start $end" | awk '{ printf "%.0f", $2 - $1 }'
}

echo "cold build of every target of \`make test\`, -j $jobs, compiler cache off"
old_s=$(cold_build "$old")
echo "  $old: ${old_s} s"
new_s=$(cold_build "$new")
echo "  $new: ${new_s} s"
echo "$old_s $new_s" | awk '{ printf "  ratio new/old: %.3f (%.2f times faster)\n", $2 / $1, $1 / $2 }'
