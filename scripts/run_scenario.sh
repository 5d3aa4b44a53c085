#!/usr/bin/env bash
# Runs one scenario script headless on a fresh data folder.
# A first line "#! ARGS" adds driver options; a line "# expect-exit: N" says which exit
# status passes (default 0). Standard output of the run is kept in the log on failure.
# The script runs from its own folder, so the files it names (pictures) are found there.
set -uo pipefail
bin="$1"
script="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
args=()
first="$(head -n 1 "$script")"
if [[ "$first" == "#!"* ]]; then
  read -r -a args <<< "${first#\#!}"
fi
want="$(grep -m1 -E '^# expect-exit: [0-9]+' "$script" | sed -E 's/.*: //')"
want="${want:-0}"
script="$(cd "$(dirname "$script")" && pwd)/$(basename "$script")"
cd "$(dirname "$script")"
"$bin" --headless --data "$data" "${args[@]}" --script "$script"
status=$?
if [[ "$status" -ne "$want" ]]; then
  echo "scenario $(basename "$script"): exit status $status, expected $want" >&2
  exit 1
fi
exit 0
