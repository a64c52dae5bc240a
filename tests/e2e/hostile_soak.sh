#!/usr/bin/env bash
# The real binary under a seeded stream of real X input: keys 1 to 3, arrows, space, Return, Escape,
# Backspace, typed text with characters outside ASCII, and clicks anywhere, on button edges and around the
# sound icon. It must stay up, quit with exit code 0, leave a whole save file and, when built with the
# sanitizers, report nothing: no invalid access, no undefined behaviour.
#
# Replay with KELVARA_SOAK_SEED=<seed>; KELVARA_SOAK_BATCHES changes the length (20 inputs a batch).
source "$(dirname "$0")/lib/common.bash"

SEED=${KELVARA_SOAK_SEED:-4242}
BATCHES=${KELVARA_SOAK_BATCHES:-20}
RANDOM=$SEED
SAVE="$WORK/assets/save.bin"
SANITIZER_LOG="$WORK/sanitizer"

# Every sanitizer report goes to a file this check reads afterwards.
if [[ $(ldd "$KELVARA_BIN" 2>/dev/null) == *libasan* ]]; then SANITIZED=yes; else SANITIZED=no; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$SANITIZER_LOG"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$SANITIZER_LOG:print_stacktrace=1:halt_on_error=1"

soak_fail() {
  local f
  for f in "$SANITIZER_LOG".*; do [ -e "$f" ] && { echo "--- $f ---"; cat "$f"; }; done
  fail "seed $SEED (replay with KELVARA_SOAK_SEED=$SEED): $*"
}

# Canvas rectangles of the buttons (centre x, centre y, half width, half height) as drawn at their scales.
BUTTONS=(
  "750 626.75 169 67.6"        # play: 260 x 104 at 1.3
  "750 613.125 169 48.75"      # play again: 520 x 150 at 0.65
  "1432.5 1035.5 24.75 24.75"  # settings: 150 x 150 at 0.33
  "656.25 545 200 45"          # small: 400 x 90
  "937.5 545 200 45"           # medium
  "1218.75 545 200 45"         # large
)
KEYS=(space space space Up Down Up Down Return Escape BackSpace 1 1 1 2 3 a Left F1)
TEXTS=(a z q é ß ñ Ω € ÿ 7 "?")

pick() { local -n list=$1; echo "${list[RANDOM % ${#list[@]}]}"; }

# Prints one xdotool command for a press: anywhere, at a button's centre, on or beside one of its edges,
# or around the sound icon's square.
press_command() {
  local w=$1 h=$2 x y b cx cy hw hh off
  case $((RANDOM % 4)) in
    0) x=$((RANDOM % w)); y=$((RANDOM % h)) ;;
    1|2)
      read -r cx cy hw hh <<<"$(pick BUTTONS)"
      off=$((RANDOM % 3 - 1))
      read -r x y <<<"$(awk -v cx="$cx" -v cy="$cy" -v hw="$hw" -v hh="$hh" -v s="$(awk -v w="$w" 'BEGIN {print w / 1500}')" \
        -v side=$((RANDOM % 5)) -v off="$off" -v r=$((RANDOM % 100)) 'BEGIN {
          l = (cx - hw) * s; rt = (cx + hw) * s; t = (cy - hh) * s; b = (cy + hh) * s
          if (side == 0) { x = l + off; y = t + (b - t) * r / 100 }
          else if (side == 1) { x = rt + off; y = t + (b - t) * r / 100 }
          else if (side == 2) { x = l + (rt - l) * r / 100; y = t + off }
          else if (side == 3) { x = l + (rt - l) * r / 100; y = b + off }
          else { x = cx * s; y = cy * s }
          printf "%d %d\n", x, y }')"
      ;;
    *) x=$((18 * w / 32 + RANDOM % 120 - 60)); y=$((21 * h / 32 + RANDOM % 120 - 60)) ;;
  esac
  b=$((RANDOM % 10 < 8 ? 1 : 3))
  echo "mousemove --window $WIN $x $y click $b"
}

make_assets
start_game
find_window
sleep 1

keys_sent=0; texts_sent=0; presses_sent=0
for batch in $(seq "$BATCHES"); do
  size=$(window_size); w=${size%x*}; h=${size#*x}
  commands=()
  for _ in $(seq 20); do
    case $((RANDOM % 10)) in
      0|1|2|3|4|5) commands+=(key --window "$WIN" --delay 10 "$(pick KEYS)"); keys_sent=$((keys_sent + 1)) ;;
      6) commands+=(type --window "$WIN" --delay 10 "$(pick TEXTS)"); texts_sent=$((texts_sent + 1)) ;;
      *) read -ra press <<<"$(press_command "$w" "$h")"; commands+=("${press[@]}"); presses_sent=$((presses_sent + 1)) ;;
    esac
    commands+=(sleep "0.0$((RANDOM % 5))")
  done
  xdotool "${commands[@]}" 2>/dev/null || true
  kill -0 "$GAME_PID" 2>/dev/null || { wait_game; soak_fail "the game exited with code $GAME_RC during batch $batch"; }
done

quit_game
[ "$GAME_RC" -eq 0 ] || soak_fail "exit code $GAME_RC"
grep -q "Cleaning up... done." "$GAME_OUT" || soak_fail "no orderly shut-down"
for f in "$SANITIZER_LOG".*; do [ -e "$f" ] && soak_fail "a sanitizer reported"; done

# The save file is whole: 24 bytes, a known window size, name bytes sign-extended, sound 0 or 1.
[ "$(stat -c %s "$SAVE")" -eq 24 ] || soak_fail "the save file is $(stat -c %s "$SAVE") bytes"
read -r size score c1 c2 c3 muted <<<"$(od -An -t d4 -v "$SAVE" | xargs)"
[ "$size" -ge 0 ] && [ "$size" -le 2 ] || soak_fail "saved window size $size"
[ "$score" -ge 0 ] || soak_fail "saved high score $score"
for c in "$c1" "$c2" "$c3"; do [ "$c" -ge -128 ] && [ "$c" -le 127 ] || soak_fail "saved name byte $c"; done
[ "$muted" -eq 0 ] || [ "$muted" -eq 1 ] || soak_fail "saved sound field $muted"
echo "soak seed $SEED, sanitized: $SANITIZED; $keys_sent keys, $texts_sent texts, $presses_sent presses;" \
  "saved size $size, high score $score"
