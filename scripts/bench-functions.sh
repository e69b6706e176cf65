# What the benchmark scripts share (sourced by scripts/bench-csv and scripts/bench-sqlite):
# the results go into files in $work, which the script has made.  ratio and peak print
# "met" or "missed" beside their goal and count the missed in $missed, for the script's
# exit status.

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
medians() {  # result files: a table of their median wall and CPU time and peak memory
  printf "%-26s %9s %9s %10s\n" "" "wall s" "cpu s" "peak MB"
  local r
  for r in "$@"; do
    printf "%-26s %9s %9s %10.1f\n" "$r" "$(median "$r" 1)" "$(median "$r" 2)" \
      "$(awk -v k="$(median "$r" 3)" 'BEGIN { print k / 1024 }')"
  done
}
missed=0
verdict=""
judge() {  # value, bound: sets verdict to "met" or "missed" (counting the missed)
  if awk -v r="$1" -v g="$2" 'BEGIN { exit !(r <= g) }'; then
    verdict=met
  else
    verdict=missed
    missed=$((missed + 1))
  fi
}
ratio() {  # name, numerator result, denominator result, goal
  local line wall
  # time(1) counts CPU time in hundredths: below 0.01 s there is nothing to divide by.
  line=$(awk -v a="$(median "$2" 1)" -v b="$(median "$3" 1)" -v c="$(median "$2" 2)" \
             -v d="$(median "$3" 2)" -v name="$1" -v goal="$4" \
      'BEGIN { cpu = d >= 0.01 ? sprintf("%5.2f", c / d) : "  n/a";
               printf "%-36s wall %5.2f  cpu %s  (goal <= %s)", name, a / b, cpu, goal }')
  wall=$(awk -v a="$(median "$2" 1)" -v b="$(median "$3" 1)" 'BEGIN { printf "%.4f", a / b }')
  judge "$wall" "$4"
  echo "$line  $verdict"
}
peak() {  # result, input file, output file
  local line peak_kb limit_kb
  peak_kb=$(sort -n -k3 "$work/$1" | tail -1 | awk '{ print $3 }')
  limit_kb=$(( (2 * ($(stat -c %s "$2") + $(stat -c %s "$3")) + 20 * 1048576) / 1024 ))
  line=$(awk -v peak="$peak_kb" -v limit="$limit_kb" -v name="$1" \
      'BEGIN { printf "%s peak memory: %.1f MB (limit 2 x (input + output) + 20 MB = %.1f MB)",
                      name, peak / 1024, limit / 1024 }')
  judge "$peak_kb" "$limit_kb"
  echo "$line  $verdict"
}
