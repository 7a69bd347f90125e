#!/usr/bin/env bash
# demo_keywords_test.sh DEMO ZEPHLOT: every setting that the directives of
# the demo script give (NAME=VALUE, quoted texts left aside) is taken by
# zephlot as a keyword when it stands alone on its line: none is read as
# the name of a group to draw.
set -u
demo=$1
zephlot=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The lines of the directive blocks (between <<'DIRECTIVES' and DIRECTIVES),
# without the comments.
awk '/<<.DIRECTIVES.$/ { inside = 1; next } /^DIRECTIVES$/ { inside = 0 } inside && !/^!/' "$demo" |
  tr ' ' '\n' | grep -E "^[A-Z][A-Z0-9_]*=[^']+$" | sort -u > "$work/settings"
count=$(wc -l < "$work/settings")
if [ "$count" -lt 20 ]; then
  echo "FAILED: only $count settings found in $demo"
  exit 1
fi
(cd "$work" && { cat settings; echo QUIT; } | env -u VARTTY "$zephlot" > out 2>&1)
if ! grep -q "^ QUIT$" "$work/out"; then
  echo "FAILED: the run of $zephlot did not reach QUIT:"
  tail -5 "$work/out"
  exit 1
fi
if grep -q "PB AVEC LE NOM DU GROUPE ou DU PARAMETRE" "$work/out"; then
  echo "FAILED: settings of the demo read as groups:"
  grep -B8 "PB AVEC LE NOM DU GROUPE ou DU PARAMETRE" "$work/out" | grep -E "^ [A-Z]"
  exit 1
fi
if grep -q "aucun fichier attache" "$work/out"; then
  echo "FAILED: settings of the demo read as plot requests:"
  grep -B6 "aucun fichier attache" "$work/out" | grep -E "^ [A-Z]"
  exit 1
fi
echo "$count settings of the demo taken"
