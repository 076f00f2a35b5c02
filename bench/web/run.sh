#!/bin/bash
# make bench-web: the site in the browser measured, each figure beside its goal.
#   bench/web/run.sh <host build folder> <wasm build folder> <site folder>
# 1. Every file of the site after brotli (quality 11, as make web precompresses), and in all; the
#    .br and .gz forms beside the files are not counted again.
# 2. The page under Lighthouse's mobile throttling in Debian's Chromium: navigation to a page that
#    can solve, one solve from a click, the bodies sent per file on a first visit and Chromium's
#    installability check (timings.mjs).
# 3. Lighthouse, LIGHTHOUSE_RUNS times (5 unless set): the medians of its performance, accessibility
#    and best-practices scores and of its paints (its own lock file here, so that `make test` never
#    installs it). The site is served over HTTPS and HTTP/2, as static hosts serve it, with a
#    certificate made for the run: over HTTP/1.1 Lighthouse's simulation opens a connection per
#    parallel request, each with its own handshake and slow start.
# 4. One solve in WebAssembly under node beside the same loop built for this machine, in one run.
# A summary of every figure and its goal closes the output.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
host_build=$(cd "${1:?usage: run.sh <host build> <wasm build> <site>}" && pwd)
wasm_build=$(cd "${2:?}" && pwd)
site=$(cd "${3:?}" && pwd)
runs=${LIGHTHOUSE_RUNS:-5}
goal_kb=40

summary=()
# A line of the summary: measure, figure, goal, and whether the figure meets it (1 or 0).
add() { summary+=("$(printf '%-46s %-22s %-16s %s' "$1" "$2" "$3" "$([ "$4" = 1 ] && echo met || echo 'NOT met')")"); }

