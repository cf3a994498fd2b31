#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while: run.sh <build folder>
# <seconds a target> <targets at once>. Each target fuzzes its own corpus,
# <build>/corpus/<target>, started from its seeds and kept between runs; an
# input that crashes a target, leaks, hangs or breaks its invariant is
# written to <build>/findings/ and the run fails. Logs go to <build>/logs/.
set -u
build=${1:?usage: run.sh <build folder> <seconds> <targets at once>}
seconds=${2:-60}
parallel=${3:-2}
manifest=$build/targets.txt
[ -s "$manifest" ] || { echo "no fuzz targets listed in $manifest" >&2; exit 2; }
mkdir -p "$build/corpus" "$build/findings" "$build/logs"

run_one() {
    local program=$1
    shift
    local name
    name=$(basename "$program")
    local corpus=$build/corpus/$name
    local args=()
    mkdir -p "$corpus"
    for entry in "$@"; do
        case $entry in
            seed=*)
                local seed=${entry#seed=}
                if [ -d "$seed" ]; then
                    find "$seed" -maxdepth 1 -type f -exec cp -n {} "$corpus"/ \;
                else
                    cp -n "$seed" "$corpus"/
                fi
                ;;
            dict=*) args+=("-dict=${entry#dict=}") ;;
        esac
    done
    if "$build/$program" "${args[@]}" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/findings/$name-" "$corpus" >"$build/logs/$name.log" 2>&1; then
        echo "$name: ${seconds} s, nothing found ($(grep -o 'stat::number_of_executed_units: *[0-9]*' \
            "$build/logs/$name.log" | grep -o '[0-9]*$') runs)"
    else
        echo "$name: FOUND a fault, see $build/logs/$name.log and $build/findings/"
        return 1
    fi
}

failed=0
running=0
while read -r program entries; do
    [ -n "$program" ] || continue
    # shellcheck disable=SC2086
    run_one "$program" $entries &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done <"$manifest"
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
