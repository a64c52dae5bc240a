#!/usr/bin/env bash
# The browser package in Debian's Chromium (tests/web/page.test.mjs): it is built if need be, its title is
# compared with this build's game's at the same size, and its sessions are replayed by this build's replayer.
source "$(dirname "$0")/lib/common.bash"

REPLAY=$(dirname "$KELVARA_BIN")/tools/replay/kelvara_replay
[ -x "$REPLAY" ] || fail "no session replayer beside the game ($REPLAY): build with KELVARA_TOOLS on"
"$REPO_ROOT/scripts/package-web" >"$WORK/package.log" 2>&1 || { cat "$WORK/package.log"; fail "the browser package did not build"; }
folder=$(sed -n 's|^Kelvara: wrote \(dist/[^ ]*\)/ and .*|\1|p' "$WORK/package.log")
[ -n "$folder" ] && [ -f "$REPO_ROOT/$folder/index.html" ] || { cat "$WORK/package.log"; fail "package-web named no folder"; }
"$REPO_ROOT/tests/web/install-driver" || fail "the browser driver could not be installed"

# The Linux game's title menu at its first size, 700 x 508.
make_assets
start_game
find_window
expect_size 700x508 "a first start"
settled_shot linux-title
quit_game

KELVARA_WEB_DIR="$REPO_ROOT/$folder" KELVARA_WORK="$WORK" KELVARA_TITLE_PNG="$WORK/linux-title.png" \
  KELVARA_REPLAY="$REPLAY" node --test --test-reporter=spec "$REPO_ROOT/tests/web/page.test.mjs" ||
  fail "the browser checks failed"
echo "browser checks passed"
