#!/usr/bin/env bash
# The simulator against the headless driver: both play the same game hours on the store of
# bench/sim_seed_store.sh, in memory with seed 1, the simulator with a strategy and the driver
# with no script. Prints each pair's processor seconds (user + system) and their ratio, then
# the median ratio; pairs run in turn (simulator, driver, simulator, ...), so that a change in
# the machine's speed falls on both sides of a ratio.
#
# With COUNT=instructions the two run once each under valgrind (callgrind, about 50 times
# slower) and the figures are instructions: the same on a busy machine as on an idle one.
#
# Usage: bench/sim_vs_headless.sh BUILD_DIR HOURS [STRATEGY [PAIRS]]
#   e.g. bench/sim_vs_headless.sh build 48 cheapest 3
#        COUNT=instructions bench/sim_vs_headless.sh build 12
set -euo pipefail
build=$1 hours=$2 strategy=${3:-cheapest} pairs=${4:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store=$work/seed.sqlite3
"$(dirname "$0")/sim_seed_store.sh" "$build" "$store"
seconds=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 }')
sim=("$build/idlemine-sim" --hours "$hours" --from "$store" --strategy "$strategy")
headless=("$build/idlemine-game" --headless --seconds "$seconds" --prefs :memory: --from "$store" --seed 1 --log /dev/null)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

if [ "${COUNT:-}" = instructions ]; then
  count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
  }
  a=$(count "${sim[@]}") b=$(count "${headless[@]}")
  awk -v a="$a" -v b="$b" 'BEGIN { printf "instructions: simulator %d, headless %d, ratio %.4f\n", a, b, a / b }'
  exit 0
fi

cpu() {
  /usr/bin/time -f "%U %S" -o "$work/t" "$@" >/dev/null 2>&1
  awk '{ printf "%.2f", $1 + $2 }' "$work/t"
}
ratios=()
for ((i = 1; i <= pairs; ++i)); do
  a=$(cpu "${sim[@]}") b=$(cpu "${headless[@]}")
  r=$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')
  echo "pair $i: simulator $a s, headless $b s, ratio $r"
  ratios+=("$r")
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 } END { m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2; printf "median ratio %.3f (%d pairs)\n", m, NR }'
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
