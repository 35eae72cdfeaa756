#!/usr/bin/env bash
# The install of BUILD_DIR under /usr/local, into a staging folder: exactly the files that
# docs/building.md lists, and the installed program converts.
#   installed_files.sh BUILD_DIR
set -uo pipefail
build_dir=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build_dir" --prefix /usr/local >/dev/null ||
  { echo "FAIL: cmake --install $build_dir"; exit 1; }
installed=$(cd "$stage" && find . -type f | LC_ALL=C sort)
expected='./usr/local/bin/caliber
./usr/local/share/bash-completion/completions/caliber
./usr/local/share/doc/caliber/CHANGELOG.md
./usr/local/share/doc/caliber/LICENSE
./usr/local/share/doc/caliber/README.md
./usr/local/share/doc/caliber/guide-ja.md
./usr/local/share/fish/vendor_completions.d/caliber.fish
./usr/local/share/man/ja/man1/caliber.1
./usr/local/share/man/man1/caliber.1
./usr/local/share/zsh/vendor-completions/_caliber'
if [[ $installed != "$expected" ]]; then
  echo "FAIL: the install holds other files"
  diff <(echo "$expected") <(echo "$installed")
  exit 1
fi
output=$(printf '1 45\n' | "$stage/usr/local/bin/caliber" --encoding=CP932 | iconv -f CP932 -t UTF-8)
grep -F '直径 11.4mm (ミリ)です' <<<"$output" ||
  { echo "FAIL: the installed program's dialogue: $output"; exit 1; }
