# What bench/startup.sh and bench/startup-wine.sh share: the program and the bare window timed by
# hyperfine from process start to their first paint, and the table of the two medians and their
# ratio. Sourced after display_start (hyperfine's export goes to $display_dir).
#
#   startup_time SECONDS RUNS WARMUP FULL BARE [RUNNER]
#       checks that FULL and BARE (run by RUNNER when given) quit by themselves within SECONDS,
#       then times them: RUNS runs after WARMUP; sets med_, mean_, sd_ and cpu_ (user + system)
#       of full and bare, in milliseconds
#   startup_table [RSS_FULL RSS_BARE]
#       median and mean ± sd of both and the ratio of the medians; with the peak memories (kB) also
#       the user + system time, the peak memory and the memory beyond the bare window's

# display_dir, the scratch folder, is display.sh's.
# shellcheck disable=SC2154

startup_time() {
  local limit=$1 runs=$2 warmup=$3 full=$4 bare=$5 runner=${6:-} program
  # Each program must end by itself at its first paint; one that does not would hang hyperfine.
  for program in "$full" "$bare"; do
    if ! timeout "$limit" ${runner:+"$runner"} "$program" >/dev/null 2>&1; then
      echo "$(basename "$0"): $program did not quit cleanly at its first paint" >&2
      exit 2
    fi
  done
  hyperfine -N --style basic --warmup "$warmup" --runs "$runs" \
    --export-json "$display_dir/times.json" \
    --command-name full "${runner:+$runner }$full" --command-name bare "${runner:+$runner }$bare"
  read -r med_full mean_full sd_full cpu_full < <(startup_timing full)
  read -r med_bare mean_bare sd_bare cpu_bare < <(startup_timing bare)
}

# NAME: median, mean, stddev, user + system (ms), from hyperfine's export.
startup_timing() {
  jq -r --arg name "$1" '.results[] | select(.command == $name) |
    [.median * 1000, .mean * 1000, .stddev * 1000, (.user + .system) * 1000] | @tsv' \
    "$display_dir/times.json"
}

startup_table() {
  awk -v mf="$med_full" -v af="$mean_full" -v sf="$sd_full" -v cf="$cpu_full" -v rf="${1:-}" \
      -v mb="$med_bare" -v ab="$mean_bare" -v sb="$sd_bare" -v cb="$cpu_bare" -v rb="${2:-}" '
    function row(name, median, mean, sd, cpu, rss) {
      printf "%-14s %12.1f %11.1f ± %4.1f", name, median, mean, sd
      if (memory) printf " %15.1f %14.1f", cpu, rss / 1024
      printf "\n"
    }
    BEGIN {
      memory = rf != ""
      printf "%-14s %12s %18s", "", "median (ms)", "mean ± sd (ms)"
      if (memory) printf " %15s %14s", "user+sys (ms)", "max RSS (MB)"
      printf "\n"
      row("program", mf, af, sf, cf, rf)
      row("bare window", mb, ab, sb, cb, rb)
      printf "%-14s %11.2fx", "program/bare", mf / mb
      if (memory) printf " %18s %14.2fx %+13.1f", "", cf / cb, (rf - rb) / 1024
      printf "\n"
    }'
}
