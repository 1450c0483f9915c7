#!/usr/bin/env bash
# The peer scene in this engine and in Godot 3, in alternating rounds on the same machine:
# prints each round, both medians and their ratio. Godot runs under Xvfb with its render loop
# off, so both figures are the frame's game work (updates, routines or timers, physics).
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=build/default/bench/whisker_bench
rounds=${ROUNDS:-5}

ours=()
theirs=()
for ((round = 1; round <= rounds; round++)); do
  ours+=("$("$bench" --benchmark_filter='^PeerSyntheticScene' --benchmark_format=csv 2>/dev/null |
    awk -F, '/PeerSyntheticScene/ { print $3 }')")
  theirs+=("$(xvfb-run -a godot3 --disable-render-loop --path bench/peer 2>/dev/null |
    awk '/peer scene:/ { print $4 }')")
  echo "round $round: whisker ${ours[-1]} us, godot3 ${theirs[-1]} us per frame"
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
mine=$(median "${ours[@]}")
godot=$(median "${theirs[@]}")
echo "median: whisker $mine us, godot3 $godot us per frame; whisker is $(awk -v a="$godot" -v b="$mine" 'BEGIN { printf "%.0f", a / b }') times faster"
