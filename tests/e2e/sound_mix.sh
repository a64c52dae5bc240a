#!/usr/bin/env bash
# The real game's own mix, recorded through SDL's disk audio driver over a session with every sound: the menu
# music, the sound switched off with its click and on again, a run hopped through in one lane (jumps, each
# landing followed at once by the next jump, grinds on the rails met, a crash) with its music, and the name
# entry. No sample of the mix may reach full scale, and sound must have been recorded at all.
source "$(dirname "$0")/lib/common.bash"

REPLAY="$(dirname "$KELVARA_BIN")/tools/replay/kelvara_replay"
[ -x "$REPLAY" ] || { echo "skipped: no kelvara_replay beside the game (a build without its tools)"; exit 77; }
windows_game && { echo "skipped: the disk audio check runs on the Linux game"; exit 77; }

# The game opens the mixer at 44100 Hz, signed 16-bit little-endian stereo, and the disk driver writes that
# device format as it is, silence included, as the game plays.
export SDL_AUDIODRIVER=disk
SAVE="$WORK/assets/save.bin"
HOP_PID=""

# Frames, peak, RMS (both in dBFS), samples at full scale and samples not silent in the recording $1; from
# frame $2 on when given (a negative $2 counts from the end).
levels() {
  python3 - "$@" <<'EOF'
import math, sys
from array import array
import os
start = int(sys.argv[2]) if len(sys.argv) > 2 else 0
with open(sys.argv[1], "rb") as f:
    whole = os.fstat(f.fileno()).st_size // 4 * 4
    # Only the frames asked for are read, so polling the end of a long recording stays cheap.
    first = max(0, whole + start * 4) if start < 0 else min(whole, start * 4)
    f.seek(first)
    data = f.read(whole - first)
samples = array("h")
samples.frombytes(data[:len(data) // 4 * 4])
if sys.byteorder != "little":
    samples.byteswap()
peak = max(map(abs, samples), default=0)
full = samples.count(32767) + samples.count(-32768)
sound = len(samples) - samples.count(0)
power = math.fsum(s * s for s in samples) / len(samples) if samples else 0.0
db = lambda v: f"{20 * math.log10(v / 32768):.2f}" if v > 0 else "-inf"
print(len(samples) // 2, db(peak), db(math.sqrt(power)), full, sound)
EOF
}

# The last tenth of a second recorded is silent, or is not.
tail_silent() { [ "$(levels "$RAW" -4410 | awk '{print $5}')" -eq 0 ]; }
tail_sounds() { [ "$(levels "$RAW" -4410 | awk '{print $5}')" -gt 1000 ]; }
# 0.1 s of the game's output recorded at least: the mixer is writing.
recording_started() { [ -f "$RAW" ] && [ "$(stat -c %s "$RAW")" -ge 17640 ]; }

save_has_bytes() { [ -f "$SAVE" ] && [ "$(stat -c %s "$SAVE")" -eq "$1" ]; }

shot_differs_from() {
  /usr/bin/import -window "$WIN" -depth 8 "$WORK/now.png" 2>/dev/null || return 1
  [ "$(/usr/bin/compare -metric AE "$1" "$WORK/now.png" null: 2>&1 || true)" != "0" ]
}

stop_hopping() {
  if [ -n "$HOP_PID" ]; then kill "$HOP_PID" 2>/dev/null || true; wait "$HOP_PID" 2>/dev/null || true; fi
  HOP_PID=""
}
trap 'stop_hopping; cleanup' EXIT

# One session from a first start, recorded into $RAW and $KELVARA_RECORD; the window is the small size.
play_session() {
  rm -rf "$WORK/assets"
  make_assets
  : >"$GAME_OUT"
  start_game
  find_window
  wait_for 30 save_has_bytes 8 || fail "the game did not finish loading"
  wait_for 30 recording_started || fail "the disk driver recorded nothing into $RAW"
  wait_for 15 tail_sounds || fail "the menu music is not heard"

  # The sound switch in the menu's settings: off (with its click), the output goes silent; on, it sounds again.
  settled_shot menu
  xdotool mousemove --window "$WIN" 668 483 click 1                 # the settings button
  wait_for 15 shot_differs_from "$WORK/menu.png" || fail "the settings did not open"
  settled_shot settings
  xdotool mousemove --window "$WIN" 393 333 click 1                 # the sound icon: off
  wait_for 15 tail_silent || fail "the output did not go silent with the sound switched off"
  xdotool mousemove --window "$WIN" 393 333 click 1                 # on again
  wait_for 15 tail_sounds || fail "the output did not sound again with the sound switched on"
  key Escape

  # A run in the middle lane, jumping again the moment the rider is down, until a crash ends it in the
  # name entry of a first high score (the first landing scores before anything arrives). A rider hopping
  # over everything may ride on for long: after 30 s he rides on the snow until he meets something.
  key Return
  (while :; do xdotool key --window "$WIN" space 2>/dev/null || exit 0; sleep 0.12; done) &
  HOP_PID=$!
  wait_for 30 name_entry_shown || true
  stop_hopping
  wait_for_name_entry
  key BackSpace BackSpace BackSpace
  xdotool type --window "$WIN" snd
  key Return
  sleep 0.5
  quit_game
  [ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC"
  [ "$(save_fields_of "$SAVE" | cut -d' ' -f6)" = "0" ] || fail "the sound was saved as off: $(save_fields_of "$SAVE")"
}

# The slope is laid at random, and a run hopped through meets a rail to grind on most times but not every
# time (four sessions in a row without one were seen): sessions are played until one shows a grind, four at
# most. A grind has no sound of its own (leaving the rail plays the landing's), so a session without one
# still holds every sound the game makes, and the last one stands when none met a rail.
wanted=("mute" "unmute" "new high score" "crash" "grind")
for attempt in 1 2 3 4; do
  RAW="$WORK/mix-$attempt.raw"
  export SDL_DISKAUDIOFILE="$RAW"
  export KELVARA_RECORD="$WORK/session-$attempt.session"
  play_session
  read -r frames peak rms full sound <<<"$(levels "$RAW")"
  echo "session $attempt: $frames frames ($((frames / 44100)) s), peak $peak dBFS, RMS $rms dBFS, $full samples at full scale"
  [ "$full" -eq 0 ] || fail "the game's mix reached full scale $full times in session $attempt (peak $peak dBFS)"
  # Sound was recorded: music and effects, not a silent file that passes by holding nothing.
  [ "$sound" -gt $((frames / 2)) ] || fail "session $attempt recorded sound in only $sound of $((frames * 2)) samples"
  awk -v p="$peak" -v r="$rms" 'BEGIN {exit !(p > -20 && r > -45)}' ||
    fail "session $attempt is too quiet to have recorded the game: peak $peak, RMS $rms dBFS"

  "$REPLAY" --quiet "$KELVARA_RECORD" >"$WORK/replay.txt" 2>&1 || fail "session $attempt did not replay: $(cat "$WORK/replay.txt")"
  shows=$(grep '^shows ' "$WORK/replay.txt" | sed 's/^shows //')
  echo "session $attempt shows: $shows"
  missing=""
  for w in "${wanted[@]}"; do [[ ", $shows, " == *", $w, "* ]] || missing="$missing${missing:+, }$w"; done
  [ -z "$missing" ] && { echo "sound mix checks passed"; exit 0; }
  [[ $missing == grind ]] || fail "session $attempt does not show: $missing"
done
echo "no session of four met a rail to grind on; every sound was heard in each"
echo "sound mix checks passed"
