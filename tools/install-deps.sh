#!/usr/bin/env bash
# Installs the Debian 12 packages Quenlo needs, and does nothing when they are
# all there. Run as root or with sudo available.
#
#   tools/install-deps.sh app    what building and running the application needs
#   tools/install-deps.sh        that and the test, benchmark, fuzzing and
#                                packaging tools
set -euo pipefail

# Building quenlo and mz80tape (python3-fontforge makes the MZ80 font), and
# the fonts the listing is shown in.
app_packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  qt6-l10n-tools qt6-translations-l10n
  libcli11-dev nlohmann-json3-dev libsndfile1-dev
  fonts-noto-core fonts-noto-cjk fonts-symbola
  python3-fontforge
)

# Tests, benchmarks, fuzzers, GUI tests under X, man pages and the check of
# the installed files.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
  hyperfine
  help2man appstream
)

case "${1:-all}" in
  app) packages=("${app_packages[@]}") ;;
  all) packages=("${app_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [app]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
