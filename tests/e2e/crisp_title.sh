#!/usr/bin/env bash
# At the smaller window sizes the menu's title is drawn from copies shrunk by area averaging: the title's
# part of the window must match the menu background and the title, each averaged down to its drawn size
# and laid where the game places them, at 30 dB or better (skipping pixels scored about 27 here).
source "$(dirname "$0")/lib/common.bash"

ASSETS="$REPO_ROOT/assets"

# The title's box, less its rows under the play button, in the shot and in the reference; prints the PSNR.
title_psnr() {
  local shot=$1 w=$2 h=$3 tx ty tw th top rows
  # The title is centred on the canvas (1500 x 1090), its middle four tenths down; the play button, drawn
  # over the title's lowest rows, is 104 pixels tall at 1.3 and centred at 626.75.
  read -r tx ty tw th top < <(awk -v w="$w" -v h="$h" 'BEGIN {
    printf "%d %d %d %d %d", 350 * w / 1500, 306 * h / 1090, 800 * w / 1500, 260 * w / 1500,
      (626.75 - 104 * 1.3 / 2) / 1090 * h - 1 }')
  rows=$((top - ty < th ? top - ty : th))
  # -scale averages the pixels each new pixel covers; the title's pure cyan is its transparency.
  /usr/bin/convert "$ASSETS/menu_background.png" -scale "${w}x${h}!" \
    \( "$ASSETS/menu_title.png" -transparent '#00FFFF' -scale "${tw}x${th}!" \) -geometry "+$tx+$ty" -composite \
    -crop "${tw}x${rows}+$tx+$ty" +repage "$WORK/reference.png"
  /usr/bin/convert "$WORK/$shot.png" -crop "${tw}x${rows}+$tx+$ty" +repage "$WORK/title.png"
  /usr/bin/compare -metric PSNR "$WORK/title.png" "$WORK/reference.png" null: 2>&1 || true
}

# The picture after a resize comes a moment later: a shot is taken again until it scores, for up to 15 s.
expect_crisp() {
  local size=$1 score deadline=$((SECONDS + 15))
  while :; do
    settled_shot "menu-$size"
    score=$(title_psnr "menu-$size" "${size%x*}" "${size#*x}")
    awk -v s="$score" 'BEGIN { exit !(s + 0 >= 30) }' && break
    [ "$SECONDS" -lt "$deadline" ] || fail "the title at $size scores $score dB, below 30"
    sleep 0.2
  done
  echo "title at $size: $score dB"
}

make_assets
start_game
find_window
expect_size 700x508 "a first start"
expect_crisp 700x508
key 2
expect_size 1100x799 "the medium size key"
expect_crisp 1100x799

quit_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC"
echo "crisp title checks passed"
