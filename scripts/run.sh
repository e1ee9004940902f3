#!/usr/bin/env bash
# Builds the three programs (veltrano, the backup program veltrano-backup and
# the security manager veltrano-security) and starts veltrano; the other two
# are started from the build folder (README, "The three programs"). On a
# machine that is not set up yet it first
# creates the configuration folder with KV2003.INI and the system database,
# asking once in the terminal for the password of the administrator ADMIN
# (unattended: VELTRANO_ADMIN_PASSWORD_FILE names a file holding it). The
# set-up asks whether the desk works alone, starts a server installation or
# joins one; its options (--alone, --join, --server HOST, --port N,
# --admin-role ROLE, --role ROLE, --system-database NAME,
# --admin-password-file FILE, --server-admin-password-file FILE,
# --role-password-file FILE) go to the set-up, every other option to the
# program.
#   scripts/run.sh [set-up options] [program options]      (build folder: build/)
#   BUILD_DIR=out scripts/run.sh
# VELTRANO_PROGRAM=path skips the package step and the build and uses that
# program (the tests do this with the program they built), with the company
# template VELTRANO_TEMPLATE, the wizard's templates VELTRANO_TEMPLATES and the
# user manual VELTRANO_MANUAL. Every run brings the wizard's templates and the
# user manual (USER MANUAL.PDF, which Help > View Help opens) in the data
# folder up to date.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "${VELTRANO_PROGRAM:-}" ]; then
  program=$VELTRANO_PROGRAM
  template=${VELTRANO_TEMPLATE:-}
  templates=${VELTRANO_TEMPLATES:-}
  manual=${VELTRANO_MANUAL:-}
else
  scripts/install-deps.sh
  build_dir=${BUILD_DIR:-build}
  # Optimised, as the test command builds and tests it: the same cache values,
  # so that either script reuses what the other built in the same folder.
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_DEBUG_INFO=OFF
  cmake --build "$build_dir" -j "$(nproc)" --target veltrano veltrano-backup veltrano-security \
    veltrano_wizard_templates veltrano_user_manual
  program=$build_dir/app/main/veltrano
  template=$build_dir/company-template.db
  templates=$build_dir/Templates
  manual="$build_dir/app/main/USER MANUAL.PDF"
fi

install_args=(--install --reports reports)
program_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --alone|--join) install_args+=("$1"); shift ;;
    --server|--port|--admin-role|--role|--system-database|--admin-password-file|--server-admin-password-file|--role-password-file)
      if [ $# -lt 2 ]; then echo "$1 needs a value" >&2; exit 2; fi
      install_args+=("$1" "$2"); shift 2 ;;
    *) program_args+=("$1"); shift ;;
  esac
done
if [ -n "$template" ] && [ -f "$template" ]; then
  install_args+=(--template "$template")
fi
if [ -n "$templates" ] && [ -d "$templates" ]; then
  install_args+=(--templates "$templates")
fi
if [ -n "$manual" ] && [ -f "$manual" ]; then
  install_args+=(--manual "$manual")
fi
"$program" "${install_args[@]}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Set up and built. There is no display here: start the program from a desktop"
  echo "session with scripts/run.sh, or on a virtual display with"
  echo "    xvfb-run -a scripts/run.sh"
  if [ -z "${VELTRANO_PROGRAM:-}" ]; then
    echo "The backup program and the security manager are"
    echo "    $build_dir/backup/veltrano-backup"
    echo "    $build_dir/security/veltrano-security"
  fi
  exit 0
fi
. scripts/large-pages.sh
exec "$program" ${program_args[@]+"${program_args[@]}"}
