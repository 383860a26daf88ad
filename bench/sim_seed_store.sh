#!/usr/bin/env bash
# Writes a store past its first launch with 100 heroes and every holding (buildings and
# kingdoms at level 20, the five countries conquered to level 3): the state the simulator's
# and the headless driver's speed figures are measured on.
# Usage: bench/sim_seed_store.sh BUILD_DIR OUT.sqlite3
set -euo pipefail
build=$1 out=$2
rm -f "$out" "$out-wal" "$out-shm"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
grep ' click ' "$(dirname "$0")/../examples/first-launch.txt" > "$script"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/idlemine" --headless --seconds 14 --seed 1 \
  --now "2026-01-01 11:59:00" --prefs "$out" --script "$script" --log /dev/null > /dev/null 2>&1
sql="UPDATE prefs SET value=100 WHERE key='UnitCount'; UPDATE prefs SET value=50 WHERE key='UnitSpeed';"
for n in 0 1 2 3 4 5 6; do
  sql+="UPDATE prefs SET value=20 WHERE key IN ('BuildingLv$n','KingdomLv$n');"
done
for n in 0 1 2 3 4; do
  sql+="INSERT OR REPLACE INTO prefs VALUES('ConquestLv$n','int',3);"
  sql+="INSERT OR REPLACE INTO prefs VALUES('ConquestContryCount$n','text','0');"
done
sql+="INSERT OR REPLACE INTO prefs VALUES('InstallConquest','text','1');"
sqlite3 "$out" "$sql"
