#!/usr/bin/env bash
# The packages of BUILD_DIR, made by the workflow of PRESET (package: the .deb; windows: the zip
# and the installer), made again in a clone at another path are the same bytes, and dated by the
# build's SOURCE_DATE_EPOCH, which is the last commit's where the environment gives none.
#   reproducible.sh SOURCE_DIR BUILD_DIR PRESET EPOCH VERSION
# Says what is missing and exits 77 (skipped) where the source tree is no git clone.
set -uo pipefail
source_dir=$1 build_dir=$2 preset=$3 epoch=$4 version=$5
if ! git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  echo "skipped: $source_dir is not a git clone (or git is not installed), so it cannot be cloned"
  exit 77
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone=$work/elsewhere/caliber
git clone -q "$source_dir" "$clone" || exit 1
# What the working tree changes and adds is built too, so that the clone builds what this
# build did.
git -C "$source_dir" diff --binary HEAD >"$work/changes"
if [[ -s $work/changes ]]; then
  git -C "$clone" apply --binary "$work/changes" || { echo "FAIL: the working tree's changes do not apply"; exit 1; }
fi
(cd "$source_dir" && git ls-files -z --others --exclude-standard | xargs -0r cp --parents -t "$clone") ||
  { echo "FAIL: the working tree's new files could not be copied"; exit 1; }

case $preset in
  package) packages=("caliber_${version}_$(dpkg --print-architecture).deb") ;;
  windows) packages=("caliber-$version-win64.zip" "caliber-$version-x64.msi") ;;
  *) echo "FAIL: no packages known for the preset $preset"; exit 1 ;;
esac
# The steps of the workflow that made them, without its tests.
(
  cd "$clone" &&
    cmake --preset "$preset" && cmake --build --preset "$preset" && cpack --preset "$preset" &&
    if [[ $preset == windows ]]; then cmake --build --preset msi; fi
) >"$work/log" 2>&1 || { tail -n 40 "$work/log"; echo "FAIL: the packages could not be made in $clone"; exit 1; }
for package in "${packages[@]}"; do
  cmp "$build_dir/$package" "$clone/build-$preset/$package" ||
    fail "$package made in $build_dir and in $clone differ"
done

# The dates in them.
if [[ -z ${SOURCE_DATE_EPOCH:-} && $epoch != $(git -C "$source_dir" log -1 --format=%ct) ]]; then
  fail "SOURCE_DATE_EPOCH is $epoch, not the time of the last commit"
fi
for package in "${packages[@]}"; do
  case $package in
    *.deb)
      stamps=$(dpkg-deb --fsys-tarfile "$build_dir/$package" | TZ=UTC tar -tv --full-time |
        awk '{ print $4, $5 }' | sort -u)
      [[ $stamps == $(date -u -d "@$epoch" '+%F %T') ]] || fail "the .deb's files are dated $stamps, not @$epoch"
      ;;
    *.msi)
      created=$(TZ=UTC msiinfo export "$build_dir/$package" _SummaryInformation | tr -d '\r' | sed -n 's/^12\t//p')
      [[ $created == $(date -u -d "@$epoch" '+%Y/%m/%d %T') ]] || fail "the installer is dated $created, not @$epoch"
      ;;
  esac
done
[[ $failures -eq 0 ]] && echo "${packages[*]}: the same bytes from $clone, dated @$epoch"
exit $((failures > 0))