echo "== The site after brotli -q 11 (goal: at most $goal_kb kB in all) =="
total=0
count=0
for file in "$site"/*; do
  case "$file" in *.br | *.gz) continue ;; esac
  size=$(brotli -c -q 11 "$file" | wc -c)
  total=$((total + size))
  count=$((count + 1))
  printf '%-24s %8d bytes  (%d before)\n' "$(basename "$file")" "$size" "$(stat -c %s "$file")"
done
kb=$(awk "BEGIN { printf \"%.1f\", $total / 1024 }")
printf '%-24s %8d bytes  = %s kB\n' "in all ($count files)" "$total" "$kb"
add "the site after brotli, in all" "$kb kB" "<= $goal_kb kB" "$([ "$total" -le $((goal_kb * 1024)) ] && echo 1 || echo 0)"

echo "== Under Lighthouse's mobile throttling (Chromium through playwright-core) =="
node "$root/bench/web/timings.mjs" "$site" "$wasm_build/bench-timings.json"
read -r cold most installable < <(node -e '
  const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  console.log(Math.round(r.cold), r.mostDownloads.count, r.installability.length === 0 ? "yes" : r.installability.join(","));
' "$wasm_build/bench-timings.json")
add "ready to solve, first visit (median of 5)" "$cold ms" "<= 700 ms" "$([ "$cold" -le 700 ] && echo 1 || echo 0)"
add "bodies of one file on a first visit (most)" "$most" "1" "$([ "$most" -le 1 ] && echo 1 || echo 0)"
add "installable (Chromium's check)" "$installable" "yes" "$([ "$installable" = yes ] && echo 1 || echo 0)"

echo "== Lighthouse (mobile, simulated throttling, HTTP/2), median of $runs runs =="
stamp="$root/bench/web/node_modules/.package-lock.json"
if [ ! -e "$stamp" ] || [ "$root/bench/web/package-lock.json" -nt "$stamp" ]; then
  (cd "$root/bench/web" && npm ci --no-audit --no-fund)
fi
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
  -keyout "$wasm_build/bench-key.pem" -out "$wasm_build/bench-cert.pem" 2>/dev/null
TARVENIC_SERVE_KEY="$wasm_build/bench-key.pem" TARVENIC_SERVE_CERT="$wasm_build/bench-cert.pem" \
  node "$root/web/serve.mjs" "$site" 0 >"$wasm_build/bench-server.log" &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q serving "$wasm_build/bench-server.log" && break; sleep 0.1; done
url=$(sed -n 's/^serving //p' "$wasm_build/bench-server.log")
flags="--headless=new --disable-background-networking --disable-component-update --disable-sync --no-first-run --disable-quic"
flags="$flags --ignore-certificate-errors"  # the run's own certificate
[ "$(id -u)" -eq 0 ] && flags="$flags --no-sandbox"
reports=()
for run in $(seq "$runs"); do
  CHROME_PATH=/usr/bin/chromium "$root/bench/web/node_modules/.bin/lighthouse" "$url" --quiet \
    --chrome-flags="$flags" --only-categories=performance,accessibility,best-practices \
    --output=json --output-path="$wasm_build/lighthouse-$run.json"
  reports+=("$wasm_build/lighthouse-$run.json")
done
kill $server 2>/dev/null || true
node -e '
  const fs = require("fs");
  const reports = process.argv.slice(2).map((file) => JSON.parse(fs.readFileSync(file, "utf8")));
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const scores = [];
  for (const id of Object.keys(reports[0].categories)) {
    const score = median(reports.map((r) => Math.round(r.categories[id].score * 100)));
    scores.push(score);
    console.log(`${reports[0].categories[id].title.padEnd(26)} ${score}  (runs: ${reports.map((r) => Math.round(r.categories[id].score * 100)).join(" ")})`);
  }
  const audits = ["first-contentful-paint", "largest-contentful-paint", "interactive", "total-blocking-time", "cumulative-layout-shift"];
  for (const id of audits) {
    const values = reports.map((r) => r.audits[id].numericValue);
    const unit = id === "cumulative-layout-shift" ? "" : " ms";
    const shown = (v) => (unit ? Math.round(v) : v.toFixed(3));
    console.log(`  ${reports[0].audits[id].title.padEnd(24)} ${shown(median(values))}${unit}  (runs: ${values.map(shown).join(" ")})`);
  }
  const failed = new Set();
  for (const r of reports) {
    for (const a of Object.values(r.audits)) if (a.score !== null && a.score < 1 && a.scoreDisplayMode === "binary") failed.add(`${a.id}: ${a.title}`);
  }
  for (const audit of failed) console.log(`  not passed in some run: ${audit}`);
  fs.writeFileSync(process.argv[1], `${scores.join("/")} ${Math.round(median(reports.map((r) => r.audits["largest-contentful-paint"].numericValue)))}\n`);
' "$wasm_build/lighthouse-medians.txt" "${reports[@]}"
read -r scores lcp <"$wasm_build/lighthouse-medians.txt"
echo "(the whole reports: $wasm_build/lighthouse-*.json)"
add "Lighthouse scores, median of $runs" "$scores" "100/100/100" "$([ "$scores" = 100/100/100 ] && echo 1 || echo 0)"
add "largest contentful paint, median of $runs" "$lcp ms" "<= 1200 ms" "$([ "$lcp" -le 1200 ] && echo 1 || echo 0)"

echo "== One solve: WebAssembly under node beside this machine =="
cmake --build "$host_build" --target tarvenic_core >/dev/null
g++ -std=c++20 -O2 -DNDEBUG -I"$root" "$root/web/solve_bench.cpp" "$host_build/core/libtarvenic_core.a" \
  -o "$wasm_build/solve_bench_native"
native=$("$wasm_build/solve_bench_native")
wasm=$(node --no-experimental-fetch "$wasm_build/web/solve_bench.js")
echo "native (g++ -O2):                $native"
echo "wasm (node, LTO, wasm EH):       $wasm"
ratio=$(awk -v n="${native%% *}" -v w="${wasm%% *}" 'BEGIN { printf "%.2f", w / n }')
add "one solve, wasm / native (one run)" "${wasm%% *} / ${native%% *} ns = ${ratio}x" "<= 2x" \
  "$(awk -v r="$ratio" 'BEGIN { print (r <= 2) ? 1 : 0 }')"

echo "== Summary =="
printf '%-46s %-22s %-16s %s\n' measure figure goal result
printf '%s\n' "${summary[@]}"
