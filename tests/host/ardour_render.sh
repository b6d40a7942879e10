#!/usr/bin/env bash
# A real host plays the freshly built bundle: Ardour's headless Lua session tool builds a session
# with one MIDI track holding Vornikel, a Lua processor before it plays note 69 on the timeline,
# and the master bus is exported as a float WAV. ardour7-lua may exit 0 after a failure (and may
# crash while closing after a success), so the exported file decides.
# Usage: ardour_render.sh <path to Vornikel.vst3> <path to ardour_export_check>
set -euo pipefail
bundle=$1
check=$2
here=$(cd "$(dirname "$0")" && pwd)/ardour_render
ardour_lib=/usr/lib/ardour7
scanner=$ardour_lib/ardour-vst3-scanner
lua_tool=/usr/bin/ardour7-lua

# Init sound, tuning 440: note 69 sounds A4. Half a second of silence, then the held key.
key=69 expected_hz=440 on=24000 off=84000 length=96000

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
log=$home/ardour.txt
fail() {
  echo "FAIL: $*"
  [[ -f $log ]] && { echo "--- Ardour's output"; grep -v '^\[WARNING\]: LV2<' "$log" || true; }
  exit 1
}
[[ -x $scanner && -x $lua_tool ]] || fail "Ardour 7 is missing (scripts/setup installs ardour)"

export HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data \
  XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$home
unset VORNIKEL_LOG
mkdir -p "$HOME/.vst3" "$XDG_CONFIG_HOME/ardour7/scripts" "$XDG_CONFIG_HOME/ardour7/export" "$home/export"
cp -r "$bundle" "$HOME/.vst3/"
# Ardour trusts the scanner's cache only when it is newer than the module.
find "$HOME/.vst3" -exec touch -d '1 minute ago' {} +
cp "$here/test_notes.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"
cp "$here/float_wav.preset" "$XDG_CONFIG_HOME/ardour7/export/"

LD_LIBRARY_PATH=$ardour_lib "$scanner" --force "$HOME/.vst3/$(basename "$bundle")" >"$log" 2>&1 ||
  fail "the VST3 scanner failed"
timeout 120 "$lua_tool" "$here/session.lua" "$home/session" "$home/export" $key $on $off $length >"$log" 2>&1 || true
wav=$home/export/render.wav
[[ -f $wav ]] || fail "Ardour exported no $wav"
"$check" "$wav" $on $off $expected_hz || fail "the exported file is wrong"
