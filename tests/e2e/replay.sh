#!/usr/bin/env bash
# A session recorded by the real game under the virtual X server, played with real keys, replays headless
# frame for frame to the state the game recorded at every frame, the same save file and the same last picture.
source "$(dirname "$0")/lib/common.bash"

REPLAY="$(dirname "$KELVARA_BIN")/tools/replay/kelvara_replay"
[ -x "$REPLAY" ] || { echo "skipped: no kelvara_replay beside the game (a build without its tools)"; exit 77; }

make_assets
export KELVARA_RECORD="$WORK/played.session"
start_game
find_window
expect_size 700x508 "the first start"
key 2
expect_size 1100x799 "key 2 on the menu"
key Return
# A jump that lands scores, so the crash that follows opens the name entry of a first high score.
key space
wait_for_name_entry
xdotool type --window "$WIN" --delay 100 rec
key Return
key Escape
settled_shot played
quit_game
[ "$GAME_RC" -eq 0 ] || fail "the game exited with $GAME_RC"
grep -q '^end$' "$KELVARA_RECORD" || fail "the recording has no end: $(tail -n2 "$KELVARA_RECORD")"

saved=$(od -An -tx1 -v "$WORK/assets/save.bin" | tr -d ' \n')
[ "$(save_fields_of "$WORK/assets/save.bin" | cut -d' ' -f3-5)" = "82 69 67" ] ||
  fail "the game did not save the name REC: $(save_fields_of "$WORK/assets/save.bin")"

"$REPLAY" --quiet --picture "$WORK/replayed.png" "$KELVARA_RECORD" >"$WORK/replay.txt" 2>&1 ||
  fail "the session did not replay as recorded: $(grep -v '^frame' "$WORK/replay.txt")"
grep -qx "saved $saved" "$WORK/replay.txt" ||
  fail "the replay left another save file: $(grep '^saved' "$WORK/replay.txt"), the game left $saved"

# The game drew with OpenGL, the replay with SDL's software renderer: the pictures agree but for the
# anti-aliased edges of text and shrunk pictures.
psnr=$(/usr/bin/compare -metric PSNR "$WORK/played.png" "$WORK/replayed.png" null: 2>&1 || true)
awk -v p="$psnr" 'BEGIN { exit !(p == "inf" || p + 0 >= 35) }' ||
  fail "the replay's last picture is not the game's: PSNR $psnr dB"
echo "replay checks passed: $(grep -c '^frame' "$KELVARA_RECORD") frames, last picture at $psnr dB"
