#!/usr/bin/env bash
# Every #include "..." in src/ names a folder of src/ (its layer) that is the including file's
# own or one below it; a dependency that points upward fails. The layers, lowest first, are
# those of src/CMakeLists.txt; a file at the top of src/ (main.cpp) stands above them all.
#   check_layers.sh SOURCE_DIR
set -euo pipefail
src=$1
layers=(number texts stream dialogue command_line platform)
rank() {  # the layer's place, or nothing for a name that is no layer
  local i
  for i in "${!layers[@]}"; do [[ ${layers[$i]} == "$1" ]] && echo "$i" && return; done
  return 0
}
failures=0
while IFS= read -r -d '' file; do
  relative=${file#"$src"/}
  if [[ $relative == */* ]]; then
    own=$(rank "${relative%%/*}")
    [[ -n $own ]] || { echo "$relative: in a folder that is no layer"; failures=$((failures + 1)); continue; }
  else
    own=${#layers[@]}
  fi
  while IFS=: read -r line target; do
    folder=${target%%/*}
    used=$(rank "$folder")
    if [[ $target != */* || -z $used ]]; then
      echo "$relative:$line: #include \"$target\" names no layer"
      failures=$((failures + 1))
    elif ((used > own)); then
      echo "$relative:$line: #include \"$target\" points up, from ${relative%%/*} to $folder"
      failures=$((failures + 1))
    fi
  done < <({ grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true; } |
           sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.in' \) -print0)
if ((failures > 0)); then
  echo "$failures include(s) break the layering"
  exit 1
fi
echo "every include in $src points to its own layer or one below"
