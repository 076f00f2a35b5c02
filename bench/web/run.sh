#!/bin/bash
# make bench-web: the site in the browser measured.
#   bench/web/run.sh <host build folder> <wasm build folder> <site folder>
# 1. Every file of the site after brotli (quality 11, as a static host precompresses), and in all.
# 2. The page under Lighthouse's mobile throttling in Debian's Chromium: navigation to a page that
#    can solve, and one solve from a click (timings.mjs).
# 3. Lighthouse's performance, accessibility and best-practices scores (its own lock file here, so
#    that `make test` never installs it).
# 4. One solve in WebAssembly under node beside the same loop built for this machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
host_build=$(cd "${1:?usage: run.sh <host build> <wasm build> <site>}" && pwd)
wasm_build=$(cd "${2:?}" && pwd)
site=$(cd "${3:?}" && pwd)
goal_kb=100

echo "== The site after brotli -q 11 (goal: at most $goal_kb kB in all) =="
total=0
for file in "$site"/*; do
  size=$(brotli -c -q 11 "$file" | wc -c)
  total=$((total + size))
  printf '%-24s %8d bytes  (%d before)\n' "$(basename "$file")" "$size" "$(stat -c %s "$file")"
done
printf '%-24s %8d bytes  = %s kB: goal %s\n' "in all" "$total" "$(awk "BEGIN { printf \"%.1f\", $total / 1024 }")" \
  "$([ "$total" -le $((goal_kb * 1024)) ] && echo met || echo 'NOT met')"

echo "== Timings under Lighthouse's mobile throttling (Chromium through playwright-core) =="
node "$root/bench/web/timings.mjs" "$site"

echo "== Lighthouse (mobile, simulated throttling; goal: 100 each) =="
stamp="$root/bench/web/node_modules/.package-lock.json"
if [ ! -e "$stamp" ] || [ "$root/bench/web/package-lock.json" -nt "$stamp" ]; then
  (cd "$root/bench/web" && npm ci --no-audit --no-fund)
fi
node "$root/web/serve.mjs" "$site" 0 >"$wasm_build/bench-server.log" &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q serving "$wasm_build/bench-server.log" && break; sleep 0.1; done
url=$(sed -n 's/^serving //p' "$wasm_build/bench-server.log")
flags="--headless=new --disable-background-networking --disable-component-update --disable-sync --no-first-run --disable-quic"
[ "$(id -u)" -eq 0 ] && flags="$flags --no-sandbox"
CHROME_PATH=/usr/bin/chromium "$root/bench/web/node_modules/.bin/lighthouse" "$url" --quiet \
  --chrome-flags="$flags" --only-categories=performance,accessibility,best-practices \
  --output=json --output-path="$wasm_build/lighthouse.json"
node -e '
  const report = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  for (const [id, category] of Object.entries(report.categories)) console.log(`${category.title.padEnd(16)} ${Math.round(category.score * 100)}`);
  for (const id of ["first-contentful-paint", "largest-contentful-paint", "interactive", "total-blocking-time", "cumulative-layout-shift"])
    console.log(`  ${report.audits[id].title.padEnd(26)} ${report.audits[id].displayValue}`);
  const failed = Object.values(report.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === "binary");
  for (const audit of failed) console.log(`  not passed: ${audit.id}: ${audit.title}`);
' "$wasm_build/lighthouse.json"
echo "(the whole report: $wasm_build/lighthouse.json)"

echo "== One solve: WebAssembly under node beside this machine =="
cmake --build "$host_build" --target tarvenic_core >/dev/null
g++ -std=c++20 -O2 -DNDEBUG -I"$root" "$root/web/solve_bench.cpp" "$host_build/core/libtarvenic_core.a" \
  -o "$wasm_build/solve_bench_native"
printf 'native (g++ -O2):          '; "$wasm_build/solve_bench_native"
printf 'wasm (node, -O2, wasm EH): '; node --no-experimental-fetch "$wasm_build/web/solve_bench.js"
