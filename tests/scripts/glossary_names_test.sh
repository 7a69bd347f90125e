#!/usr/bin/env bash
# glossary_names_test.sh ROOT: every routine, file and record that
# docs/glossary.md explains is still in the tree. A row of its table of
# routines names them in its first cell and their folder in its second;
# each name is a source file of that folder (name.cpp or name.hpp, or the
# files a pattern such as image_*.cpp matches) or a routine declared in one
# of its headers. Each record the table of records gives as an example is a
# header of the records.
set -u
root=$(readlink -f "$1")
glossary="$root/docs/glossary.md"
[ -f "$glossary" ] || { echo "FAILED: no $glossary"; exit 1; }
faults=0
folder_of() {  # the folder of a cell such as `plots/horizontal/`
  local f=${1//\`/}
  f=${f%/}
  if [ -d "$root/zephlot/$f" ]; then echo "$root/zephlot/$f"; elif [ -d "$root/$f" ]; then echo "$root/$f"; fi
}
rows=0
while IFS='|' read -r _ names where _; do
  dir=$(folder_of "$(echo "$where" | tr -d ' ')")
  [ -n "$dir" ] || continue
  rows=$((rows + 1))
  for name in $(echo "$names" | grep -o '`[^`]*`' | tr -d '`'); do
    if [[ $name == *'*'* ]]; then
      compgen -G "$dir/$name" > /dev/null && continue
    elif [ -f "$dir/$name.cpp" ] || [ -f "$dir/$name.hpp" ]; then
      continue
    elif grep -qE "\b$name\(" "$dir"/*.hpp 2>/dev/null; then
      continue
    fi
    echo "FAILED: docs/glossary.md names $name in ${dir#$root/}, which holds no such file or routine"
    faults=$((faults + 1))
  done
done < <(sed -n '/^## Routines and files/,/^## /p' "$glossary" | grep '^| `')
if [ "$rows" -lt 20 ]; then
  echo "FAILED: only $rows rows of routines found in $glossary"
  exit 1
fi
for record in $(sed -n '/^## Records/,/^## /p' "$glossary" | grep -oE '`(modd|modn|saved)_[a-z0-9_]+`' | tr -d '`' | sort -u); do
  if ! compgen -G "$root/zephlot/records/$record.hpp" > /dev/null && ! compgen -G "$root/model_files/$record.hpp" > /dev/null; then
    echo "FAILED: docs/glossary.md gives the record $record, which has no header"
    faults=$((faults + 1))
  fi
done
[ "$faults" -eq 0 ] || exit 1
echo "$rows rows of docs/glossary.md, each name in the tree"
