#!/usr/bin/env bash
# lintian on the Debian package of a built tree (made by deb_check.sh): no
# error and no warning. Informational tags are shown, for the record; those
# that do not apply are overridden in packaging/lintian-overrides, which says why.
# Usage: lintian_check.sh BUILD_DIR WORKDIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work"
lintian=${SPIEL_LINTIAN:-lintian}

debs=("$build"/spielautomat_1.1.0_*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: no spielautomat_1.1.0 package in $build (deb_check.sh makes it)" >&2; exit 1; }

# --fail-on error,warning: the exit status is 0 only when neither was found.
status=0
"$lintian" --display-info --show-overrides --fail-on error,warning "${debs[0]}" >"$work/lintian.txt" 2>&1 || status=$?
cat "$work/lintian.txt"
if [ "$status" -ne 0 ]; then
  echo "FAIL: lintian found errors or warnings (exit status $status) in $(basename "${debs[0]}")" >&2
  exit 1
fi
# The exit status is the verdict; an error or warning line it did not count fails too.
if grep -qE '^[EW]: ' "$work/lintian.txt"; then
  echo "FAIL: lintian reported errors or warnings" >&2
  exit 1
fi
echo "lintian: no error, no warning ($(basename "${debs[0]}"))"
