#!/usr/bin/env bash
# Every #include "..." in src/ names a folder of src/ (its layer) that is the including file's
# own or one it builds on, directly or through others, by the graph of SOURCE_DIR/layers.txt;
# any other dependency fails, an upward one or one across (stream on texts, say).
#   check_layers.sh SOURCE_DIR
set -euo pipefail
src=$1
declare -A below=()  # each layer's direct dependencies, as layers.txt declares them
failures=0
while IFS= read -r line; do
  line=${line%%#*}
  [[ -n ${line//[[:space:]]/} ]] || continue
  layer=${line%%:*}
  layer=${layer//[[:space:]]/}
  uses=
  [[ $line == *:* ]] && uses=${line#*:}
  for used in $uses; do
    # Declared lowest first, so the graph has no cycle.
    [[ -v below[$used] ]] || { echo "layers.txt: $layer builds on $used, which is not declared before it"; failures=$((failures + 1)); }
  done
  below[$layer]=$uses
done <"$src/layers.txt"
# A graph that is not declared lowest first may have a cycle: nothing is checked against it.
((failures == 0)) || { echo "layers.txt is no graph of layers"; exit 1; }

may_use() {  # layer target: whether target is the layer or lies below it
  local used
  [[ $1 == "$2" ]] && return 0
  for used in ${below[$1]}; do may_use "$used" "$2" && return 0; done
  return 1
}

while IFS= read -r -d '' file; do
  relative=${file#"$src"/}
  own=
  if [[ $relative == */* ]]; then
    own=${relative%%/*}
    [[ -v below[$own] ]] || { echo "$relative: in a folder that is no layer"; failures=$((failures + 1)); continue; }
  fi
  while IFS=: read -r line target; do
    folder=${target%%/*}
    if [[ $target != */* || ! -v below[$folder] ]]; then
      echo "$relative:$line: #include \"$target\" names no layer"
      failures=$((failures + 1))
    elif [[ -n $own ]] && ! may_use "$own" "$folder"; then
      echo "$relative:$line: #include \"$target\": $own does not build on $folder"
      failures=$((failures + 1))
    fi
  done < <({ grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true; } |
           sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.in' \) -print0)
if ((failures > 0)); then
  echo "$failures include(s) break the layering"
  exit 1
fi
echo "every include in $src points to its own layer or one it builds on"
