# What the benchmark scripts share (sourced by scripts/bench-csv and scripts/bench-sqlite):
# the results go into files in $work, which the script has made.

# Runs a command under /usr/bin/time; appends "wall cpu peakKB" to the named result file.
# The wall time is taken in nanoseconds around it (time's own is in hundredths).
measure() {
  local result=$1; shift
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || {
    echo "failed: $*" >&2; cat "$work/stderr" >&2; exit 1; }
  end=$(date +%s%N)
  awk -v wall="$(( (end - start) / 1000 ))" '{ printf "%.4f %.3f %s\n", wall / 1e6, $1 + $2, $3 }' \
    "$work/time" >> "$work/$result"
}

median() {  # column of a result file
  sort -n -k"$2" "$work/$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}
ratio() {  # name, numerator result, denominator result, goal
  awk -v a="$(median "$2" 1)" -v b="$(median "$3" 1)" -v c="$(median "$2" 2)" \
      -v d="$(median "$3" 2)" -v name="$1" -v goal="$4" \
      'BEGIN { printf "%-34s wall %5.2f  cpu %5.2f  (goal <= %s)\n", name, a / b, (d > 0 ? c / d : 0), goal }'
}
