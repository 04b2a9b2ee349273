#!/usr/bin/env bash
# The replay example of docs/replay.md, as a reader would paste it: in a copy
# of the tree (its files as git sees them, no build trees), right after
# scripts/play.sh. Only the output folder, /tmp/replay there, is one of the
# test's own.
# Usage: replay_example_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$1 work=$2
rm -rf "$work"
mkdir -p "$work/clone"
(cd "$src" && git ls-files -co --exclude-standard -z | xargs -0 tar cf - --no-recursion --ignore-failed-read) |
  tar xf - -C "$work/clone"
cd "$work/clone"
export SPIEL_JOBS=${SPIEL_JOBS:-6}

# The play command, as the README gives it; --version plays no game.
version=$(scripts/play.sh --version </dev/null | tail -1)
[[ $version =~ ^spielautomat\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "FAIL: scripts/play.sh --version said '$version'"; exit 1; }

# The script block after "saved as `game.script`", and the commands after "Right after".
block() {  # FIRST-LINE-PATTERN FENCE
  awk -v start="$1" -v fence="$2" '
    index($0, start) { armed = 1; next }
    armed && !inside && $0 == fence { inside = 1; next }
    inside && $0 == "```" { exit }
    inside { print }' docs/replay.md
}
block 'saved as' '```' >game.script
commands=$(block 'Right after `scripts/play.sh`' '```sh')
[ -s game.script ] && [ -n "$commands" ] || { echo "FAIL: docs/replay.md has no script or no commands"; exit 1; }
commands=${commands//\/tmp\/replay/$work/replay}
echo "$commands"
bash -euo pipefail -c "$commands" >"$work/commands.out" 2>&1 || {
  echo "FAIL: the example's commands failed:"; cat "$work/commands.out"; exit 1; }
for file in wait-0001.png wait-0002.png wait-0003.png end.png transcript.jsonl; do
  [ -s "$work/replay/$file" ] || { echo "FAIL: the example left no $file"; exit 1; }
done
[ ! -e "$work/replay/wait-0004.png" ] || { echo "FAIL: the example's game waited more than three times"; exit 1; }
echo "the replay example works as written"
