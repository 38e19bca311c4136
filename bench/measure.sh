#!/usr/bin/env bash
# The game's speed and memory, measured side by side with the floor in one run: a bare SDL2
# program that only clears and presents the same window (build/bench/bare_window). Prints one
# line per figure. Runs its own Xvfb (software OpenGL: every figure is CPU).
#
#     bench/measure.sh [FRAMES] [IDLE_FRAMES]
#
# FRAMES (default 600): frames of each window run. IDLE_FRAMES (default 15000, about four
# minutes): the idle window run whose memory is sampled; 0 leaves it out.
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-600}"
idle_frames="${2:-15000}"
tamo="${TAMO_BINARY:-build/tamo}"
bare="${BARE_BINARY:-build/bench/bare_window}"
for program in "$tamo" "$bare"; do
  [ -x "$program" ] || { echo "measure: no $program (build first)" >&2; exit 2; }
done

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tamo-measure-XXXXXX")"
memory="$(mktemp -d /dev/shm/tamo-measure-XXXXXX)"
disk="$(mktemp -d "$PWD/build/measure-XXXXXX")"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1920x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$scratch" "$memory" "$disk"' EXIT
export DISPLAY="$display"
sleep 1

now_ns() { date +%s%N; }
# CPU seconds (user + system, every thread) a command takes.
cpu_seconds() {
  /usr/bin/time -f "%U %S" -o "$scratch/time" "$@" >/dev/null 2>&1 || true
  awk '{ printf "%.3f", $1 + $2 }' "$scratch/time"
}
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }

echo "== window: CPU per frame of level 0_7 against the bare window (least of 3, taken in turn)"
# "whole run": the CPU of a run of FRAMES frames (start-up, the level's opening and the full
# board) over its frames. "full board": what the FRAMES frames after the first FRAMES cost (a run
# twice as long, less the first), so start-up and the opening are left out. The game asks
# Mesa's software rasteriser for four threads (a count already set stays); the floor runs with
# the rasteriser's own count, and the last figure compares with a floor given four threads too.
# TAMO_FULL_FRAMES=1 draws every frame whole (the game before frames were kept).
for size in 1280x720 720x1280 1920x1080; do
  floor="" floor2="" floor4="" floor4_2="" game="" game2=""
  for _ in 1 2 3; do
    floor="$(smaller "$(cpu_seconds "$bare" "$size" "$frames")" "$floor")"
    floor2="$(smaller "$(cpu_seconds "$bare" "$size" "$((2 * frames))")" "$floor2")"
    floor4="$(smaller "$(LP_NUM_THREADS=4 cpu_seconds "$bare" "$size" "$frames")" "$floor4")"
    floor4_2="$(smaller "$(LP_NUM_THREADS=4 cpu_seconds "$bare" "$size" "$((2 * frames))")" "$floor4_2")"
    game="$(smaller "$(cpu_seconds "$tamo" --level 0_7 --frames "$frames" --window-size "$size" \
      --save-dir "$memory/w$size")" "$game")"
    game2="$(smaller "$(cpu_seconds "$tamo" --level 0_7 --frames "$((2 * frames))" --window-size "$size" \
      --save-dir "$memory/w$size")" "$game2")"
  done
  awk -v s="$size" -v f="$floor" -v f2="$floor2" -v f4="$floor4" -v f42="$floor4_2" -v g="$game" -v g2="$game2" \
    -v n="$frames" 'BEGIN {
    printf "%-10s whole run: game %6.2f ms  floor %5.2f ms  %.2fx the floor (goal <= 2.5x)\n", s, 1000 * g / n, 1000 * f / n, g / f
    fb = (g2 - g) / n; ff = (f2 - f) / n; ff4 = (f42 - f4) / n
    printf "%-10s full board: game %6.2f ms  floor %5.2f ms  %.2fx the floor (goal <= 2.5x); floor with 4 threads %5.2f ms: %.2fx\n", s, 1000 * fb, 1000 * ff, fb / ff, 1000 * ff4, fb / ff4 }'
done

echo "== start-up to the first drawn frame (median of 15, taken in turn; both programs say when their first frame is shown)"
read -r floor_first game_first < <(bench/first_frame.py --in-turn 15 "$bare" 1280x720 1 -- \
  "$tamo" --level 0_7 --frames 1 --log debug --save-dir "$memory/start")
awk -v f="$floor_first" -v g="$game_first" 'BEGIN {
  printf "game %d ms  floor %d ms  %.2fx the floor (goal <= 1.3x)\n", g, f, g / f }'

