#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need,
# asking apt only for what is missing, and makes the German locale that one
# test runs under (numbers must not follow the locale). Runs as root, or
# through sudo. With --fuzz it also installs what scripts/fuzz.sh builds
# with: the clang named in CLANGXX (clang++, Debian's default, unless set;
# clang++-16 comes from the package clang-16) and its libFuzzer and
# sanitizer runtimes, which the clang packages only recommend.
#   scripts/install-deps.sh
#   CLANGXX=clang++-16 scripts/install-deps.sh --fuzz
set -euo pipefail

fuzz=false
for arg in "$@"; do
  case $arg in
    --fuzz) fuzz=true ;;
    *)
      echo "usage: scripts/install-deps.sh [--fuzz]" >&2
      exit 2
      ;;
  esac
done

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  libsqlite3-dev sqlite3
  libpq-dev postgresql postgresql-contrib libssl-dev
  libpugixml-dev libsodium-dev libxlsxwriter-dev zlib1g-dev
  poppler-utils
  fonts-dejavu-core
  python3
  xvfb xauth
  locales
)

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

updated=false
install_missing() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! $updated; then
    "${sudo[@]}" apt-get update -qq
    updated=true
  fi
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

if $fuzz; then
  clangxx=${CLANGXX:-clang++}
  name=${clangxx##*/}
  case $name in
    clang++) install_missing clang ;;
    clang++-[0-9]*) install_missing "clang-${name#clang++-}" ;;
    *)
      if ! command -v "$clangxx" >/dev/null; then
        echo "install-deps.sh: no Debian package is known for $clangxx; install it, or name clang++ or clang++-N in CLANGXX" >&2
        exit 1
      fi
      ;;
  esac
  # The runtimes belong to the compiler's release: clang 14's are in
  # libclang-rt-14-dev.
  major=$("$clangxx" -dumpversion)
  install_missing "libclang-rt-${major%%.*}-dev"
fi

# locale -a spells it de_DE.utf8.
test_locale=de_DE.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale $test_locale"
  if grep -q "^# *$test_locale UTF-8" /etc/locale.gen; then
    "${sudo[@]}" sed -i "s/^# *$test_locale UTF-8/$test_locale UTF-8/" /etc/locale.gen
  elif ! grep -q "^$test_locale UTF-8" /etc/locale.gen; then
    echo "$test_locale UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo[@]}" locale-gen
fi
