#!/usr/bin/env bash
# Starts the module simulator on loopback and opens the configurator beside it;
# the simulator also sends status datagrams of three nodes to the status viewer.
# Usage: run-demo.sh BUILD_DIR PORT
set -euo pipefail
build=$1 port=$2
bin="$build/bin"
"$bin/dral-module-sim" --address 127.0.0.1 --port "$port" --type ICP --status-nodes 1,2,3 &
sim=$!
"$bin/DRAL_RODUded" &
viewer=$!
trap 'kill $sim $viewer 2>/dev/null || true' EXIT
sleep 0.5
# The configurator starts the firmware tool by name: the stand-in built beside it
# comes first in PATH and reaches the simulator on its Modbus port.
export PATH="$(cd "$bin" && pwd):$PATH" DRAL_FWTOOL_MODBUS_PORT="$port"
head -c 262144 /dev/urandom >"$build/demo-firmware.bin"
echo "Module simulator on 127.0.0.1:$port; in the configurator choose Connection > Open connection."
echo "For a firmware update choose $build/demo-firmware.bin."
"$bin/DRAL_Configurator" --port "$port" --address 127.0.0.1
