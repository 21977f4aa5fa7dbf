#!/bin/sh
# Builds the libFuzzer targets of the foreign cam readers with clang (not part
# of the normal build or CI) and runs each for a while:
#   cam/fuzz/build.sh [out-dir] [seconds-per-reader]
set -e
src=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$src/build-fuzz}
secs=${2:-60}
mkdir -p "$out"
readers="$src/cam/CamLobe.cpp $src/cam/ImportCam.cpp $src/cam/ImportCamDoc.cpp $src/cam/ImportCP.cpp $src/cam/ImportCPP.cpp $src/cam/ImportS96.cpp"
flags="-std=c++20 -O1 -g -I$src -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
clang++ -std=c++20 -O1 -I"$src" "$src/cam/fuzz/MakeSeeds.cpp" -o "$out/make_seeds"
"$out/make_seeds" "$out/seeds"
for f in CamDoctor CamPro CamProPlus S96; do
    clang++ $flags "$src/cam/fuzz/Fuzz$f.cpp" $readers -o "$out/fuzz_$f"
    mkdir -p "$out/corpus/$f"
    "$out/fuzz_$f" -max_total_time="$secs" -max_len=16384 -print_final_stats=1 \
        "$out/corpus/$f" "$out/seeds/$f" 2>&1 | tail -n 15 > "$out/fuzz_$f.log" || true
    echo "== $f"; grep -E "stat::number_of_executed_units|stat::new_units_added|ERROR|crash-" "$out/fuzz_$f.log" || true
done
