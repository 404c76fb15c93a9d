#!/usr/bin/env bash
# Runs a command with the services the tests need, each private to this run:
#   - a D-Bus session bus                      (DBUS_SESSION_BUS_ADDRESS)
#   - a PulseAudio server with a null sink     (ORVEL_TEST_PULSE_SINK, PULSE_SERVER)
#   - an Xvfb display for the smoke tests      (ORVEL_TEST_XVFB_DISPLAY)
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

export XDG_RUNTIME_DIR="$runtime"
export HOME_FOR_TESTS="$runtime/home"
mkdir -p "$HOME_FOR_TESTS"

# D-Bus session bus.
if command -v dbus-daemon >/dev/null; then
  address=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=2 \
              --address="unix:path=$runtime/bus" 2>"$runtime/bus.pid" | head -n 1)
  if [ -n "$address" ]; then
    export DBUS_SESSION_BUS_ADDRESS="$address"
    pids+=("$(cat "$runtime/bus.pid")")
  fi
fi

# PulseAudio with a null sink.
if command -v pulseaudio >/dev/null; then
  sink=orvel_test_sink
  pulseaudio --daemonize=no --exit-idle-time=-1 -n \
    --load="module-null-sink sink_name=$sink" --load=module-native-protocol-unix \
    >"$runtime/pulse.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    [ -S "$runtime/pulse/native" ] && break
    sleep 0.1
  done
  if [ -S "$runtime/pulse/native" ]; then
    export PULSE_SERVER="unix:$runtime/pulse/native"
    export ORVEL_TEST_PULSE_SINK="$sink"
  else
    echo "test-services: PulseAudio did not start; device tests will be skipped" >&2
    cat "$runtime/pulse.log" >&2
  fi
fi

# Xvfb for the tests that run the real program on the xcb platform.
if command -v Xvfb >/dev/null; then
  display=":$(( 90 + RANDOM % 400 ))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
  export ORVEL_TEST_XVFB_DISPLAY="$display"
fi

"$@"
