# package_checks.sh: the checks of one target's packages, used by .ci/steps/16-packaging.sh.
# SPDX-License-Identifier: MIT
#
# The step sets, for the target:
#   version       the packages' version and release, e.g. 1.2.0-1
#   build         the build directory that holds the packages
#   deb_arch      Debian's name of the target architecture
#   rpm_arch      RPM's name of it
#   toolchain     the toolchain file of a cross target (empty natively)
#   emulator      the command that runs a target program (empty natively)
#   scratch       a scratch directory of its own
#   format_check  yes where the target's packages include the format
#                 checker's (amd64), no where the checker is not built (the
#                 cross-built PowerPC targets)
#   docs          yes where they include the documentation package
#                 (libmmlib-doc, mmlib-doc: where Doxygen is installed)
#
# lintian tags that remain by design (see doc/building.md, "lintian and rpmlint"):
#   dir-or-file-in-opt             the packages are third-party and live in
#                                  /opt/mmlib, with the layout the RUNPATH needs
#   initial-upload-closes-no-bugs  a changelog of Debian's archive uploads
#                                  names an ITP bug; these are not uploaded
#   package-contains-documentation-outside-usr-share-doc
#                                  the site of libmmlib-doc lies with the rest
#                                  of the product, in /opt/mmlib/share/doc/MMLib/html,
#                                  where cmake --install, the .tar.gz and the
#                                  .rpm put it too
#   bogus-mail-host, bogus-mail-host-in-debian-changelog
#                                  only while the maintainer is the default,
#                                  whose address is of the reserved domain
#                                  "invalid" on purpose (MMLIB_PACKAGE_MAINTAINER)
# rpmlint findings that remain by design (the same section):
#   dir-or-file-in-opt             as for lintian
#   binary-or-shlib-defines-rpath  libMMLib's RUNPATH $ORIGIN:$ORIGIN/../Base64
#                                  finds the platform, whatever the loader's path
#   rpath-in-buildconfig           mmlib-testing.pc puts the kit's directory
#                                  first in a test program's RUNPATH, on purpose
#   library-without-ldconfig-postin, library-without-ldconfig-postun
#                                  /opt/mmlib/lib is not in the loader's cache:
#                                  libMMLib is found through RUNPATHs only
#   missing-hash-section           the objects carry .gnu.hash, which every RPM
#                                  distribution's loader reads; the SysV .hash
#                                  is for loaders older than glibc 2.5
#   non-versioned-file-in-library-package, no-major-in-name
#                                  openSUSE's policy of naming a library's
#                                  package after its SONAME (libmmlib1); these
#                                  packages use the Fedora/RHEL names
#   devel-file-in-non-devel-package  the stand-in's headers stay with its
#                                  library in Base64/, replaced by the real
#                                  platform's as a whole
#   requires-on-release            mmlib-devel requires exactly the mmlib it
#                                  was built with
#   no-url-tag                     the project has no public home page
#                                  (unless MMLIB_PACKAGE_HOMEPAGE names one)
#   unexpanded-macro %description -l C %I64u, %I32d
#                                  the format checker's description names
#                                  printf's conversions, which are no macros
#   no-dependency-on locales-doc   rpmlint reads the suffix of mmlib-doc as
#                                  the language code "doc"
#   files-duplicate                (mmlib-doc) Doxygen writes some of its
#                                  search index's files alike
#   no-signature                   packages are signed when they are
#                                  published, with the publisher's key
# (the format checker's packages draw no other finding of their own)
lintian_allowed='dir-or-file-in-opt|initial-upload-closes-no-bugs|package-contains-documentation-outside-usr-share-doc'
# The default maintainer's address, which lintian rightly calls bogus.
lintian_default_maintainer='bogus-mail-host|bogus-mail-host-in-debian-changelog'
rpmlint_allowed='dir-or-file-in-opt|binary-or-shlib-defines-rpath|rpath-in-buildconfig|library-without-ldconfig-postin|library-without-ldconfig-postun|missing-hash-section|non-versioned-file-in-library-package|no-major-in-name|devel-file-in-non-devel-package|requires-on-release|no-url-tag|no-signature|unexpanded-macro %description -l C %I(64u|32d)|no-dependency-on locales-doc'
rpmlint_doc_allowed='files-duplicate'

