#!/usr/bin/env bash
# What `formulas --export` and `formulas --import` of 1,000 learned formulas cost beside `bc -l`
# on one line, in the same run: export to standard output and to a file, import into an empty
# folder. The formulas are of a usual size (two named rows, about twenty keys) and, in a second
# round, as large as a record holds (seven named rows, 249 keys). The machine is shared, so the
# commands take turns: RUNS are made in rounds of five runs of each, and each figure is the
# median of the rounds' medians (min and max are of all runs). A BASELINE program (an older
# build) runs in the same rounds, for a before and after.
#   bench/formulas_text_vs_bc.sh [PROGRAM] [RUNS] [BASELINE]   (default build/quorvance, 100)
set -euo pipefail

prog=${1:-build/quorvance}
runs=${2:-100}
base=${3:-}
for tool in bc hyperfine; do
  command -v "$tool" >/dev/null || { echo "formulas_text_vs_bc.sh needs $tool (apt install $tool)" >&2; exit 1; }
done
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
[ -x "$prog" ] || { echo "no program at $prog" >&2; exit 1; }
prog=$(absolute "$prog")
if [ -n "$base" ]; then
  [ -x "$base" ] || { echo "no baseline program at $base" >&2; exit 1; }
  base=$(absolute "$base")
fi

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

# compare NAME ARGS...: times the program with ARGS (prepared by $prepare, if set) beside bc and
# the baseline, in turns.
compare() {
  local name=$1
  shift
  local extra=() cmds=("$prog $*" "bc -l $tmp/line.bc")
  [ -n "${prepare:-}" ] && extra=(--prepare "$prepare")
  [ -n "$base" ] && cmds+=("$base $*")
  local round per=5
  : >"$tmp/all.csv"
  for ((round = 0; round * per < runs; round++)); do
    hyperfine -N --warmup 1 --runs "$per" "${extra[@]}" --export-csv "$tmp/t.csv" --style none \
      --output pipe "${cmds[@]}" >/dev/null 2>&1
    tail -n +2 "$tmp/t.csv" >>"$tmp/all.csv"
  done
  # Rows: command,mean,stddev,median,user,system,min,max; the command is told by its order.
  awk -F, -v name="$name" -v n="${#cmds[@]}" '
    function median(a, k,   i, j, t) {
      for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
    }
    { c = (NR - 1) % n; k = ++count[c]; m[c, k] = $4
      if (!(c in lo) || $7 < lo[c]) lo[c] = $7
      if (!(c in hi) || $8 > hi[c]) hi[c] = $8 }
    END {
      for (c = 0; c < n; c++) { delete a; for (k = 1; k <= count[c]; k++) a[k] = m[c, k]; med[c] = median(a, count[c]) }
      printf "%-34s %7.2f / %7.2f / %7.2f ms (min / median / max)\n", name, lo[0] * 1e3, med[0] * 1e3, hi[0] * 1e3
      printf "%-34s %7.2f / %7.2f / %7.2f ms\n", "bc -l, one line", lo[1] * 1e3, med[1] * 1e3, hi[1] * 1e3
      if (n > 2) printf "%-34s %7.2f / %7.2f / %7.2f ms\n", "baseline", lo[2] * 1e3, med[2] * 1e3, hi[2] * 1e3
      printf "%-34s %7.2f x bc (medians)", "ratio", med[0] / med[1]
      if (n > 2) printf "; baseline %.2f x bc", med[2] / med[1]
      printf "\n\n"
    }' "$tmp/all.csv"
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
  if [ -n "$base" ]; then
    # The baseline writes the same bytes, or the figures compare different work.
    "$base" --data-dir "$data" formulas --export >"$tmp/base.qvf"
    "$base" --data-dir "$tmp/base-$size" formulas --import "$tmp/again.qvf" >/dev/null
    cmp -s "$tmp/again.qvf" "$tmp/base.qvf" && cmp -s "$data/qrvnfmla.dat" "$tmp/base-$size/qrvnfmla.dat" ||
      { echo "the baseline writes other bytes for the $size formulas" >&2; exit 1; }
  fi
  echo "== 1000 formulas, $size ($(wc -c <"$tmp/again.qvf") bytes of text)"
  prepare='' compare "export to standard output" --data-dir "$data" formulas --export
  prepare='' compare "export to a file" --data-dir "$data" formulas --export "$tmp/out.qvf"
  prepare="rm -rf $tmp/empty" compare "import into an empty folder" --data-dir "$tmp/empty" \
    formulas --import "$tmp/again.qvf"
done
