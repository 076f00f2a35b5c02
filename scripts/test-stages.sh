#!/usr/bin/env bash
# Runs make targets one after another, as the stages of a longer run (`make test`), and ends with a
# line per stage: its time and whether it passed. Stops at the first stage that fails, as make would.
# A stage that has nothing to run (test-windows-if-built without Qt for Windows) writes its reason to
# the file $TARVENIC_STAGE_SKIPPED and succeeds; its line then says "skipped".
#   scripts/test-stages.sh <make> <target>...
set -uo pipefail

make_command=${1:?usage: test-stages.sh <make> <target>...}
shift

lines=()
status=0
begin=$SECONDS
TARVENIC_STAGE_SKIPPED=$(mktemp)
export TARVENIC_STAGE_SKIPPED
trap 'rm -f "$TARVENIC_STAGE_SKIPPED"' EXIT
for stage in "$@"; do
  start=$SECONDS
  : >"$TARVENIC_STAGE_SKIPPED"
  if "$make_command" --no-print-directory "$stage"; then
    result=passed
    [ ! -s "$TARVENIC_STAGE_SKIPPED" ] || result=skipped
  else
    result=FAILED
    status=1
  fi
  lines+=("$(printf '  %-24s %-7s %4d s' "$stage" "$result" $((SECONDS - start)))")
  [ $status -eq 0 ] || break
done
echo "=== stages"
printf '%s\n' "${lines[@]}"
printf '  %-32s %4d s\n' total $((SECONDS - begin))
exit $status