fail() {
  echo "$*" >&2
  exit 1
}

# expect_equal WHAT ACTUAL EXPECTED
expect_equal() {
  [ "$2" = "$3" ] || fail "$1 is '$2', not '$3'"
}

# The Debian packages: names, control fields, a summary of each package's
# own, the symbols file that dpkg-shlibdeps reads, lintian.
check_debs() {
  # The maintainer the build was configured with, and the default.
  maintainer="$(sed -n 's/^MMLIB_PACKAGE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")"
  default_maintainer="$(sed -n 's/^set(MMLIB_PACKAGE_MAINTAINER "\(.*\)" CACHE STRING$/\1/p' \
    cmake/MMLibPackaging.cmake)"
  [ -n "$default_maintainer" ] || fail "no default MMLIB_PACKAGE_MAINTAINER in cmake/MMLibPackaging.cmake"
  homepage="$(sed -n 's/^MMLIB_PACKAGE_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt")"
  # The target's compiler and objdump: the toolchain file's triplet.
  triplet=""
  [ -n "$toolchain" ] && triplet="$(sed -n 's/^set(MMLIB_TARGET_TRIPLET \(.*\))$/\1/p' "$toolchain")"
  runtime_deb="$build/libmmlib1_${version}_${deb_arch}.deb"
  dev_deb="$build/libmmlib-dev_${version}_${deb_arch}.deb"
  standin_deb="$build/libwenlolib-standin_${version}_${deb_arch}.deb"
  # The format checker's package, on the targets that build the checker.
  format_deb="$build/mmlib-format-check_${version}_${deb_arch}.deb"
  format_debs=()
  if [ "$format_check" = yes ]; then
    format_debs=("$format_deb")
  elif compgen -G "$build/mmlib-format-check*" >/dev/null; then
    fail "$build: a format checker's package for $deb_arch, where the checker is not built"
  fi
  # The site's package, of no architecture, where Doxygen is installed.
  doc_deb="$build/libmmlib-doc_${version}_all.deb"
  doc_debs=()
  if [ "$docs" = yes ]; then
    doc_debs=("$doc_deb")
  elif compgen -G "$build/libmmlib-doc*" >/dev/null; then
    fail "$build: a documentation package, where the site is not built"
  fi
  local deb
  for deb in "$runtime_deb" "$dev_deb" "$standin_deb" "${format_debs[@]}" "${doc_debs[@]}"; do
    [ -f "$deb" ] || { ls "$build" >&2; fail "missing package $deb"; }
    expect_equal "$deb: Version" "$(dpkg-deb --field "$deb" Version)" "$version"
    local arch="$deb_arch"
    [ "$deb" = "$doc_deb" ] && arch=all
    expect_equal "$deb: Architecture" "$(dpkg-deb --field "$deb" Architecture)" "$arch"
    # The source package that changelog.Debian names.
    expect_equal "$deb: Source" "$(dpkg-deb --field "$deb" Source)" \
      "$(zcat <(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$(dpkg-deb --field "$deb" Package)/changelog.Debian.gz") | sed -n '1s/ .*//p')"
    expect_equal "$deb: Maintainer" "$(dpkg-deb --field "$deb" Maintainer)" "$maintainer"
    expect_equal "$deb: Homepage" "$(dpkg-deb --field "$deb" Homepage)" "$homepage"
  done
  expect_equal "$runtime_deb: Source" "$(dpkg-deb --field "$runtime_deb" Source)" mmlib
  # The symbols file that dpkg-shlibdeps reads: a program built against
  # libmmlib1 depends on it.
  .ci/shlibdeps_check.sh "$scratch" "$triplet" "$runtime_deb" "$dev_deb" "$standin_deb" ||
    fail "dpkg-shlibdeps does not make a program built against $runtime_deb depend on it"
  if [ "$docs" = yes ]; then
    expect_equal "$doc_deb: Section" "$(dpkg-deb --field "$doc_deb" Section)" doc
    grep -q ' ./opt/mmlib/share/doc/MMLib/html/index.html$' <<<"$(dpkg-deb --contents "$doc_deb")" ||
      fail "$doc_deb: no /opt/mmlib/share/doc/MMLib/html/index.html"
    if grep -q '/html/' <<<"$(dpkg-deb --contents "$dev_deb")"; then
      fail "$dev_deb carries the site, which is libmmlib-doc's"
    fi
  fi
  # The Depends of each package, computed for this target: every symbol
  # version its objects import is provided by the versions it names.
  tests/package/deb_depends_check.sh cmake/debian/symbol_versions.txt \
    "$runtime_deb" "$dev_deb" "$standin_deb" "${format_debs[@]}" ||
    fail "the .deb files' Depends fall short"
  if [ "$format_check" = yes ]; then
    # The clang library it links, and clang's resource headers (stddef.h,
    # stdarg.h), which it reads at run time from the directory it was built
    # with: the package of that upstream version. Both of the clang it was
    # built on, whose version names its resource directory (16, 14.0.6).
    local format_depends resource clang_major
    format_depends="$(dpkg-deb --field "$format_deb" Depends)"
    resource="$(sed -n 's|^MMLIB_CLANG_RESOURCE_DIR:PATH=||p' "$build/CMakeCache.txt")"
    clang_major="$(basename "$resource" | cut -d. -f1)"
    grep -q "libclang1-$clang_major (>= " <<<"$format_depends" ||
      fail "$format_deb does not depend on the clang library of clang $clang_major: $format_depends"
    local owner upstream
    owner="$(dpkg-query --search "$resource/include/stddef.h" | cut -d: -f1)"
    upstream="$(basename "$resource")"
    [[ "$format_depends" == *"$owner (>= "*":$upstream), $owner (<< "* ]] ||
      fail "$format_deb does not depend on $owner $upstream, for $resource: $format_depends"
    [[ "$(dpkg-deb --field "$format_deb" Suggests)" == "" ]] ||
      fail "$format_deb suggests: $(dpkg-deb --field "$format_deb" Suggests)"
    # The clang driver it asks which options clang refuses: recommended.
    local driver
    driver="$(sed -n 's|^MMLIB_CLANG_DRIVER:FILEPATH=||p' "$build/CMakeCache.txt")"
    expect_equal "$format_deb: Recommends" "$(dpkg-deb --field "$format_deb" Recommends)" \
      "$(dpkg-query --search "$driver" | cut -d: -f1)"
    local option
    for option in --export-fixes --format=sarif --write-baseline --baseline; do
      grep -q -F -- "$option" <<<"$(dpkg-deb --field "$format_deb" Description)" ||
        fail "$format_deb: the description does not name $option"
    done
    grep -q -- "/opt/mmlib/bin/mmlib-format-check -p <build dir>" \
        <<<"$(dpkg-deb --field "$format_deb" Description)" ||
      fail "$format_deb: the description does not say how to run the checker"
    grep -q -F '(%I64u, %I32d...)' <<<"$(dpkg-deb --field "$format_deb" Description)" ||
      fail "$format_deb: the description loses the % of the conversions it names"
    [[ "$(dpkg-deb --field "$dev_deb" Suggests)" == *", mmlib-format-check" ]] ||
      fail "$dev_deb does not suggest mmlib-format-check"
    expect_equal "$format_deb: Section" "$(dpkg-deb --field "$format_deb" Section)" devel
  fi
  # Installing the development files never pulls clang in.
  if grep -q -i clang <<<"$(dpkg-deb --field "$dev_deb" Depends) $(dpkg-deb --field "$dev_deb" Recommends)"; then
    fail "$dev_deb depends on clang: $(dpkg-deb --field "$dev_deb" Depends)"
  fi
  # The development package's description names every header, CMake module
  # and .pc file it carries.
  local description carried
  description="$(dpkg-deb --field "$dev_deb" Description)"
  carried="$(dpkg-deb --contents "$dev_deb" | awk '{ print $6 }' |
    sed -n 's|^\./opt/mmlib/include/\(.*\.h\)$|\1|p; s|^\./opt/mmlib/lib/pkgconfig/\(.*\.pc\)$|\1|p')"
  grep -q 'lib/cmake/MMLib/MMLibCheckFormats\.cmake$' <<<"$(dpkg-deb --contents "$dev_deb")" &&
    carried+=$'\n'"mmlib_check_formats(<target>)"
  local item
  while read -r item; do
    grep -q -F "$item" <<<"$description" || fail "$dev_deb: the description does not name $item"
  done <<<"$carried"
  [[ "$(dpkg-deb --field "$dev_deb" Depends)" == "libmmlib1 (= $version), "* ]] ||
    fail "$dev_deb does not depend on libmmlib1 (= $version) first"
  [[ "$(dpkg-deb --field "$dev_deb" Suggests)" == "libwenlolib-standin | libwenlolib"* ]] ||
    fail "$dev_deb does not suggest the platform: $(dpkg-deb --field "$dev_deb" Suggests)"
  expect_equal "$standin_deb: Provides" "$(dpkg-deb --field "$standin_deb" Provides)" libwenlolib
  # The project's changelog and the SPDX document, beside the copyright.
  for deb in "$runtime_deb" "$dev_deb" "$standin_deb" "${format_debs[@]}" "${doc_debs[@]}"; do
    local name
    name="$(dpkg-deb --field "$deb" Package)"
    for doc in changelog.gz changelog.Debian.gz copyright "$name.spdx.json"; do
      grep -q " ./usr/share/doc/$name/$doc\$" <<<"$(dpkg-deb --contents "$deb")" ||
        fail "$deb: no /usr/share/doc/$name/$doc"
    done
  done
  grep -q ' ./opt/mmlib/lib/mmlib-testing/libWenloLib.so$' <<<"$(dpkg-deb --contents "$dev_deb")" ||
    fail "$dev_deb: no test kit in lib/mmlib-testing/"
  expect_equal "$runtime_deb: Section" "$(dpkg-deb --field "$runtime_deb" Section)" libs
  expect_equal "$dev_deb: Section" "$(dpkg-deb --field "$dev_deb" Section)" libdevel
  if grep -q wenlolib <<<"$(dpkg-deb --field "$runtime_deb" Depends)"; then
    fail "libmmlib1 depends on the stand-in; a product installs the real platform instead"
  fi
  local summaries
  summaries="$(for deb in "$runtime_deb" "$dev_deb" "$standin_deb" "${format_debs[@]}" "${doc_debs[@]}"; do
    dpkg-deb --field "$deb" Description | head -n 1; done)"
  [ "$(sort -u <<<"$summaries" | wc -l)" -eq $((3 + ${#format_debs[@]} + ${#doc_debs[@]})) ] ||
    fail "the .deb packages share a summary:"$'\n'"$summaries"

  echo "-- lintian ($deb_arch)"
  local out remaining
  # With its informational tags too, where the hardening of an object and its
  # unneeded sections show.
  out="$(lintian --display-info --fail-on none "$runtime_deb" "$dev_deb" "$standin_deb" "${format_debs[@]}" "${doc_debs[@]}" 2>&1 |
    grep -v '^running with root')" || true
  grep -v -E ' (dir-or-file-in-opt|package-contains-documentation-outside-usr-share-doc) ' <<<"$out" || true
  local allowed="$lintian_allowed"
  [ "$maintainer" = "$default_maintainer" ] && allowed+="|$lintian_default_maintainer"
  remaining="$(grep -E '^[EWI]: ' <<<"$out" | grep -v -E " ($allowed)( |$)" || true)"
  [ -z "$remaining" ] ||
    fail "lintian findings beyond those of a third-party package under /opt:"$'\n'"$remaining"
}

# rpm_query FORMAT PACKAGE
rpm_query() {
  rpm -qp --queryformat "$1" "$2"
}

# The RPM packages: names, header, what they require and provide, the same
# files under /opt/mmlib as the .deb of the same component, rpmlint.
check_rpms() {
  runtime_rpm="$build/mmlib-${version}.${rpm_arch}.rpm"
  dev_rpm="$build/mmlib-devel-${version}.${rpm_arch}.rpm"
  standin_rpm="$build/wenlolib-standin-${version}.${rpm_arch}.rpm"
  format_rpm="$build/mmlib-format-check-${version}.${rpm_arch}.rpm"
  format_rpms=()
  [ "$format_check" = yes ] && format_rpms=("$format_rpm")
  doc_rpm="$build/mmlib-doc-${version}.noarch.rpm"
  doc_rpms=()
  [ "$docs" = yes ] && doc_rpms=("$doc_rpm")
  local rpm_file deb
  for rpm_file in "$runtime_rpm" "$dev_rpm" "$standin_rpm" "${format_rpms[@]}" "${doc_rpms[@]}"; do
    [ -f "$rpm_file" ] || { ls "$build" >&2; fail "missing package $rpm_file"; }
    local arch="$rpm_arch"
    [ "$rpm_file" = "$doc_rpm" ] && arch=noarch
    expect_equal "$rpm_file: version, architecture, licence" \
      "$(rpm_query '%{VERSION}-%{RELEASE} %{ARCH} %{LICENSE}' "$rpm_file")" "$version $arch MIT"
    expect_equal "$rpm_file: packager, URL" "$(rpm_query '%{PACKAGER} %{URL}' "$rpm_file")" \
      "$maintainer ${homepage:-(none)}"
    grep -q -- "- $version\$" <<<"$(rpm -qp --changelog "$rpm_file")" ||
      fail "$rpm_file: no changelog entry for $version"
    [ -n "$(rpm -qp --licensefiles "$rpm_file")" ] || fail "$rpm_file: no licence file"
    # Every requirement is the C and C++ runtimes', rpm's own, mmlib of
    # this very version, or (for the .pc files in /usr/share/pkgconfig, by
    # rpm's pkg-config generator) pkg-config and mmlib.pc of this version,
    # which mmlib-devel provides itself: all of them met on an RPM system.
    # The format checker's alone also requires the clang library it links,
    # by Debian's soname, and clang's resource headers in Debian's LLVM
    # directory, which RPM distributions name and place otherwise (README
    # "Packages").
    local unmet clang=''
    [ "$rpm_file" = "$format_rpm" ] &&
      clang='|libclang-[0-9]+\.so\.[0-9.]+\(|/usr/lib/llvm-[0-9]+/lib/clang/[0-9.]+/include/stddef\.h$'
    unmet="$(rpm -qp --requires "$rpm_file" | grep -v -E \
      '^(rpmlib\(|rtld\(GNU_HASH\)$|lib(c|m|gcc_s|stdc\+\+)\.so\.[0-9]+\(|mmlib = '"$version"'$|/usr/bin/pkg-config$|pkgconfig\(mmlib\) = '"${version%-*}"'$'"$clang"')' || true)"
    [ -z "$unmet" ] || fail "$rpm_file requires what no RPM system provides:"$'\n'"$unmet"
  done
  grep -q -x "mmlib = $version" <<<"$(rpm -qp --requires "$dev_rpm")" ||
    fail "$dev_rpm does not require mmlib = $version"
  if grep -q -i wenlolib <<<"$(rpm -qp --requires "$runtime_rpm")"; then
    fail "$runtime_rpm requires the platform; a product installs the real one instead"
  fi
  # The platform is provided by the stand-in alone, not by the kit.
  grep -q '^libWenloLib\.so()' <<<"$(rpm -qp --provides "$standin_rpm")" ||
    fail "$standin_rpm does not provide libWenloLib.so"
  if grep -q -i wenlolib <<<"$(rpm -qp --provides "$dev_rpm")"; then
    fail "$dev_rpm provides the platform library through the test kit"
  fi
  grep -q '^libMMLib\.so\.1()' <<<"$(rpm -qp --provides "$runtime_rpm")" ||
    fail "$runtime_rpm does not provide libMMLib.so.1"
  grep -q -x "pkgconfig(mmlib) = ${version%-*}" <<<"$(rpm -qp --provides "$dev_rpm")" ||
    fail "$dev_rpm does not provide the pkgconfig(mmlib) it requires"
  grep -q -x 'libWenloLib.so()(64bit)' <<<"$(rpm -qp --suggests "$dev_rpm")" ||
    fail "$dev_rpm does not suggest the platform"
  if grep -q -i clang <<<"$(rpm -qp --requires "$dev_rpm")"; then
    fail "$dev_rpm requires clang"
  fi
  if [ "$format_check" = yes ]; then
    grep -q -x 'mmlib-format-check' <<<"$(rpm -qp --suggests "$dev_rpm")" ||
      fail "$dev_rpm does not suggest mmlib-format-check"
    grep -q -x "$(sed -n 's|^MMLIB_CLANG_DRIVER:FILEPATH=||p' "$build/CMakeCache.txt")" \
        <<<"$(rpm -qp --suggests "$format_rpm")" ||
      fail "$format_rpm does not suggest the clang driver: $(rpm -qp --suggests "$format_rpm")"
    # The clang library of the version it was built on, by Debian's soname
    # (libclang-16.so.16.0.6, libclang-14.so.13).
    local format_requires clang_major
    format_requires="$(rpm -qp --requires "$format_rpm")"
    clang_major="$(sed -n 's|^MMLIB_CLANG_RESOURCE_DIR:PATH=||p' "$build/CMakeCache.txt" |
      xargs basename | cut -d. -f1)"
    if ! grep -q -E "^libclang-$clang_major\.so\.[0-9.]+\(\)\(64bit\)\$" <<<"$format_requires" ||
       ! grep -q -x "$(sed -n 's|^MMLIB_CLANG_RESOURCE_DIR:PATH=||p' "$build/CMakeCache.txt")/include/stddef.h" \
         <<<"$format_requires"; then
      fail "$format_rpm does not require libclang and its resource headers:"$'\n'"$format_requires"
    fi
  fi
  # Its description is the .deb's, the header list included.
  expect_equal "$dev_rpm: Description" "$(rpm_query '%{DESCRIPTION}' "$dev_rpm")" \
    "$(dpkg-deb --field "$dev_deb" Description | tail -n +2 | sed 's/^ //; s/^\.$//')"
  local summaries
  summaries="$(for rpm_file in "$runtime_rpm" "$dev_rpm" "$standin_rpm" "${format_rpms[@]}" "${doc_rpms[@]}"; do
    rpm_query '%{SUMMARY}\n' "$rpm_file"; done)"
  [ "$(sort -u <<<"$summaries" | wc -l)" -eq $((3 + ${#format_rpms[@]} + ${#doc_rpms[@]})) ] ||
    fail "the .rpm packages share a summary:"$'\n'"$summaries"
  local pairs=("$runtime_rpm $runtime_deb" "$dev_rpm $dev_deb" "$standin_rpm $standin_deb")
  [ "$format_check" = yes ] && pairs+=("$format_rpm $format_deb")
  [ "$docs" = yes ] && pairs+=("$doc_rpm $doc_deb")
  for pair in "${pairs[@]}"; do
    read -r rpm_file deb <<<"$pair"
    expect_equal "$rpm_file: Summary" "$(rpm_query '%{SUMMARY}' "$rpm_file")" \
      "$(dpkg-deb --field "$deb" Description | head -n 1)"
    local rpm_files deb_files
    rpm_files="$(rpm -qp --list "$rpm_file" | grep '^/opt/mmlib/' | sort)"
    deb_files="$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed -n 's|^\./\(opt/mmlib/.*[^/]\)/\{0,1\}$|/\1|p' | sort)"
    expect_equal "$rpm_file: files under /opt/mmlib (those of $deb)" "$rpm_files" "$deb_files"
  done
  echo "-- rpm -qp --requires --provides ($rpm_arch)"
  for rpm_file in "$runtime_rpm" "$dev_rpm" "$standin_rpm" "${format_rpms[@]}" "${doc_rpms[@]}"; do
    echo "$(basename "$rpm_file"): requires $(rpm -qp --requires "$rpm_file" |
      grep -v '^rpmlib(' | tr '\n' ' ')"
    echo "$(basename "$rpm_file"): provides $(rpm -qp --provides "$rpm_file" | tr '\n' ' ')"
  done

  echo "-- rpmlint ($rpm_arch)"
  local out remaining
  out="$(rpmlint -c cmake/rpm/rpmlint.toml "$runtime_rpm" "$dev_rpm" "$standin_rpm" "${format_rpms[@]}" "${doc_rpms[@]}" 2>&1)" || true
  grep -v -E ' (dir-or-file-in-opt|files-duplicate) ' <<<"$out"
  grep -q " $((3 + ${#format_rpms[@]} + ${#doc_rpms[@]})) packages and 0 specfiles checked" <<<"$out" ||
    fail "rpmlint did not run:"$'\n'"$out"
  remaining="$(grep -E ': [EW]: ' <<<"$out" | grep -v -E ": [EW]: ($rpmlint_allowed)( |$)" |
    grep -v -E "^mmlib-doc[.]noarch: [EW]: ($rpmlint_doc_allowed) " || true)"
  [ -z "$remaining" ] || fail "rpmlint findings beyond those allowed:"$'\n'"$remaining"
}

# fortified_elfv2 OBJECT: whether an ELFv2 object (powerpc64le) imports a
# fortified function. checksec takes the name from the eighth column of
# readelf's symbol table, where ELFv2's functions have a "[<localentry>: 8]"
# column more, and so finds none there.
fortified_elfv2() {
  local symbols
  symbols="$(readelf --dyn-syms -W "$1")"
  grep -q '\[<localentry>: ' <<<"$symbols" &&
    grep -E -q ' UND __[a-z_0-9]+_chk(@|$)' <<<"$symbols"
}

# fortify_compiled BUILD TARGET: whether every source of TARGET compiles with
# _FORTIFY_SOURCE in the Ninja build BUILD.
fortify_compiled() {
  local compiles
  compiles="$(ninja -C "$1" -t commands "$2" | grep -F -- "CMakeFiles/$2.dir/" | grep -- ' -c ')"
  [ -n "$compiles" ] && ! grep -v -q -- '-D_FORTIFY_SOURCE=2' <<<"$compiles"
}

# check_objects PREFIX: the shipped objects of an unpacked prefix, hardened,
# stripped, without the compilers' notes, with a stack that is not
# executable; the format checker's program, where it is built, a PIE too.
check_objects() {
  local prefix="$1" object report field objects
  objects=("$prefix/lib/libMMLib.so.${version%-*}" "$prefix/Base64/libWenloLib.so"
           "$prefix/lib/mmlib-testing/libWenloLib.so")
  [ "$format_check" = yes ] && objects+=("$prefix/bin/mmlib-format-check")
  for object in "${objects[@]}"; do
    [ -f "$object" ] || fail "$object is not in the packages"
    report="$(checksec --output=json --file="$object")"
    for field in '"relro":"full"' '"canary":"yes"' '"nx":"yes"'; do
      grep -q "$field" <<<"$report" || fail "$object: no $field in $report"
    done
    if [[ "$object" == */bin/* ]]; then
      grep -q '"pie":"yes"' <<<"$report" || fail "$object: no \"pie\":\"yes\" in $report"
    fi
    if ! grep -q '"fortify_source":"yes"' <<<"$report"; then
      if [[ "$object" == */bin/mmlib-format-check ]] && grep -q '"fortified":"0"' <<<"$report"; then
        # Its few fortifiable calls (memcpy, memmove, memset inside the
        # standard library's containers) have sizes known only at run time,
        # which FORTIFY leaves to the plain functions: checksec finds no
        # __*_chk to count. The sources are compiled with it all the same.
        fortify_compiled "$build" mmlib-format-check ||
          fail "$object: not compiled with -D_FORTIFY_SOURCE=2 (ninja -C $build -t commands)"
        report+=" (FORTIFY: compiled with -D_FORTIFY_SOURCE=2, no call of a known size)"
      else
        fortified_elfv2 "$object" || fail "$object: no \"fortify_source\":\"yes\" in $report"
        report+=" (FORTIFY: an imported __*_chk function, which checksec misses in ELFv2)"
      fi
    fi
    grep -q ', stripped' <<<"$(file "$object")" || fail "$object is not stripped"
    if grep -q ' \.comment ' <<<"$(readelf -S -W "$object")"; then
      fail "$object keeps its .comment section"
    fi
    grep -E -q 'GNU_STACK +(0x[0-9a-f]+ +){5}RW ' <<<"$(readelf -lW "$object")" ||
      fail "$object: no GNU_STACK header, or an executable stack"
    echo "${object#"$scratch"/}: $report"
  done
}

# check_consumer NAME PREFIX: a program built with find_package(MMLib)
# against an unpacked prefix, for the target, runs (under the emulator on a
# cross target) and prints what it should.
check_consumer() {
  local name="$1" prefix="$2" options=()
  if [ -n "$toolchain" ]; then
    options+=("-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DCMAKE_FIND_ROOT_PATH=$prefix")
  fi
  cmake -S tests/package/find-package-test -B "$scratch/consumer-$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" "${options[@]}" >/dev/null
  cmake --build "$scratch/consumer-$name" >/dev/null
  local output
  # shellcheck disable=SC2086  # the emulator is a command and its options
  output="$(env -u LD_LIBRARY_PATH -u WENLO_DEBUG_LEVEL $emulator "$scratch/consumer-$name/consumer" 2>&1)"
  [ "$output" = "$(cat tests/package/expected/consumer.txt)" ] ||
    fail "the consumer built against the unpacked $name packages printed:"$'\n'"$output"
  grep -q 'NEEDED.*\[libMMLib\.so\.1\]' <<<"$(readelf -d "$scratch/consumer-$name/consumer")" ||
    fail "the consumer of the $name packages does not link libMMLib"
  echo "consumer of the unpacked $name packages ($deb_arch): links and runs"
}

# check_target: every check of one target's packages.
check_target() {
  check_debs
  check_rpms
  local deb rpm_file
  for deb in "$runtime_deb" "$dev_deb" "$standin_deb" "${format_debs[@]}" "${doc_debs[@]}"; do
    dpkg-deb --extract "$deb" "$scratch/deb"
  done
  mkdir -p "$scratch/rpm"
  for rpm_file in "$runtime_rpm" "$dev_rpm" "$standin_rpm" "${format_rpms[@]}" "${doc_rpms[@]}"; do
    rpm2cpio "$rpm_file" | (cd "$scratch/rpm" && cpio -idm --quiet)
  done
  echo "-- checksec on the packaged objects ($deb_arch)"
  check_objects "$scratch/deb/opt/mmlib"
  check_objects "$scratch/rpm/opt/mmlib"
  check_consumer deb "$scratch/deb/opt/mmlib"
  check_consumer rpm "$scratch/rpm/opt/mmlib"
  # Relocatable: an unpacked tree is found with PKG_CONFIG_PATH alone.
  local flags
  flags="$(env -i PATH="$PATH" PKG_CONFIG_PATH="$scratch/deb/opt/mmlib/lib/pkgconfig" \
    pkg-config --cflags mmlib-log)"
  [[ "$flags" == "-I$scratch/deb/opt/mmlib/lib/pkgconfig/../../include "* ]] ||
    fail "pkg-config --cflags mmlib-log of the unpacked tree: $flags"
  echo "pkg-config of the unpacked tree ($deb_arch), PKG_CONFIG_PATH alone: $flags"
  # Installed, found with a clean environment (the build machine's target).
  if [ -z "$toolchain" ]; then
    .ci/found_without_help.sh deb "$scratch" "$runtime_deb" "$dev_deb" "$standin_deb" "${format_debs[@]}" "${doc_debs[@]}"
    .ci/found_without_help.sh rpm "$scratch" "$runtime_rpm" "$dev_rpm" "$standin_rpm" "${format_rpms[@]}" "${doc_rpms[@]}" 2>/dev/null
  fi
  # The SPDX documents, in the packages and beside them.
  .ci/spdx_check.py "$build" "$runtime_deb" "$dev_deb" "$standin_deb" "${format_debs[@]}" "${doc_debs[@]}" \
    "$runtime_rpm" "$dev_rpm" "$standin_rpm" "${format_rpms[@]}" "${doc_rpms[@]}"
}
