#!/usr/bin/env bash
# Times `quorvance keys -` over 100,000 lines of arithmetic beside `bc -l` doing the same
# arithmetic on the same machine, and checks that the two agree.
#   bench/keys_vs_bc.sh [PROGRAM] [LINES]     (default build/quorvance, 100000)
set -euo pipefail

prog=${1:-build/quorvance}
lines=${2:-100000}
command -v bc >/dev/null || { echo "bc is not installed" >&2; exit 1; }
[ -x "$prog" ] || { echo "no program at $prog" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The calculator has no precedence, so "a + b x c =" is (a+b)*c.
awk -v n="$lines" -v K="$tmp/keys.txt" -v B="$tmp/bc.txt" 'BEGIN {
  srand(4)
  for (i = 0; i < n; i++) {
    a = int(rand() * 10000) / 10; b = int(rand() * 999) + 1; c = int(rand() * 100)
    k = i % 4
    if (k == 0) { print a " + " b " x " c " =" > K; print "(" a "+" b ")*" c > B }
    else if (k == 1) { print a " / " b " =" > K; print a "/" b > B }
    else if (k == 2) { print a " - " b " x " c " =" > K; print "(" a "-" b ")*" c > B }
    else { print a " x " a " + " b " =" > K; print a "*" a "+" b > B }
  }
}'

now() { date +%s.%N; }

start=$(now)
"$prog" keys - <"$tmp/keys.txt" >"$tmp/keys.out"
end=$(now)
keys_s=$(echo "$end - $start" | bc -l)

start=$(now)
bc -l <"$tmp/bc.txt" >"$tmp/bc.out"
end=$(now)
bc_s=$(echo "$end - $start" | bc -l)

# Both give 15 or more significant digits: compare relatively.
mismatches=$(paste "$tmp/keys.out" "$tmp/bc.out" | awk -F'\t' '{
  k = $1 + 0; b = $2 + 0; d = k - b; if (d < 0) d = -d; m = b < 0 ? -b : b
  if (d > 1e-12 * (m > 1 ? m : 1)) bad++
} END { print bad + 0 }')
count=$(wc -l <"$tmp/keys.out")

awk -v n="$count" -v ks="$keys_s" -v bs="$bc_s" -v bad="$mismatches" 'BEGIN {
  printf "lines:              %d\n", n
  printf "quorvance keys -:   %.3f s  (%.0f sequences/s)\n", ks, n / ks
  printf "bc -l:              %.3f s  (%.0f expressions/s)\n", bs, n / bs
  printf "results that differ: %d\n", bad
}'
[ "$count" -eq "$lines" ] && [ "$mismatches" -eq 0 ]
