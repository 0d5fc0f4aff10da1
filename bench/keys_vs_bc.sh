#!/usr/bin/env bash
# Times `quorvance keys -` beside `bc -l` doing the same sums on the same machine in the same
# run, on two mixes of LINES lines each (1,000,000 by default), checks that the two agree, and
# reports the peak memory, which must not grow with the input:
#   sums       arithmetic, square roots, logarithms and e^x, as a script of sums would have
#   functions  one third trigonometry in degrees (sin, cos, tan and their inverses), one third
#              arithmetic with parentheses, one third powers and roots: nearly every result
#              there takes all 15 digits of the display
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
awk -v n="$lines" -v K="$tmp/sums.keys" -v B="$tmp/sums.bc" 'BEGIN {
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

# The calculator starts in degrees, its pi the classic 3.1415927; bc works in radians
# (r = pi / 180). A function key is pressed before its argument. Angles stay clear of the
# tangent's poles, arguments of the inverse sine and cosine inside [-1, 1], and bases of
# powers positive, so that every line has a finite result.
awk -v n="$lines" -v K="$tmp/functions.keys" -v B="$tmp/functions.bc" 'BEGIN {
  srand(7)
  print "r = 3.1415927 / 180" > B
  for (i = 0; i < n; i++) {
    a = int(rand() * 35990) / 100 + 0.05; t = int(rand() * 17800) / 100 - 88.95
    s = int(rand() * 19980) / 10000 - 0.999; v = int(rand() * 20000) / 100 - 100
    p = int(rand() * 9990) / 100 + 0.1; q = int(rand() * 800) / 100 - 3
    b = int(rand() * 999) + 1; c = int(rand() * 9999) / 100 + 0.01; d = int(rand() * 9) + 2
    k = i % 18
    if (k == 0) { print "sin " a " =" > K; print "s(" a " * r)" > B }
    else if (k == 1) { print "cos " a " x " b " =" > K; print "c(" a " * r) * " b > B }
    else if (k == 2) { print "tan " t " =" > K; print "x = " t " * r; s(x) / c(x)" > B }
    else if (k == 3) { print "inv sin " s " =" > K; print "a(" s " / sqrt(1 - " s "^2)) / r" > B }
    else if (k == 4) { print "inv cos " s " =" > K; print "(2 * a(1) - a(" s " / sqrt(1 - " s "^2))) / r" > B }
    else if (k == 5) { print "inv tan " v " =" > K; print "a(" v ") / r" > B }
    else if (k % 3 == 0 && k < 12) { print "( " c " + " b " ) x ( " p " - " d " ) =" > K; print "(" c " + " b ") * (" p " - " d ")" > B }
    else if (k % 3 == 1 && k < 12) { print "( " c " - " p " ) / ( " b " + " c " ) =" > K; print "(" c " - " p ") / (" b " + " c ")" > B }
    else if (k < 12) { print b " / ( " c " x " d " + " p " ) =" > K; print b " / (" c " * " d " + " p ")" > B }
    else if (k % 3 == 0) { print p " ^ " q " =" > K; print "e(" q " * l(" p "))" > B }
    else if (k % 3 == 1) { print c " sqrt" > K; print "sqrt(" c ")" > B }
    else { print b " ^ ( 1 / " d " ) =" > K; print "e(l(" b ") / " d ")" > B }
  }
}'

# Seconds and peak KiB of one run, the input from a file and the output into one.
timed() { /usr/bin/time -f "%e %M" -o "$tmp/time" "$@" >"$tmp/out" && cat "$tmp/time"; }

status=0
for mix in sums functions; do
  : >"$tmp/runs"
  for _ in $(seq "$runs"); do
    timed "$prog" keys - <"$tmp/$mix.keys" >>"$tmp/runs"
    cp "$tmp/out" "$tmp/keys.out"
  done
  read -r bc_s _ < <(timed bc -l <"$tmp/$mix.bc")
  cp "$tmp/out" "$tmp/bc.out"

  # Both give 15 or more significant digits: compare relatively.
  mismatches=$(paste "$tmp/keys.out" "$tmp/bc.out" | awk -F'\t' '{
    k = $1 + 0; b = $2 + 0; d = k - b; if (d < 0) d = -d; m = b < 0 ? -b : b
    if (d > 1e-12 * (m > 1 ? m : 1)) bad++
  } END { print bad + 0 }')
  count=$(wc -l <"$tmp/keys.out")

  echo "mix:                 $mix"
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
      printf "results that differ: %d\n\n", bad
    }'
  [ "$count" -eq "$lines" ] && [ "$mismatches" -eq 0 ] || status=1
done
exit $status
