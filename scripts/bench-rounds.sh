# shellcheck shell=bash
# Interleaved rounds for the timing scripts, sourced by them: each round runs the subject and its floor
# once, the order alternating, and the ratio is taken per round. Prints a line for a person and a RESULT
# line in the form of benchmarks/support/Rounds.h. Uses `rounds` (default 11).

# Wall time of a command in seconds.
seconds_of() {
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.6f", ns / 1e9 }'
}

# interleaved_ratio FIGURE FLOOR GOAL SUBJECT_COMMAND FLOOR_COMMAND
interleaved_ratio() {
  local figure=$1 floor=$2 goal=$3 subject=$4 base=$5 ratios="" round a b
  "$subject"
  "$base"  # both once to warm the page cache
  for ((round = 0; round < ${rounds:-11}; round++)); do
    if ((round % 2 == 0)); then
      a=$(seconds_of "$subject")
      b=$(seconds_of "$base")
    else
      b=$(seconds_of "$base")
      a=$(seconds_of "$subject")
    fi
    ratios+="$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.6f", a / b }') "
  done
  report_values "$figure" "$floor" "<= $goal" "" "$goal" $ratios
}

# report_values FIGURE FLOOR GOAL_TEXT UNIT GOAL VALUE...: median, minimum and maximum of the values.
report_values() {
  local figure=$1 floor=$2 goal_text=$3 unit=$4 goal=$5
  shift 5
  printf '%s\n' "$@" | sort -g | awk -v figure="$figure" -v floor="$floor" -v goal_text="$goal_text" \
    -v unit="$unit" -v goal="$goal" '
    function number(x) { return x >= 100 ? sprintf("%.0f", x) : (x >= 10 ? sprintf("%.1f", x) : sprintf("%.2f", x)) }
    { v[NR] = $1 }
    END {
      median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      suffix = unit == "" ? "" : " " unit
      met = goal == "" ? "-" : (median <= goal ? "yes" : "no")
      printf "%s / %s: median %s%s (min %s, max %s), goal %s\n", figure, floor, number(median), suffix,
        number(v[1]), number(v[NR]), goal_text
      printf "RESULT\t%s\t%s\t%s\t%s%s\t%s\t%s\t%s\n", figure, floor, goal_text, number(median), suffix,
        number(v[1]), number(v[NR]), met
    }'
}
