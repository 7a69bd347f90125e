#!/usr/bin/env bash
# demo_pictures_test.sh DEMO MODEL_SAMPLE ZEPHLOT: the page of the demo
# script shows every frame that the demo's directives draw. The samples are
# written and the directives put together by the demo's own lines (the
# model_sample commands, the directive blocks and the line that joins
# them), run here in a folder of their own; the frames of the metafile are
# counted against the pictures of the page.
set -u
demo=$(readlink -f "$1")
sample=$(readlink -f "$2")
zephlot=$(readlink -f "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The demo's lines from its first model_sample command to the blank echo
# after the last; from its first directive block to the line that writes
# the directives file. Their paths point into this folder.
awk '/^build\/tests\/fixtures\/model_sample / { on = 1 } on && /^echo$/ { exit } on' "$demo" |
  sed -e "s#build/tests/fixtures/model_sample#'$sample'#" -e 's#demo-out/##g' > samples.sh
awk '/^first_picture=/ { on = 1 } on { print } on && /> demo-out\/directives$/ { exit }' "$demo" |
  sed -e 's#demo-out/##g' > directives.sh
if [ "$(grep -c model_sample samples.sh)" -lt 3 ] || ! grep -q '> directives$' directives.sh; then
  echo "FAILED: the sample commands or the directive blocks of $demo were not found"
  exit 1
fi
bash samples.sh > /dev/null || { echo "FAILED: the demo's samples were not written"; exit 1; }
bash directives.sh || { echo "FAILED: the demo's directives were not put together"; exit 1; }
env -u VARTTY "$zephlot" < directives > out 2>&1
frames=$(ncgmstat -c gmeta 2>/dev/null || echo 0)
shown=$(grep -o '<img src="[^"]*\.png"' "$demo" | sort -u | wc -l)
if [ "$frames" -ne "$shown" ]; then
  echo "FAILED: the demo's directives draw $frames frame(s), its page shows $shown picture(s):"
  grep -o '<img src="[^"]*\.png"' "$demo"
  exit 1
fi
echo "$frames frames of the demo, each on its page"
