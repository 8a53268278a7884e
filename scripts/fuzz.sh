#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang into build-fuzz/ and runs each for SECONDS
# (default 60), starting from its seeds in tests/fuzz/seeds/<name>/. New inputs it finds are
# kept in build-fuzz/corpus/<name>/; a crash leaves its input in build-fuzz/ and fails the run.
#   scripts/fuzz.sh [SECONDS] [NAME...]     e.g. scripts/fuzz.sh 30 fuzz_picture_path
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
harnesses=(fuzz_record_json fuzz_question_bank fuzz_redemption_form fuzz_document_id fuzz_percent_decoding
           fuzz_picture_path)
if [ $# -gt 0 ]; then harnesses=("$@"); fi

bash scripts/install-deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTRIVEXA_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "${FUZZ_JOBS:-$(nproc)}" --target "${harnesses[@]}"

failed=()
for name in "${harnesses[@]}"; do
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  echo "== $name: ${seconds}s"
  if ! (cd build-fuzz && "bin/$name" -max_total_time="$seconds" -print_final_stats=1 \
          "corpus/$name" "../tests/fuzz/seeds/$name" 2>&1 | tail -n 12); then
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found crashes in: ${failed[*]}" >&2
  exit 1
fi
echo "every harness ran ${seconds}s without a crash"
