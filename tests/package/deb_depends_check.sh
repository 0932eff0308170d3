#!/usr/bin/env bash
# deb_depends_check.sh: each .deb's Depends against what its objects import.
# SPDX-License-Identifier: MIT
#
# For every ELF object in each .deb, the package's Depends must name, at a
# version no lower than the table's, the package of every symbol version the
# object imports (readelf -V), so that the package never installs where its
# objects fail to load. The platform library and this build's own libraries
# (libMMLib.so.*) are left out, as the computation leaves them.
#
# TABLE is cmake/debian/symbol_versions.txt. Where this machine has Debian's
# own symbols file of a package in it, the
# table's minimum versions are checked against that file first (of any
# architecture: a node's version is the same on all), so that a minimum
# lowered in the table is caught as well as one lowered in a Depends.
set -euo pipefail

table="$1"
shift
failures=0
problem() {
  echo "$*" >&2
  failures=$((failures + 1))
}

declare -A package_of minimum_of
platforms=" "
while read -r kind a b c; do
  case "$kind" in
    library) package_of[$a]="$b" ;;
    platform) platforms+="$a " ;;
    version) minimum_of["$a $b"]="$c" ;;
  esac
done < <(grep -E '^(library|platform|version) ' "$table")

# The table against Debian's symbols files, "<node>@<node> <version>" in
# each: of any architecture, for a node has the same version on all of them.
check_table() {
  local key package node symbols found
  for key in "${!minimum_of[@]}"; do
    read -r package node <<<"$key"
    for symbols in /var/lib/dpkg/info/"$package":*.symbols /var/lib/dpkg/info/"$package".symbols \
                   /var/lib/dpkg/info/"$package"-*-cross.symbols; do
      [ -f "$symbols" ] || continue
      found="$(awk -v n="$node@$node" '$1 == n { print $2; exit }' "$symbols")"
      [ -z "$found" ] && continue
      dpkg --compare-versions "${minimum_of[$key]}" ge "$found" ||
        problem "$table: $package $node at ${minimum_of[$key]}, but $symbols says $found"
    done
  done
}
check_table

# depends_minimum DEPENDS PACKAGE: the version of '<package> (>= v)' in a
# Depends field, 'none' when it names the package without one, empty when
# it does not name it.
depends_minimum() {
  local relation
  while read -r relation; do
    if [[ "$relation" == "$2 (>= "*")" ]]; then
      relation="${relation#"$2 (>= "}"
      echo "${relation%")"}"
      return
    elif [ "$relation" = "$2" ]; then
      echo none
      return
    fi
  done < <(tr ',' '\n' <<<"$1" | sed 's/^ *//; s/ *$//')
}

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for deb in "$@"; do
  depends="$(dpkg-deb --field "$deb" Depends)"
  rm -rf "$scratch/tree"
  dpkg-deb --extract "$deb" "$scratch/tree"
  objects=0
  failures_before=$failures
  while IFS= read -r -d '' object; do
    [ "$(head -c 4 "$object" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] || continue
    objects=$((objects + 1))
    shown="$(basename "$deb"):${object#"$scratch/tree"}"
    library=""
    while read -r line; do
      if [[ "$line" =~ \(NEEDED\).*\[(.+)\] ]]; then
        needed="${BASH_REMATCH[1]}"
        [[ "$platforms" == *" $needed "* || "$needed" == libMMLib.so.* ]] && continue
        package="${package_of[$needed]:-}"
        [ -n "$package" ] || { problem "$shown links $needed, which $table does not name"; continue; }
        [ -n "$(depends_minimum "$depends" "$package")" ] ||
          problem "$shown links $needed, but Depends names no $package: $depends"
      elif [[ "$line" =~ File:\ ([^ ]+)\ +Cnt: ]]; then
        library="${BASH_REMATCH[1]}"
      elif [[ "$line" =~ Name:\ ([^ ]+)\ +Flags: ]] && [ -n "$library" ]; then
        node="${BASH_REMATCH[1]}"
        [[ "$platforms" == *" $library "* || "$library" == libMMLib.so.* ]] && continue
        package="${package_of[$library]:-}"
        needed_version="${minimum_of["$package $node"]:-}"
        if [ -z "$package" ] || [ -z "$needed_version" ]; then
          problem "$shown imports $node of $library, which $table does not know"
          continue
        fi
        declared="$(depends_minimum "$depends" "$package")"
        if [ -z "$declared" ] || [ "$declared" = none ] ||
           ! dpkg --compare-versions "$declared" ge "$needed_version"; then
          problem "$shown imports $node of $library, which needs $package (>= $needed_version);" \
            "Depends: $depends"
        fi
      fi
    done < <(readelf --dynamic --version-info --wide "$object")
  done < <(find "$scratch/tree" -type f -print0 | sort -z)
  [ "$failures" -eq "$failures_before" ] &&
    echo "$(basename "$deb"): $objects objects, every symbol version provided by Depends: $depends"
done
[ "$failures" -eq 0 ] || { echo "$failures dependency problems" >&2; exit 1; }
