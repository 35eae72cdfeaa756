#!/usr/bin/env bash
# The layer check on small trees of its own, against its verdicts: a tree that keeps the graph
# of its layers.txt passes, and each include that breaks it fails, naming the file and line.
#   check_layers_test.sh CHECK_LAYERS_SCRIPT
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree of three layers: low, side (declared after low but not built on it) and high, on both.
make_tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src/low" "$work/src/side" "$work/src/high"
  printf '# comment\nlow\nside\nhigh: low side\n' >"$work/src/layers.txt"
  printf '#include <vector>\n' >"$work/src/low/a.hpp"
  printf '#include <string>\n' >"$work/src/side/b.hpp"
  printf '#include "low/a.hpp"\n#include "side/b.hpp"\n' >"$work/src/high/c.cpp"
  printf '#include "high/c.hpp"\n' >"$work/src/main.cpp"
}

# case NAME EXPECTED_STATUS EXPECTED_LINE: runs the check on the tree as it stands.
expect() {
  local name=$1 status=$2 line=$3 got=0
  bash "$check" "$work/src" >"$work/out" 2>&1 || got=$?
  if [[ $got != "$status" ]] || ! grep -qF -- "$line" "$work/out"; then
    echo "FAIL $name: status $got (expected $status), output:"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

make_tree
expect "a tree that keeps its graph" 0 "every include in"

make_tree
printf '#include <vector>\n\n#include "high/c.hpp"\n' >"$work/src/low/a.hpp"
expect "an upward include" 1 'low/a.hpp:3: #include "high/c.hpp": low does not build on high'

make_tree
printf '#include <string>\n  #  include "low/a.hpp"\n' >"$work/src/side/b.hpp"
expect "an include across, to a layer declared earlier but not built on" 1 \
  'side/b.hpp:2: #include "low/a.hpp": side does not build on low'

make_tree
printf '#include "b.hpp"\n' >"$work/src/side/d.cpp"
expect "an include without its folder" 1 'side/d.cpp:1: #include "b.hpp" names no layer'

make_tree
mkdir -p "$work/src/extra"
printf '\n' >"$work/src/extra/e.hpp"
expect "a folder that is no layer" 1 "extra/e.hpp: in a folder that is no layer"

make_tree
printf 'low: high\nhigh: low side\nside\n' >"$work/src/layers.txt"
expect "a graph not declared lowest first" 1 "low builds on high, which is not declared before it"

((failures == 0)) && echo "the layer check passes and fails as it should"
exit $((failures > 0))
