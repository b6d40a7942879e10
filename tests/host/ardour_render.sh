#!/usr/bin/env bash
# A real host plays the freshly built bundle: Ardour's headless Lua session tool builds a session
# with one MIDI track holding Vornikel, a Lua processor before it plays note 69 on the timeline,
# and the master bus is exported as a float WAV. ardour7-lua may exit 0 after a failure (and may
# crash while closing after a success), so the exported file decides.
# With a tuning, the track first loads a user preset (a .vstpreset file holding a saved state with
# that tuning) through the insert's preset calls, as a user picks it from the preset menu: the load
# must come back within seconds (a plug-in that calls into the host from inside it can hang Ardour
# for good), and the key then sounds at that tuning.
# Usage: ardour_render.sh <path to Vornikel.vst3> <path to ardour_export_check> [<tuning Hz>]
set -euo pipefail
bundle=$1
check=$2
tuning=${3:-}
here=$(cd "$(dirname "$0")" && pwd)/ardour_render
ardour_lib=/usr/lib/ardour7
scanner=$ardour_lib/ardour-vst3-scanner
lua_tool=/usr/bin/ardour7-lua

# Init sound, tuning 440 (or the preset's): note 69 sounds A4. Half a second of silence, then the held key.
key=69 expected_hz=${tuning:-440} on=24000 off=84000 length=96000
preset_label=${tuning:+Tuning $tuning}
class_id=717569737472616E655F766F726E696B

# Little-endian integers of 4 and 8 bytes, as the .vstpreset format writes them.
le32() { printf "$(printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
le64() { le32 $(($1 & 0xffffffff)); le32 $(($1 >> 32)); }

# A .vstpreset: the header ("VST3", version 1, the class id in hex, where the chunk list starts),
# the component state (our saved state: its length in 8 bytes, then its JSON), an empty controller
# state, and the list of both chunks ("Comp" and "Cont", each at its offset with its size).
write_vstpreset() {
  local json='{"version":"0.1.0","params":{"tuning":{"f32":'$1'}},"fields":{}}'
  local header=48 comp_size=$((8 + ${#json}))
  local list=$((header + comp_size))
  printf 'VST3'; le32 1; printf '%s' "$class_id"; le64 $list
  le64 ${#json}; printf '%s' "$json"
  printf 'List'; le32 2
  printf 'Comp'; le64 $header; le64 $comp_size
  printf 'Cont'; le64 $list; le64 0
}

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

if [[ -n $tuning ]]; then
  # Ardour looks for a plug-in's user presets in ~/.vst3/presets/<vendor>/<plug-in name>/.
  mkdir -p "$HOME/.vst3/presets/Quistrane/Vornikel"
  write_vstpreset "$tuning" >"$HOME/.vst3/presets/Quistrane/Vornikel/$preset_label.vstpreset"
fi

LD_LIBRARY_PATH=$ardour_lib "$scanner" --force "$HOME/.vst3/$(basename "$bundle")" >"$log" 2>&1 ||
  fail "the VST3 scanner failed"
timeout 120 "$lua_tool" "$here/session.lua" "$home/session" "$home/export" $key $on $off $length \
  ${preset_label:+"$preset_label"} >"$log" 2>&1 || true
if [[ -n $tuning ]] && grep -q '^loading the preset' "$log" && ! grep -q '^loaded the preset' "$log"; then
  fail "Ardour hung while loading the user preset"
fi
wav=$home/export/render.wav
[[ -f $wav ]] || fail "Ardour exported no $wav"
"$check" "$wav" $on $off $expected_hz || fail "the exported file is wrong"
