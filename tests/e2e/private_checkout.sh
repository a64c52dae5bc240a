#!/usr/bin/env bash
# A checkout in a folder only its owner can enter, as root's home is: the tests that drop to the unprivileged
# user nobody still reach all they need. The repository is cloned into such a folder, only the test executables
# holding those tests are built there, and those tests run there.
# Only root drops to nobody; anyone else runs those tests as themselves, who can enter their own checkout, so
# there is nothing to prove and the check is skipped.
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: not root, so no test drops to an unprivileged user"
  exit 77
fi
source "$(dirname "$0")/lib/common.bash"

# The tests' scratch folders, and the copy a re-run as nobody reads, go under TMPDIR: the suite's scratch
# folder, open to all, when ./scripts/test runs this.
PRIVATE="$WORK/private"
mkdir -m 700 "$PRIVATE"
CLONE="$PRIVATE/kelvara"
git clone --quiet "$REPO_ROOT" "$CLONE" || fail "cannot clone $REPO_ROOT"

# Suite.Name of every test whose body begins by dropping to a player, and the executables that hold them.
tests=()
executables=()
for source in "$CLONE"/tests/test_*.cpp; do
  found=$(awk '/^TEST(_F)?\(/ { split($0, p, /[(, )]+/); name = p[2] "." p[3] }
               /RUN_AS_PLAYER\(\)/ && name != "" { print name; name = "" }' "$source")
  [ -n "$found" ] || continue
  mapfile -t -O "${#tests[@]}" tests <<<"$found"
  executables+=("$(basename "$source" .cpp)")
done
[ "${#tests[@]}" -gt 0 ] || fail "no test drops to a player (RUN_AS_PLAYER) in $CLONE/tests"

# The plain build only: what the re-run as nobody needs is the same in a sanitized one, and the suppressions
# file it needs there besides is checked by test_player_copy in both builds.
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_WERROR=ON -DKELVARA_BENCH=OFF -DKELVARA_TOOLS=OFF)
cmake -S "$CLONE" -B "$CLONE/build" "${options[@]}" >"$WORK/configure.txt" 2>&1 \
  || { tail -n 40 "$WORK/configure.txt"; fail "the clone did not configure"; }
cmake --build "$CLONE/build" -j "$(nproc)" --target "${executables[@]}" >"$WORK/build.txt" 2>&1 \
  || { tail -n 40 "$WORK/build.txt"; fail "the clone did not build ${executables[*]}"; }

filter=$(IFS=:; echo "${tests[*]}")
failed=()
for executable in "${executables[@]}"; do
  out="$WORK/$executable.txt"
  "$CLONE/build/tests/$executable" --gtest_filter="$filter" >"$out" 2>&1 || { cat "$out"; failed+=("$executable"); }
done
[ "${#failed[@]}" -eq 0 ] || fail "${failed[*]} failed in a checkout nobody can enter"
# Every test found ran and passed: a filter that matched nothing would pass as well.
for test in "${tests[@]}"; do
  grep -qF "[       OK ] $test (" "$WORK"/test_*.txt || fail "$test did not run"
done
echo "checks run as nobody passed in a private checkout: ${tests[*]}"
