# lib.sh: helpers shared by .ci/run and the steps in .ci/steps/.
# SPDX-License-Identifier: MIT

# need_packages PKG...: installs the Debian packages that are not there yet.
need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  export DEBIAN_FRONTEND=noninteractive
  if [ -z "${MMLIB_APT_UPDATED:-}" ]; then
    apt-get update -q
    export MMLIB_APT_UPDATED=1
  fi
  apt-get install -y -q --no-install-recommends "${missing[@]}"
}
