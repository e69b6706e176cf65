#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own.  The layers, from
# the bottom: engine; exchange and handheld (beside each other); app; views; frame.
#   check_layers.sh SOURCE_DIR
set -euo pipefail
src=${1:?usage: check_layers.sh SOURCE_DIR}/src

declare -A allowed=(
  [engine]="engine"
  [exchange]="engine exchange"
  [handheld]="engine handheld"
  [app]="engine exchange handheld app"
  [views]="engine exchange handheld app views"
  [frame]="engine exchange handheld app views frame"
)

faults=0
for layer in "${!allowed[@]}"; do
  [ -d "$src/$layer" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    [[ "${line#*:}" =~ \"([a-z]+)/ ]] && target=${BASH_REMATCH[1]}
    if [ -z "${allowed[$target]+known}" ]; then
      continue  # not one of our layers
    fi
    if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
      echo "${file#"$src"/}: the $layer layer includes the $target layer above it: ${line#*:}"
      faults=$((faults + 1))
    fi
  done < <(grep -rEH '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "$src/$layer" || true)
done

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) against the layer order"
  exit 1
fi
echo "every include keeps to the layer order"
