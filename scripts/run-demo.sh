#!/usr/bin/env bash
# Starts the module simulator on loopback and opens the configurator beside it;
# the simulator also sends the status datagrams of a rack of twelve nodes, calm
# as a plant runs with a few things to watch, to the status viewer.
# A local mosquitto on loopback port MQTT_PORT (default 1884) and the status
# bridge publish the same three nodes (from a second simulator) to MQTT.
# Usage: run-demo.sh BUILD_DIR PORT
set -euo pipefail
build=$1 port=$2
bin="$build/bin"
"$bin/dral-module-sim" --address 127.0.0.1 --port "$port" --type ICP --status-nodes 1-12 --status-layout plant &
sim=$!
# Two more modules beside it for the network search, which the demo points at loopback only.
"$bin/dral-module-sim" --address 127.0.0.2 --port "$port" --type REL >/dev/null &
sim_rel=$!
"$bin/dral-module-sim" --address 127.0.0.3 --port "$port" --type PROX --mode 3 >/dev/null &
sim_prox=$!
"$bin/DRAL_RODUded" &
viewer=$!
mqtt_port=${MQTT_PORT:-1884}
bridge_udp=${BRIDGE_UDP_PORT:-49154}
mqtt_dir=$(mktemp -d)
printf 'listener %s 127.0.0.1\nallow_anonymous true\npersistence false\n' "$mqtt_port" >"$mqtt_dir/mosquitto.conf"
mosquitto=$(command -v mosquitto || echo /usr/sbin/mosquitto)
"$mosquitto" -c "$mqtt_dir/mosquitto.conf" >"$mqtt_dir/mosquitto.log" 2>&1 &
broker=$!
"$bin/dral-module-sim" --port 0 --status-nodes 1,2,3 --status-port "$bridge_udp" >/dev/null &
bridge_sim=$!
"$bin/dral-status-bridge" --broker "127.0.0.1:$mqtt_port" --udp-port "$bridge_udp" &
bridge=$!
trap 'kill $sim $sim_rel $sim_prox $viewer $bridge $bridge_sim $broker 2>/dev/null || true; rm -rf "$mqtt_dir"' EXIT
sleep 0.5
# The configurator starts the firmware tool by name: the stand-in built beside it
# comes first in PATH and reaches the simulator on its Modbus port.
export PATH="$(cd "$bin" && pwd):$PATH" DRAL_FWTOOL_MODBUS_PORT="$port"
head -c 262144 /dev/urandom >"$build/demo-firmware.bin"
echo "Module simulator on 127.0.0.1:$port; in the configurator choose Connection > Open connection."
echo "For a firmware update choose $build/demo-firmware.bin."
echo "MQTT broker on 127.0.0.1:$mqtt_port; watch the bridge with: mosquitto_sub -p $mqtt_port -v -t '#'"
echo "Search network in the Open connection dialog finds the three modules on 127.0.0.1-3."
"$bin/DRAL_Configurator" --port "$port" --address 127.0.0.1 --scan-range 127.0.0.1-9
