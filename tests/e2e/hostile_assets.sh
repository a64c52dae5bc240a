#!/usr/bin/env bash
# Broken files through the real binary: a noise icon, a noise picture, a font cut in half, a missing music
# track and a save file of 4096 random bytes. Each prints its own lines, exits 0, and leaves the save file
# alone where loading fails.
source "$(dirname "$0")/lib/common.bash"

SAVE="$WORK/assets/save.bin"
STORED="$WORK/save.stored"
# Window size 0, high score 55, name "ABC", sound on.
printf '\x00\x00\x00\x00\x37\x00\x00\x00\x41\x00\x00\x00\x42\x00\x00\x00\x43\x00\x00\x00\x00\x00\x00\x00' >"$STORED"

# A fresh asset folder with the stored save file; the named asset's link is replaced by a real file of noise
# or of the original's first half (never written through the link into the repository).
fresh_assets() {
  rm -rf "$WORK/assets"
  make_assets
  cp "$STORED" "$SAVE"
  : >"$GAME_OUT"
}
noise_over() { rm "$WORK/assets/$1"; head -c "$(stat -L -c %s "$REPO_ROOT/assets/$1")" /dev/urandom >"$WORK/assets/$1"; }
half_over() {
  local size
  size=$(stat -L -c %s "$REPO_ROOT/assets/$1")
  rm "$WORK/assets/$1"
  head -c $((size / 2)) "$REPO_ROOT/assets/$1" >"$WORK/assets/$1"
}

# Runs a start that must fail by itself: exit 0, the given lines in order among the output, save file untouched.
expect_failed_start() {
  local what=$1; shift
  start_game
  wait_game
  [ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC ($what)"
  local line
  for line in "$@"; do grep -qF -- "$line" "$GAME_OUT" || fail "no line '$line' ($what)"; done
  grep -q "Reading file" "$GAME_OUT" && fail "the save file was read after a failed start ($what)"
  cmp -s "$SAVE" "$STORED" || fail "a failed start changed the save file ($what)"
  tail -n1 "$GAME_OUT" | grep -qx "Cleaning up... done." || fail "no shut-down text ($what)"
}

fresh_assets
noise_over snowboarder_icon.png
expect_failed_start "noise icon" "unable to load image assets/snowboarder_icon.png! SDL_image Error: " \
  "Could not load the Window Icon!." "Failed to initialize!"

fresh_assets
noise_over rock.png
expect_failed_start "noise rock picture" "unable to load image assets/rock.png! SDL_image Error: " \
  "Failed to load rock texture!" "Failed to initialize UGame!"

fresh_assets
half_over font.ttf
expect_failed_start "font cut in half" "Failed to load font! SDL_ttf Error: " "Failed to initialize UGame!"

# The game starts without its menu music and, told to quit, writes back what it read.
fresh_assets
rm "$WORK/assets/menu_mus.wav"
start_game
find_window
sleep 0.5
quit_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC without the menu music"
grep -q "^Failed to load music! SDL_mixer Error: " "$GAME_OUT" || fail "no line for the missing music"
cmp -s "$SAVE" "$STORED" || fail "the save file changed in a session without the menu music"

# 4096 random bytes as the save file: read as far as its first 24 bytes go, then written back as 24.
fresh_assets
head -c 4096 /dev/urandom >"$SAVE"
# What a shut-down must write for it: a known size or 0, the score, each name byte sign-extended, 0 or 1.
expected=$(od -An -t d4 -N 24 -v "$SAVE" | xargs | awk '{
  s = ($1 >= 0 && $1 <= 2) ? $1 : 0
  printf "%d %d", s, $2
  for (i = 3; i <= 5; i++) { b = $i % 256; if (b < 0) b += 256; if (b > 127) b -= 256; printf " %d", b }
  printf " %d\n", ($6 != 0) }')
start_game
find_window
sleep 0.5
quit_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC with a random save file"
grep -qx "Reading file...!" "$GAME_OUT" || fail "the random save file was not read"
[ "$(stat -c %s "$SAVE")" -eq 24 ] || fail "the rewritten save file is $(stat -c %s "$SAVE") bytes"
[ "$(od -An -t d4 -v "$SAVE" | xargs)" = "$expected" ] || fail "wrote $(od -An -t d4 -v "$SAVE" | xargs), expected $expected"
echo "hostile asset checks passed"
