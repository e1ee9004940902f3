#!/usr/bin/env bash
# The password file of --login is taken only as the set-up takes its own: a
# plain file of this user that nobody else may read or write. Any other is
# refused with a line naming it, before a window opens.
#   login_password_file_test.sh <program>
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
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'S3cret-7\n' > "$work/admin-password"
chmod 600 "$work/admin-password"
err=$("$program" --install --admin-password-file "$work/admin-password" 2>&1 >/dev/null) || fail "set-up failed: $err"

printf 'S3cret-7\n' > "$work/open"
chmod 644 "$work/open"
printf 'S3cret-7\n' > "$work/writable"
chmod 620 "$work/writable"
mkdir "$work/folder"
mkfifo "$work/pipe"

# file | what the program says (its whole error output)
while IFS='|' read -r file said; do
  status=0
  err=$(timeout 20 "$program" --login ADMIN --password-file "$work/$file" 2>&1 >/dev/null) || status=$?
  [ "$status" = 1 ] || fail "$file: the start ended with $status: $err"
  [ "$err" = "${said//@/$work/$file}" ] || fail "$file: said: $err"
done <<'CASES'
open|The password file @ must be readable by you only (chmod 600).
writable|The password file @ must be readable by you only (chmod 600).
folder|The password file @ is not a plain file.
pipe|The password file @ is not a plain file.
missing|Cannot read the password file @.
CASES

# A private file passes, and the start goes on to look for a display.
status=0
err=$("$program" --login ADMIN --password-file "$work/admin-password" 2>&1 >/dev/null) || status=$?
[ "$status" = 3 ] || fail "a private file: the start ended with $status: $err"
echo "PASS"
