#!/usr/bin/env bash
# The libFuzzer targets, built with clang, AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz.sh brief            every target for about 20 s (the test command's regression run)
#   scripts/fuzz.sh long [RUNS [TARGET...]]
#                                    every target (or those named) for RUNS executions (10 million),
#                                    spread over all cores; SPIEL_FUZZ_MAX_SECONDS caps each target's time
#   scripts/fuzz.sh run TARGET ARGS  one target with libFuzzer's own arguments, e.g. a reproducer file
#   scripts/fuzz.sh check BUILD TARGET
#                                    one target's brief run in a built tree, not building it (CTest's
#                                    fuzz.* tests of the fuzz preset run this)
# Seeds are read from tests/fuzz/corpus/<target> (and, for the script reader, from
# the scripts under tests/); what the fuzzer adds goes to
# build-fuzz/corpus/<target>, and any finding to build-fuzz/findings/.
# A finding fails the run and names the file that reproduces it:
#   scripts/fuzz.sh run TARGET build-fuzz/findings/TARGET-crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
. scripts/packages.sh
ensure_packages cmake ninja-build pkg-config libpng-dev console-setup-linux clang libclang-rt-14-dev

build=$root/build-fuzz
targets=(fuzz-input-rules fuzz-line-editor fuzz-key-decoder fuzz-game fuzz-script)
mode=${1:-brief}
if [ "$mode" = check ]; then
  build=$(cd "${2:?which build tree}" && pwd)
  targets=("${3:?which target}")
else
  # The fuzz preset (CMakePresets.json): clang, the sanitizers, asserts on (no NDEBUG: an assert
  # is a finding like any other).
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz >/dev/null
fi

# Where a target's seeds, working corpus and dictionary are, and the flags every run shares.
fuzz_args() {
  local target=$1
  local args=(-timeout=30 -rss_limit_mb=2048 -print_final_stats=1
              "-artifact_prefix=$build/findings/$target-"
              "$build/corpus/$target" "$root/tests/fuzz/corpus/$target" "$build/seeds/$target")
  [ -f "tests/fuzz/$target.dict" ] && args=("-dict=$root/tests/fuzz/$target.dict" "${args[@]}")
  printf '%s\n' "${args[@]}"
}

# Seeds kept elsewhere in the tree: the script reader starts from the scripts the tests replay.
more_seeds() {
  case $1 in
    fuzz-script) find "$root/tests" -name '*.script' ;;
  esac
}

prepare() {
  mkdir -p "$build/corpus/$1" "$build/findings" "$build/logs/$1" "$build/seeds/$1"
  more_seeds "$1" | xargs -r cp -t "$build/seeds/$1"
}

# Sums libFuzzer's final count of executions over the logs given.
executions() {
  grep -h '^stat::number_of_executed_units:' "$@" | awk '{ n += $2 } END { print n + 0 }'
}

status=0
case "$mode" in
  brief | check)
    seconds=${SPIEL_FUZZ_SECONDS:-20}
    for target in "${targets[@]}"; do
      prepare "$target"
      log=$build/logs/$target/brief.log
      mapfile -t args < <(fuzz_args "$target")
      if "$build/tests/fuzz/$target" -max_total_time="$seconds" "${args[@]}" >"$log" 2>&1; then
        printf '%-18s %12s executions in %s s, no finding\n' "$target" "$(executions "$log")" "$seconds"
      else
        status=1
        echo "$target: FINDING (log: $log)"
        grep -E '^(==|SUMMARY|fuzz check failed|artifact_prefix|Test unit written)' "$log" | head -20 || true
      fi
    done
    ;;
  long)
    runs=${2:-10000000}
    [ $# -gt 2 ] && targets=("${@:3}")
    jobs=$(nproc)
    per_job=$(( (runs + jobs - 1) / jobs ))
    summary=$build/long-summary.txt
    : >"$summary"
    for target in "${targets[@]}"; do
      prepare "$target"
      rm -f "$build/logs/$target"/fuzz-*.log
      mapfile -t args < <(fuzz_args "$target")
      [ -n "${SPIEL_FUZZ_MAX_SECONDS:-}" ] && args=("-max_total_time=$SPIEL_FUZZ_MAX_SECONDS" "${args[@]}")
      start=$(date +%s)
      # libFuzzer writes fuzz-N.log for job N into the current directory.
      if (cd "$build/logs/$target" && "$build/tests/fuzz/$target" -jobs="$jobs" -workers="$jobs" -runs="$per_job" \
            "${args[@]}" >/dev/null 2>&1); then
        verdict="no finding"
      else
        status=1
        verdict="FINDING (logs: $build/logs/$target)"
      fi
      line=$(printf '%-18s %12s executions in %6s s on %s cores, %s' "$target" \
             "$(executions "$build/logs/$target"/fuzz-*.log)" "$(( $(date +%s) - start ))" "$jobs" "$verdict")
      echo "$line" | tee -a "$summary"
    done
    echo "summary: $summary"
    ;;
  run)
    target=${2:?which target}
    shift 2
    prepare "$target"
    exec "$build/tests/fuzz/$target" "$@"
    ;;
  *)
    echo "usage: scripts/fuzz.sh brief | long [RUNS [TARGET...]] | run TARGET [libFuzzer arguments] | check BUILD TARGET" >&2
    exit 2
    ;;
esac
if [ "$status" -ne 0 ]; then
  find "$build/findings" -type f -newer "$build/CMakeCache.txt" | sed 's|^|reproducer: |'
fi
exit $status
