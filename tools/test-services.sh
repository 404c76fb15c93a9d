#!/usr/bin/env bash
# Runs a command with the services the tests need, each private to this run:
#   - a D-Bus session bus                      (DBUS_SESSION_BUS_ADDRESS)
#   - a PulseAudio server with a null sink     (ORVEL_TEST_PULSE_SINK, PULSE_SERVER)
#   - an Xvfb display for the smoke tests      (ORVEL_TEST_XVFB_DISPLAY)
# A service that does not start ends the run with a message naming it and exit status 1, and
# ORVEL_TEST_SERVICES_REQUIRED tells the tests that a missing service is a failure here (run
# by hand without this script, the tests that need a service skip themselves instead).
# Everything started here is stopped when the command ends.
set -uo pipefail

runtime=$(mktemp -d /tmp/orvel-test-run.XXXXXX)
chmod 700 "$runtime"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

# Names the service that did not start, shows its log, and ends the run.
fail() {
  local service=$1 reason=$2 log=${3:-}
  echo "test-services: $service did not start: $reason" >&2
  if [ -n "$log" ] && [ -s "$log" ]; then
    sed 's/^/  | /' "$log" >&2
  fi
  exit 1
}

export XDG_RUNTIME_DIR="$runtime"
export HOME_FOR_TESTS="$runtime/home"
mkdir -p "$HOME_FOR_TESTS"

# D-Bus session bus.
command -v dbus-daemon >/dev/null || fail "the D-Bus session bus" "dbus-daemon is not installed"
address=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=3 \
            --address="unix:path=$runtime/bus" 3>"$runtime/bus.pid" 2>"$runtime/bus.log" | head -n 1)
if [ -s "$runtime/bus.pid" ]; then
  pids+=("$(cat "$runtime/bus.pid")")
fi
[ -n "$address" ] || fail "the D-Bus session bus" "dbus-daemon gave no address" "$runtime/bus.log"
export DBUS_SESSION_BUS_ADDRESS="$address"

# PulseAudio with a null sink.
command -v pulseaudio >/dev/null || fail "PulseAudio" "pulseaudio is not installed"
sink=orvel_test_sink
pulseaudio --daemonize=no --exit-idle-time=-1 -n \
  --load="module-null-sink sink_name=$sink" --load=module-native-protocol-unix \
  >"$runtime/pulse.log" 2>&1 &
pulse=$!
pids+=("$pulse")
for _ in $(seq 1 100); do
  [ -S "$runtime/pulse/native" ] || ! kill -0 "$pulse" 2>/dev/null && break
  sleep 0.1
done
[ -S "$runtime/pulse/native" ] || fail "PulseAudio" "no server socket" "$runtime/pulse.log"
export PULSE_SERVER="unix:$runtime/pulse/native"
export ORVEL_TEST_PULSE_SINK="$sink"

# Xvfb for the tests that run the real program on the xcb platform. It takes the first free
# display number and writes it to descriptor 3 once it accepts connections; -noreset keeps it
# from resetting (and refusing connections for a moment) each time its last client leaves.
command -v Xvfb >/dev/null || fail "Xvfb" "Xvfb is not installed"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$runtime/xvfb.display" >"$runtime/xvfb.log" 2>&1 &
xvfb=$!
pids+=("$xvfb")
for _ in $(seq 1 100); do
  [ -s "$runtime/xvfb.display" ] || ! kill -0 "$xvfb" 2>/dev/null && break
  sleep 0.1
done
number=$(tr -dc '0-9' <"$runtime/xvfb.display")
[ -n "$number" ] && [ -e "/tmp/.X11-unix/X$number" ] \
  || fail "Xvfb" "no display" "$runtime/xvfb.log"
export ORVEL_TEST_XVFB_DISPLAY=":$number"

export ORVEL_TEST_SERVICES_REQUIRED=1
"$@"
