#!/usr/bin/env bash
# Installs the Debian packages that are missing (and only those), saying which. Packages
# already installed are left as they are: none is upgraded or removed, though apt may still
# upgrade a package that a missing one needs a newer version of.
# Not root: prints what is missing and the apt-get line to run, and stops.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done < "$here/packages.txt"

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "setup: every package is installed"
  exit 0
fi
options=(-y --no-install-recommends --no-upgrade --no-remove)
if [[ $(id -u) -ne 0 ]]; then
  echo "setup: missing Debian packages: ${missing[*]}" >&2
  echo "setup: not root, so nothing was installed. Run this, then try again:" >&2
  echo "  sudo apt-get install ${options[*]} ${missing[*]}" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -qq "${options[@]}" "${missing[@]}"
