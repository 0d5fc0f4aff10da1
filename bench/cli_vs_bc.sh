#!/usr/bin/env bash
# What one command costs beside `bc -l` on one line, in the same run: `quorvance keys 2 + 3 =`
# against bc adding 2 and 3, and `quorvance formulas` with 1,000 recorded formulas against the
# same bc line. Prints hyperfine's min / median / max of each and the ratio of the medians.
#   bench/cli_vs_bc.sh [PROGRAM] [RUNS]     (default build/quorvance, 300)
set -euo pipefail

prog=${1:-build/quorvance}
runs=${2:-300}
for tool in bc hyperfine; do
  command -v "$tool" >/dev/null || { echo "cli_vs_bc.sh needs $tool (apt install $tool)" >&2; exit 1; }
done
[ -x "$prog" ] || { echo "no program at $prog" >&2; exit 1; }
prog=$(cd "$(dirname "$prog")" && pwd)/$(basename "$prog")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# bc reads the line from a file named on its command line, so that no shell is timed with it.
printf '2+3\nquit\n' >"$tmp/line.bc"
[ "$(bc -l "$tmp/line.bc")" = 5 ] || { echo "bc does not add" >&2; exit 1; }
[ "$("$prog" keys 2 + 3 =)" = 5 ] || { echo "$prog does not add" >&2; exit 1; }

# 1,000 recorded formulas: one learned, its record repeated after a header counting 1,000.
data=$tmp/data
"$prog" --data-dir "$data" learn "Rectangle Area" --name 1=Width --name 2=Height m1 x m2 = >/dev/null
record=1656
{
  printf '\xe8\x03'
  head -c $((record - 2)) /dev/zero
  for _ in $(seq 1000); do tail -c "$record" "$data/qrvnfmla.dat"; done
} >"$tmp/formulas.dat"
mv "$tmp/formulas.dat" "$data/qrvnfmla.dat"
listed=$("$prog" --data-dir "$data" formulas | wc -l)
[ "$listed" -ge 1000 ] || { echo "the formula file holds $listed formulas, not 1000" >&2; exit 1; }

# compare NAME COMMAND: times COMMAND beside bc and prints both and the ratio.
compare() {
  local name=$1
  shift
  hyperfine -N --warmup 20 --runs "$runs" --export-csv "$tmp/t.csv" --style none \
    --output pipe "$*" "bc -l $tmp/line.bc" >/dev/null 2>&1
  awk -F, -v name="$name" 'NR == 2 { qm = $4; qn = $7; qx = $8 } NR == 3 { bm = $4; bn = $7; bx = $8 }
    END {
      printf "%-26s %6.2f / %6.2f / %6.2f ms (min / median / max)\n", name, qn * 1e3, qm * 1e3, qx * 1e3
      printf "%-26s %6.2f / %6.2f / %6.2f ms\n", "bc -l, one line", bn * 1e3, bm * 1e3, bx * 1e3
      printf "%-26s %6.2f x bc (medians)\n\n", "ratio", qm / bm
    }' "$tmp/t.csv"
}

compare "quorvance keys 2 + 3 =" "$prog" keys 2 + 3 =
compare "quorvance formulas (1000)" "$prog" --data-dir "$data" formulas
