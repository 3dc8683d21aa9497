#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing (as root), or names them.
packages=(build-essential clang-19 libclang-rt-19-dev cmake ninja-build pkg-config python3 ccache mold
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libpugixml-dev libstorm-dev nlohmann-json3-dev
  qt6-base-dev libxcb1-dev libicu-dev libcups2-dev poppler-utils fonts-liberation fonts-dejavu-core fonts-wine bubblewrap gdb)

# One query for all of them: the main job runs this every time.
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/install ok installed$/ {print $1}')"
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
# apt's detail goes to a log: one line here, the log's tail when it fails.
log="${DUVE_PACKAGE_LOG:-build/packages.log}"
mkdir -p "$(dirname "$log")"
echo "Installing ${#missing[@]} Debian packages (${missing[*]}); details in $log"
export DEBIAN_FRONTEND=noninteractive
if ! { apt-get update -q && apt-get install -y -q --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  echo "The package installation failed; its detail is in $log" >&2
  exit 1
fi