echo "== a one-frame run, start to exit (best of 5)"
best() {
  local fastest=""
  for _ in 1 2 3 4 5; do
    local start end
    start="$(now_ns)"; "$@" >/dev/null 2>&1 || true; end="$(now_ns)"
    local ms=$(((end - start) / 1000000))
    if [ -z "$fastest" ] || [ "$ms" -lt "$fastest" ]; then fastest="$ms"; fi
  done
  echo "$fastest"
}
floor_start="$(best "$bare" 1280x720 1)"
game_start="$(best "$tamo" --level 0_7 --frames 1 --save-dir "$memory/start")"
awk -v f="$floor_start" -v g="$game_start" 'BEGIN {
  printf "game %d ms  floor %d ms  %.2fx the floor\n", g, f, g / f }'

echo "== files written (replaced or deleted), saves on disk"
files_written() {
  strace -f -qq -e trace=rename,unlink -o "$scratch/trace" "$@" >/dev/null 2>&1 || true
  grep -cE '^[0-9]+ +(rename|unlink)\(.*= 0$' "$scratch/trace" || true
}
"$tamo" --headless --bot --level 0_5 --seed 7 --save-dir "$disk/files" >/dev/null 2>&1
echo "level start on an existing folder: $(files_written "$tamo" --headless --level 0_5 --max-seconds 0.1 \
  --save-dir "$disk/files") (goal <= 3)"
echo "bot game of 0_5 on an existing folder: $(files_written "$tamo" --headless --bot --level 0_5 --seed 7 \
  --save-dir "$disk/files") (goal <= 25)"
echo "bot game of 0_5 on a new folder: $(files_written "$tamo" --headless --bot --level 0_5 --seed 7 \
  --save-dir "$disk/fresh")"

echo "== window: longest frame of a bot game of 0_5 (seed 7), saves on disk against saves in memory (least of 3, taken in turn)"
longest_frame() {
  "$tamo" --bot --level 0_5 --seed 7 --frames 6000 --log debug --save-dir "$1" 2>&1 >/dev/null |
    sed -n 's/.*longest frame: \([0-9.]*\) ms.*/\1/p' | tail -1
}
"$tamo" --headless --bot --level 0_5 --seed 7 --save-dir "$disk/frame" >/dev/null 2>&1
"$tamo" --headless --bot --level 0_5 --seed 7 --save-dir "$memory/frame" >/dev/null 2>&1
# The longest frame is mostly a hitch of the machine: the least of three runs each shows what
# the saves add to it.
on_disk="" in_memory=""
for _ in 1 2 3; do
  on_disk="$(smaller "$(longest_frame "$disk/frame")" "$on_disk")"
  in_memory="$(smaller "$(longest_frame "$memory/frame")" "$in_memory")"
done
awk -v d="$on_disk" -v m="$in_memory" 'BEGIN {
  printf "disk %.1f ms  memory %.1f ms: %+.1f ms (goal within 2 ms)\n", d, m, d - m }'

echo "== headless: game seconds per second of the whole process (bot, 0_5, seed 7, existing folder, best of 5)"
for place in disk memory; do
  folder="$disk/rtf"; [ "$place" = memory ] && folder="$memory/rtf"
  "$tamo" --headless --bot --level 0_5 --seed 7 --save-dir "$folder" >/dev/null 2>&1
  game_seconds="$("$tamo" --headless --bot --level 0_5 --seed 7 --report --save-dir "$folder" 2>/dev/null |
    sed -n 's/.*"time":\([0-9.]*\).*/\1/p')"
  wall="$(best "$tamo" --headless --bot --level 0_5 --seed 7 --report --save-dir "$folder")"
  goal=2000; [ "$place" = memory ] && goal=4000
  awk -v p="$place" -v s="$game_seconds" -v w="$wall" -v goal="$goal" 'BEGIN {
    printf "%-6s %.1f game s in %d ms: %.0fx real time (goal >= %dx)\n", p, s, w, 1000 * s / w, goal }'
done

if [ "$idle_frames" -gt 0 ]; then
  echo "== memory of an idle window, level 0_7, $idle_frames frames (resident, sampled each second)"
  "$tamo" --level 0_7 --frames "$idle_frames" --save-dir "$memory/idle" >/dev/null 2>&1 &
  game=$!
  samples=()
  while kill -0 "$game" 2>/dev/null; do
    rss="$(awk '/VmRSS/ { print $2 }' "/proc/$game/status" 2>/dev/null || true)"
    [ -n "$rss" ] && samples+=("$rss")
    sleep 1
  done
  count=${#samples[@]}
  at30=$((count > 30 ? 30 : count - 1))
  first="${samples[$at30]}"; last="${samples[$((count - 1))]}"
  awk -v a="$first" -v b="$last" -v n="$count" -v t="$at30" 'BEGIN {
    printf "at %d s %.0f MB, at %d s %.0f MB: %+.1f %% (goal within 5 %%)\n", t, a / 1024, n - 1, b / 1024, 100 * (b - a) / a }'
fi
