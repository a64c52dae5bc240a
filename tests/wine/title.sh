#!/usr/bin/env bash
# The Windows game under Wine draws the title menu as the Linux game does: at the small and the medium window
# size, its whole window matches the Linux game's at the same size with a peak signal-to-noise ratio of at
# least 35 dB (the two draw through different renderers, Direct3D under Wine and OpenGL, on the same Mesa).
#   title.sh <kelvara.exe> <repository root> <Linux kelvara binary>
source "$(dirname "$0")/../e2e/lib/common.bash"
WINDOWS_BIN=$KELVARA_BIN
LINUX_BIN=$3

# Shoots the menu of one game at both sizes, as <label>-700x508.png and <label>-1100x799.png.
shoot_menu() {
  KELVARA_BIN=$1
  rm -rf "$WORK/assets"
  make_assets
  start_game
  find_window
  expect_size 700x508 "$2, first start"
  # The pointer away from the window, so no button is drawn as hovered in either picture.
  xdotool mousemove 0 0
  settled_shot "$2-700x508"
  key 2
  expect_size 1100x799 "$2, key 2"
  settled_shot "$2-1100x799"
  quit_game
  [ "$GAME_RC" -eq 0 ] || fail "$2 exited with $GAME_RC"
}

shoot_menu "$LINUX_BIN" linux
shoot_menu "$WINDOWS_BIN" windows

for size in 700x508 1100x799; do
  score=$(/usr/bin/compare -metric PSNR "$WORK/windows-$size.png" "$WORK/linux-$size.png" null: 2>&1 || true)
  echo "title menu at $size: $score dB"
  # Identical pictures score "inf".
  awk -v s="$score" 'BEGIN { exit !(s == "inf" || s + 0 >= 35) }' ||
    fail "the Windows game's menu at $size scores $score dB against the Linux game's, below 35"
done
echo "title checks passed"
