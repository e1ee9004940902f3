#!/usr/bin/env bash
# A machine with nothing set up: the run command sets it up with the ADMIN
# password from a file, then the program starts under a virtual display, logs
# ADMIN in, and saves a picture of its main window before it quits by itself.
#   fresh_machine_test.sh <source dir> <program> <company template> <wizard templates> <user manual>
set -euo pipefail
source_dir=$1
program=$2
template=$3
templates=$4
manual=$5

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
export VELTRANO_ADMIN_PASSWORD_FILE=$work/admin-password
export VELTRANO_PROGRAM=$program VELTRANO_TEMPLATE=$template VELTRANO_TEMPLATES=$templates
export VELTRANO_MANUAL=$manual

fail() { echo "FAIL: $*" >&2; exit 1; }

# A password file that others can read is refused, and nothing is set up.
chmod 644 "$work/admin-password"
if out=$("$source_dir/scripts/run.sh" < /dev/null 2>&1); then fail "a password file others can read was taken"; fi
grep -q "admin-password must be readable by you only (chmod 600)" <<<"$out" || fail "no word on the password file: $out"
if grep -qs "^VOSSYS=" "$VELTRANO_HOME/KV2003.INI"; then fail "the machine looks set up after a refused set-up"; fi
chmod 600 "$work/admin-password"

# Without a display the run command sets up and says how to start the program.
out=$("$source_dir/scripts/run.sh" < /dev/null)
echo "$out"
grep -q "xvfb-run" <<<"$out" || fail "no hint how to start without a display"
ini=$VELTRANO_HOME/KV2003.INI
[ -f "$ini" ] || fail "KV2003.INI was not written"
for key in VOSSYS REPORT EMPTY SERVER; do
  grep -q "^$key=" "$ini" || fail "KV2003.INI has no $key"
done
[ "$(stat -c %a "$ini")" = 600 ] || fail "KV2003.INI is readable by others"
vossys=$(sed -n 's/^VOSSYS=//p' "$ini")
[ -f "$vossys" ] || fail "no system database at $vossys"
if grep -q "S3cret-7" "$vossys"; then fail "the ADMIN password is stored in clear"; fi

# The new-company wizard's templates lie in the data folder beside the
# system database (the program's root), the server company script with them.
root=$(dirname "$(dirname "$vossys")")
for file in Partner_ship.csv AttributeMaster.csv SalesTaxMaster.csv ExciseMaster.csv QVNewCompany.SQL; do
  [ -s "$root/Templates/$file" ] || fail "no $file in $root/Templates"
done

# The user manual Help > View Help opens lies there too.
cmp -s "$manual" "$root/USER MANUAL.PDF" || fail "no user manual in $root"

# A second run does not set up again (and asks nothing), keeps an edited
# template, brings back a removed one and refreshes the generated script and
# the manual.
echo "CY,Nepal" >> "$root/Templates/AttributeMaster.csv"
rm "$root/Templates/ExciseMaster.csv"
echo "-- stale" > "$root/Templates/QVNewCompany.SQL"
echo "%PDF-1.4 stale" > "$root/USER MANUAL.PDF"
out=$("$source_dir/scripts/run.sh" < /dev/null)
grep -q "Already set up" <<<"$out" || fail "set-up ran twice"
grep -q "Nepal" "$root/Templates/AttributeMaster.csv" || fail "an edited template was replaced"
[ -s "$root/Templates/ExciseMaster.csv" ] || fail "a removed template was not brought back"
cmp -s "$templates/QVNewCompany.SQL" "$root/Templates/QVNewCompany.SQL" || fail "the company script was not refreshed"
cmp -s "$manual" "$root/USER MANUAL.PDF" || fail "the user manual was not refreshed"

# Under a virtual display the program opens; ADMIN logs in with the password
# from the file; the main window's picture proves it showed.
shot=$work/main-window.png
timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$source_dir/scripts/run.sh" --login ADMIN --password-file "$work/admin-password" \
  --screenshot "$shot" --quit-after-show < /dev/null
[ -s "$shot" ] || fail "no screenshot"
[ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the screenshot is not a PNG"
# With no window manager to maximise it, the main window still takes the
# whole screen, so the larger forms are not cut off at the bottom.
size=$(od -An -tu1 -j16 -N8 "$shot" | awk '{ print ($1*16777216 + $2*65536 + $3*256 + $4) "x" ($5*16777216 + $6*65536 + $7*256 + $8) }')
[ "$size" = 1280x1024 ] || fail "the main window is $size on a 1280x1024 screen"
grep "Last User" "$VELTRANO_HOME/registry.txt" | grep -q ADMIN || fail "Last User was not remembered"
echo "PASS"
