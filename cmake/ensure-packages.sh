#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing (as root), or names them.
packages=(build-essential clang-19 libclang-rt-19-dev cmake ninja-build pkg-config python3 ccache mold
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libpugixml-dev libstorm-dev nlohmann-json3-dev
  qt6-base-dev libcups2-dev poppler-utils fonts-liberation fonts-dejavu-core)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
