#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (in build/fuzz) and runs
# each for FUZZ_SECONDS (default 60) on a copy of its corpus in fuzz/corpus,
# so the repository stays clean. A crash or a broken rule fails the script
# and leaves the input that did it in build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

seconds=${FUZZ_SECONDS:-60}
build=build/fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKUORINA_FUZZ=ON -DKUORINA_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target puzzle_game_fuzz number_text_fuzz

# target, the longest input in bytes, extra options
run_target() {
    local name=$1 max_len=$2
    shift 2
    local work="$build/corpus/$name" artifacts="$build/artifacts"
    rm -rf "$work"
    mkdir -p "$work" "$artifacts"
    cp fuzz/corpus/"$name"/* "$work"/
    echo "== fuzzing $name for ${seconds}s"
    if ! "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$@" "$work"; then
        echo "fuzz/run.sh: $name failed; the input is in $artifacts (replay: $build/fuzz/${name}_fuzz <file>)" >&2
        return 1
    fi
}

run_target puzzle_game 512
run_target number_text 1024 -dict=fuzz/number_text.dict
