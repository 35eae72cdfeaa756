# shellcheck shell=bash
# Sourced by the checks of the .deb: deb is the package that `cpack` made in the build folder
# build_dir for version, named as CPack names it (caliber_<version>_<architecture>.deb).
deb=$build_dir/caliber_${version}_$(dpkg --print-architecture).deb
if [[ ! -f $deb ]]; then
  echo "FAIL: no $deb: cpack makes it (cmake --workflow --preset deb, or --preset package)"
  exit 1
fi
