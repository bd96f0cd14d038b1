#!/usr/bin/env bash
# Builds the engine fuzz target (clang-14, libFuzzer, ASan + UBSan) in build/fuzz and runs it
# for SECONDS (default 600) at the lowest priority, on a corpus seeded from the test fixtures'
# generator and the small real PDFs. Crashes land in build/fuzz/crashes/.
#   tools/fuzz.sh [SECONDS] [extra libFuzzer flags...]
# Needs clang-14 and libfuzzer-14-dev (apt-get install clang-14 libfuzzer-14-dev).
set -eu
cd "$(dirname "$0")/.."
SECONDS_TO_RUN=${1:-600}
shift || true
BUILD=build/fuzz
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DTANDREL_FUZZ=ON -DTANDREL_BUILD_TESTS=OFF -DTANDREL_BUILD_BENCH=OFF >/dev/null
fi
nice -n 19 cmake --build "$BUILD" --target tandrel-pdf-fuzzer tandrel-fuzz-seeds -j2
SEEDS="$BUILD/seeds"
if [ ! -d "$SEEDS" ]; then
    "$BUILD/tools/reliability/tandrel-fuzz-seeds" "$SEEDS"
    # Small real files, where present (benchmarks' corpus; tests never read it).
    for f in /work/shared/corpus/*.pdf; do
        [ -f "$f" ] && [ "$(stat -c%s "$f")" -le 1048576 ] && cp "$f" "$SEEDS/"
    done
fi
mkdir -p "$BUILD/corpus" "$BUILD/crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export QT_LOGGING_RULES='*=false'
exec nice -n 19 "$BUILD/tools/reliability/tandrel-pdf-fuzzer" "$BUILD/corpus" "$SEEDS" \
    -max_total_time="$SECONDS_TO_RUN" -max_len=1048576 -timeout=30 -rss_limit_mb=3072 \
    -artifact_prefix="$BUILD/crashes/" -print_final_stats=1 "$@"
