#!/usr/bin/env bash
# What `formulas --export` and `formulas --import` of 1,000 learned formulas cost beside `bc -l`
# on one line, in the same run: export to standard output and to a file, import into an empty
# folder. The formulas are of a usual size (two named rows, about twenty keys) and, in a second
# round, as large as a record holds (seven named rows, 249 keys). Prints hyperfine's
# min / median / max of each and the ratio of the medians.
#   bench/formulas_text_vs_bc.sh [PROGRAM] [RUNS]     (default build/quorvance, 100)
set -euo pipefail

prog=${1:-build/quorvance}
runs=${2:-100}
for tool in bc hyperfine; do
  command -v "$tool" >/dev/null || { echo "formulas_text_vs_bc.sh needs $tool (apt install $tool)" >&2; exit 1; }
done
[ -x "$prog" ] || { echo "no program at $prog" >&2; exit 1; }
prog=$(cd "$(dirname "$prog")" && pwd)/$(basename "$prog")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '2+3\nquit\n' >"$tmp/line.bc"
[ "$(bc -l "$tmp/line.bc")" = 5 ] || { echo "bc does not add" >&2; exit 1; }

# formulas SIZE: the text of 1,000 formulas, "usual" or "largest".
formulas() {
  awk -v size="$1" 'BEGIN {
    for (i = 1; i <= 1000; i++) {
      printf "formula Formula %d\nnotation %s\n", i, i % 3 ? "ALG" : "RPN"
      rows = size == "usual" ? 2 : 7
      for (r = 1; r <= rows; r++)
        printf "param %d from %d to %.15g axis %s name Parameter %d of formula %d\n", r, i, i / 7,
               r == 1 ? "x" : r == 2 ? "y" : "none", r, i
      printf "keys\n"
      keys = size == "usual" ? 20 : 249
      for (k = 0; k < keys; k += 5) {
        printf "  m%d\n  *\n  %d.%d\n", k % 7 + 1, i, k
        if (k + 5 < keys) printf "  +\n"
      }
      printf "end\n\n"
    }
  }' | awk -v size="$1" '
    # The largest formulas fill exactly 249 keys: the steps are cut where the keys reach it.
    /^keys$/ { inkeys = 1; n = 0; print; next }
    /^end$/ { inkeys = 0; print; next }
    inkeys { t = $1; len = (t ~ /^[0-9.]+$/) ? length(t) : 1; if (n + len > 249) next; n += len }
    { print }'
}

# compare NAME COMMAND...: times COMMAND (prepared by $prepare, if set) beside bc.
compare() {
  local name=$1
  shift
  local extra=()
  [ -n "${prepare:-}" ] && extra=(--prepare "$prepare")
  hyperfine -N --warmup 5 --runs "$runs" "${extra[@]}" --export-csv "$tmp/t.csv" --style none \
    --output pipe "$*" "bc -l $tmp/line.bc" >/dev/null 2>&1
  awk -F, -v name="$name" 'NR == 2 { qm = $4; qn = $7; qx = $8 } NR == 3 { bm = $4; bn = $7; bx = $8 }
    END {
      printf "%-34s %7.2f / %7.2f / %7.2f ms (min / median / max)\n", name, qn * 1e3, qm * 1e3, qx * 1e3
      printf "%-34s %7.2f / %7.2f / %7.2f ms\n", "bc -l, one line", bn * 1e3, bm * 1e3, bx * 1e3
      printf "%-34s %7.2f x bc (medians)\n\n", "ratio", qm / bm
    }' "$tmp/t.csv"
}

for size in usual largest; do
  formulas "$size" >"$tmp/$size.qvf"
  data=$tmp/data-$size
  "$prog" --data-dir "$data" formulas --import "$tmp/$size.qvf" >/dev/null
  count=$("$prog" --data-dir "$data" formulas | wc -l)
  [ "$count" -eq 1012 ] || { echo "the $size formulas did not import: $count entries" >&2; exit 1; }
  # What is exported is what was imported, to the byte, in both directions.
  "$prog" --data-dir "$data" formulas --export "$tmp/again.qvf"
  "$prog" --data-dir "$tmp/check-$size" formulas --import "$tmp/again.qvf" >/dev/null
  cmp -s "$data/qrvnfmla.dat" "$tmp/check-$size/qrvnfmla.dat" || { echo "the $size round trip differs" >&2; exit 1; }
  echo "== 1000 formulas, $size ($(wc -c <"$tmp/again.qvf") bytes of text)"
  prepare='' compare "export to standard output" "$prog" --data-dir "$data" formulas --export
  prepare='' compare "export to a file" "$prog" --data-dir "$data" formulas --export "$tmp/out.qvf"
  prepare="rm -rf $tmp/empty" compare "import into an empty folder" "$prog" --data-dir "$tmp/empty" \
    formulas --import "$tmp/again.qvf"
done
