#!/usr/bin/env bash
# Start-up and shut-down of the real binary: the window, a quit request, and a missing icon.
source "$(dirname "$0")/lib/common.bash"

# A normal start: the window is titled Kelvara, and a quit request shuts down cleanly with exit code 0.
make_assets
start_game
find_window
sleep 0.5
quit_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC after a quit request"
grep -q "Cleaning up... done." "$GAME_OUT" || fail "no shut-down text"

# Without the icon the game prints that path's messages in order, skips the game and still exits 0.
rm -rf "$WORK/assets"
make_assets snowboarder_icon.png
start_game
wait_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC with the icon missing"
expected="unable to load image assets/snowboarder_icon.png! SDL_image Error: "
head -n1 "$GAME_OUT" | grep -qF "$expected" || fail "first line is not the icon's load message"
sed -n 2,4p "$GAME_OUT" > "$WORK/rest.txt"
printf 'Could not load the Window Icon!.\nFailed to initialize!\nCleaning up... done.\n' | diff - "$WORK/rest.txt" \
  || fail "the messages after the icon's are not as expected"
echo "startup checks passed"
