#!/usr/bin/env bash
# The C++ sources keep the layout of .clang-format: clang-format 14 would
# change no line of any file under src/, tests/ and bench/. Names each file it
# would change and the command that reformats them all.
# Usage: format_check.sh SOURCE_DIR
set -uo pipefail
source=$1
cd "$source" || exit 1

# The layout depends on clang-format's version: 14 is the one the
# options were chosen with (Debian 12 installs it as clang-format).
formatter=$(command -v clang-format-14 || command -v clang-format) || {
  echo "FAIL: no clang-format on PATH"
  exit 1
}
version=$("$formatter" --version)
[[ $version =~ version\ 14\. ]] || { echo "FAIL: $version, not clang-format 14"; exit 1; }

mapfile -t files < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
[[ ${#files[@]} -gt 0 ]] || { echo "FAIL: no sources under $source"; exit 1; }

changed=()
for file in "${files[@]}"; do
  "$formatter" --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || changed+=("$file")
done

if [[ ${#changed[@]} -gt 0 ]]; then
  printf 'FAIL: clang-format would change %s\n' "${changed[@]}"
  echo "${#changed[@]} of ${#files[@]} files; to reformat them:"
  echo "  find src tests bench -name '*.cpp' -o -name '*.h' | xargs $(basename "$formatter") -i"
  exit 1
fi
echo "the ${#files[@]} sources keep the layout of .clang-format"
