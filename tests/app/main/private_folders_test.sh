#!/usr/bin/env bash
# The program closes its configuration and data folders to other users when
# it finds them open: at the set-up, and at a later start, with a line on
# standard error for each.
#   private_folders_test.sh <program>
set -euo pipefail
program=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELTRANO_HOME=$work/config
export XDG_DATA_HOME=$work/data
export XDG_CONFIG_HOME=$work/xdg-config
export HOME=$work
# Qt's runtime folder is this test's own, not one it would make in /tmp.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
printf 'S3cret-7\n' > "$work/admin-password"
chmod 600 "$work/admin-password"

fail() { echo "FAIL: $*" >&2; exit 1; }
open_both() { mkdir -p "$VELTRANO_HOME" "$XDG_DATA_HOME/veltrano"; chmod 755 "$VELTRANO_HOME" "$XDG_DATA_HOME/veltrano"; }
check_closed() {
  local err=$1
  for folder in "$VELTRANO_HOME" "$XDG_DATA_HOME/veltrano"; do
    [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder is $(stat -c %a "$folder") after the start"
    grep -qxF "The folder $folder was open to other users (0755); it is now 0700." <<<"$err" ||
      fail "no line for $folder in: $err"
  done
}

# The set-up finds both folders made by hand, open to everybody.
open_both
err=$("$program" --install --admin-password-file "$work/admin-password" 2>&1 >/dev/null) || fail "set-up failed: $err"
check_closed "$err"
grep -q '^VOSSYS=' "$VELTRANO_HOME/KV2003.INI" || fail "not set up"

# A start of the set-up machine (here without a display, so it stops right
# after) finds them opened again.
open_both
status=0
err=$("$program" 2>&1 >/dev/null) || status=$?
[ "$status" = 3 ] || fail "the start ended with $status: $err"
check_closed "$err"

# Already private: nothing is said.
status=0
err=$("$program" 2>&1 >/dev/null) || status=$?
if grep -q "open to other users" <<<"$err"; then fail "a private folder was reported: $err"; fi
echo "PASS"
