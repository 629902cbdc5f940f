#!/usr/bin/env bash
# Cross-builds the Windows program (Release) into build/windows and makes its
# zip, kuorina-1.00-windows-x64.zip, as it is handed out: kuorina.exe and
# readme.txt. Installs what it needs (as root or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-deps.sh "${WINDOWS_BUILD_PACKAGES[@]}"

build=build/windows
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DKUORINA_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target kuorina
(cd "$build" && cpack)
echo "The Windows zip: $(realpath "$build/kuorina-1.00-windows-x64.zip")"
