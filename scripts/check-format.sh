#!/usr/bin/env bash
# Fails when a C++ source differs from what the project's .clang-format makes of it, and names
# the files: run `clang-format -i FILE` on them.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || bash scripts/install-deps.sh
differing=()
while IFS= read -r -d '' f; do
  clang-format --style=file "$f" | cmp -s - "$f" || differing+=("$f")
done < <(git ls-files -z '*.cpp' '*.h')
if [ ${#differing[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format says (clang-format -i):" >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
