#!/usr/bin/env bash
# Times `quorvance keys -` over a mix of arithmetic and function lines (1,000,000 by default)
# beside `bc -l` doing the same sums on the same machine in the same run, checks that the two
# agree, and reports the peak memory, which must not grow with the input.
#   bench/keys_vs_bc.sh [PROGRAM] [LINES] [RUNS]     (default build/quorvance, 1000000, 5)
set -euo pipefail

prog=${1:-build/quorvance}
lines=${2:-1000000}
runs=${3:-5}
command -v bc >/dev/null || { echo "bc is not installed" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt install time)" >&2; exit 1; }
[ -x "$prog" ] || { echo "no program at $prog" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The calculator has no precedence, so "a + b x c =" is (a+b)*c.
awk -v n="$lines" -v K="$tmp/keys.txt" -v B="$tmp/bc.txt" 'BEGIN {
  srand(4)
  for (i = 0; i < n; i++) {
    a = int(rand() * 10000) / 10 + 0.1; b = int(rand() * 999) + 1; c = int(rand() * 100)
    k = i % 6
    if (k == 0) { print a " + " b " x " c " =" > K; print "(" a "+" b ")*" c > B }
    else if (k == 1) { print a " / " b " =" > K; print a "/" b > B }
    else if (k == 2) { print a " sqrt + " b " =" > K; print "sqrt(" a ")+" b > B }
    else if (k == 3) { print a " ln x " c " =" > K; print "l(" a ")*" c > B }
    else if (k == 4) { print a " - " b " x " c " =" > K; print "(" a "-" b ")*" c > B }
    else { print b " / 100 = e^x" > K; print "e(" b "/100)" > B }
  }
}'

# Seconds and peak KiB of one run, the input from a file and the output into one.
timed() { /usr/bin/time -f "%e %M" -o "$tmp/time" "$@" >"$tmp/out" && cat "$tmp/time"; }

: >"$tmp/runs"
for _ in $(seq "$runs"); do
  timed "$prog" keys - <"$tmp/keys.txt" >>"$tmp/runs"
  cp "$tmp/out" "$tmp/keys.out"
done
read -r bc_s _ < <(timed bc -l <"$tmp/bc.txt")
cp "$tmp/out" "$tmp/bc.out"

# Both give 15 or more significant digits: compare relatively.
mismatches=$(paste "$tmp/keys.out" "$tmp/bc.out" | awk -F'\t' '{
  k = $1 + 0; b = $2 + 0; d = k - b; if (d < 0) d = -d; m = b < 0 ? -b : b
  if (d > 1e-12 * (m > 1 ? m : 1)) bad++
} END { print bad + 0 }')
count=$(wc -l <"$tmp/keys.out")

sort -n "$tmp/runs" | awk -v n="$count" -v bs="$bc_s" -v bad="$mismatches" -v runs="$runs" '
  { s[NR] = $1; m[NR] = $2; if ($2 > peak) peak = $2 }
  END {
    med = (NR % 2) ? s[(NR + 1) / 2] : (s[NR / 2] + s[NR / 2 + 1]) / 2
    printf "lines:               %d\n", n
    printf "quorvance keys -:    %.0f / %.0f / %.0f sequences/s (max / median / min of %d runs)\n",
      n / s[1], n / med, n / s[NR], runs
    printf "peak memory:         %.1f MiB\n", peak / 1024
    printf "bc -l:               %.0f expressions/s (%.2f s)\n", n / bs, bs
    printf "speed-up over bc:    %.1f x (median)\n", bs / med
    printf "results that differ: %d\n", bad
  }'
[ "$count" -eq "$lines" ] && [ "$mismatches" -eq 0 ]
