#!/usr/bin/env bash
# Compares opening the one-million-row library through the record-access engine
# with the sqlite3 shell reading the same rows:
#   bench/recordset/compare-open.sh [build folder]
# The engine may take at most 1.2 times as long as the shell. Times are medians of
# several runs; on a busy machine compare CPU times rather than wall times.
set -euo pipefail

build=${1:-build}
bench="$build/bench/recordset/bench_recordset"
file="${ZORVANT_BENCH_DATA_DIR:-$build/bench-data}/library-1m.db"
runs=7

if [ ! -x "$bench" ]; then
  echo "no benchmark program at $bench; build the target bench_recordset first" >&2
  exit 1
fi
# The first run creates the library file when it is missing.
"$bench" --benchmark_filter='^BM_Open' --benchmark_min_time=0.01 > /dev/null 2>&1

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

if command -v hyperfine > /dev/null; then
  hyperfine --warmup 1 --runs "$runs" "sqlite3 '$file' 'select * from Softwares' > /dev/null"
fi

shell_wall=$(for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  sqlite3 "$file" "select * from Softwares" > /dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
done | median)
shell_cpu=0
if [ -x /usr/bin/time ]; then
  shell_cpu=$(for _ in $(seq "$runs"); do
    /usr/bin/time -f '%U %S' sqlite3 "$file" "select * from Softwares" 2>&1 > /dev/null |
      awk '{ printf "%d\n", ($1 + $2) * 1000 }'
  done | median)
fi

read -r engine_wall engine_cpu < <("$bench" --benchmark_filter='^BM_Open' \
  --benchmark_repetitions="$runs" --benchmark_format=csv 2> /dev/null |
  awk -F, '/_median"/ { printf "%d %d\n", $3, $4 }')

echo "sqlite3 shell:  wall ${shell_wall} ms, cpu ${shell_cpu} ms (median of $runs)"
echo "engine Open:    wall ${engine_wall} ms, cpu ${engine_cpu} ms (median of $runs)"
awk -v e="$engine_wall" -v s="$shell_wall" -v ec="$engine_cpu" -v sc="$shell_cpu" 'BEGIN {
  printf "ratio:          wall %.2f", e / s
  if (sc > 0) printf ", cpu %.2f", ec / sc
  printf " (target: at most 1.2)\n" }'
