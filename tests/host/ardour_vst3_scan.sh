#!/usr/bin/env bash
# A real host loads the freshly built bundle: Ardour's VST3 scanner instantiates its class and
# writes an XML cache. It exits 0 even when loading fails, so what it wrote decides.
# Usage: ardour_vst3_scan.sh <path to Vornikel.vst3>
set -euo pipefail
bundle=$1
ardour_lib=/usr/lib/ardour7
scanner=$ardour_lib/ardour-vst3-scanner

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
out=$home/stdout.txt
err=$home/stderr.txt
fail() {
  echo "FAIL: $*"
  for f in "$out" "$err"; do [[ -f $f ]] && { echo "--- $(basename "$f")"; cat "$f"; }; done
  exit 1
}
[[ -x $scanner ]] || fail "$scanner is missing (scripts/setup installs ardour)"

status=0
env -u VORNIKEL_LOG HOME="$home" XDG_CACHE_HOME="$home/cache" LD_LIBRARY_PATH="$ardour_lib" \
  "$scanner" --force "$bundle" >"$out" 2>"$err" || status=$?
(( status == 0 )) || fail "scanner exited with $status"
! grep -qiE '^\[(error|warning)\]' "$out" || fail "the scanner reported a problem"
[[ ! -s $err ]] || fail "the scanner or the plug-in wrote to standard error"

mapfile -t caches < <(find "$home/cache" -name '*.v3i' 2>/dev/null)
(( ${#caches[@]} == 1 )) || fail "expected one cache file, found ${#caches[@]}"
cache=${caches[0]}
infos=$(grep -c '<VST3Info ' "$cache" || true)
(( infos == 1 )) || fail "expected one class in the cache, found $infos: $(cat "$cache")"
info=$(grep '<VST3Info ' "$cache")
for attr in 'uid="717569737472616E655F766F726E696B"' 'name="Vornikel"' 'vendor="Quistrane"' \
            'category="Instrument|Synth"' 'version="0.1.0"' 'sdk-version="VST 3.6.14"' \
            'n_inputs="0"' 'n_outputs="2"' 'n_aux_inputs="0"' 'n_aux_outputs="0"' \
            'n_midi_inputs="1"' 'n_midi_outputs="0"'; do
  [[ $info == *" $attr"* ]] || fail "the cache lacks $attr: $info"
done
echo "PASS: $info"
