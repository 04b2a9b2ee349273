#!/usr/bin/env bash
# The pictures kept in the tree (COMMITTED) are those the game's code draws
# now (FRESH): the same files, byte for byte.
# Usage: pictures_current_test.sh COMMITTED FRESH
set -u
status=0
for fresh in "$2"/*.png; do
  name=${fresh##*/}
  if ! cmp -s "$fresh" "$1/$name"; then
    echo "$1/$name differs from what the game draws now ($fresh);" \
         "remake the pictures with: cmake --build BUILD --target spielautomat-pictures"
    status=1
  fi
done
for kept in "$1"/*.png; do
  [ -e "$2/${kept##*/}" ] || { echo "$kept is no longer made"; status=1; }
done
exit $status
