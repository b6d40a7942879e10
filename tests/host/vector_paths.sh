#!/usr/bin/env bash
# The built .clap and .vst3 render the same bits on every processor: the hot loops pick SSE2 or
# AVX2 when they are built, and the C library picks its own variants of the maths functions by
# processor as well. The same scripts are rendered natively and under user-mode emulation of two
# processors, one without AVX2 (where an AVX2 instruction would stop the render) and one with
# AVX2 and FMA, in both standards at block sizes 1, 37 and 256.
# Usage: vector_paths.sh <path to plugin-host> <path to Vornikel.clap> <path to Vornikel.vst3>
set -euo pipefail
host=$1
clap=$2
vst3=$3
emulator=qemu-x86_64
# Nehalem: SSE4.2, no AVX. Haswell: AVX2 and FMA.
processors=(Nehalem Haswell)

fail() {
  echo "FAIL: $*"
  exit 1
}
command -v "$emulator" >/dev/null || fail "$emulator is missing (scripts/setup installs qemu-user)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Keys in every section of both manuals, the sustain pedal, the mod wheel and expression moving
# mid-block, releases into the effects' tails.
cat >"$work/script.txt" <<'EOF'
0 on 36 0.8
0 on 48 0.8
0 on 60 0.8
5 on 64 0.6
41 on 67 0.7
77 on 84 0.9
300 cc 1 100
301 cc 11 90
1000 cc 64 127
1500 off 48
1501 off 60
2222 cc 1 0
2600 cc 11 127
3000 cc 64 0
3333 off 64
3334 off 67
EOF

# The Init sound (Continental, Room reverb), and the Compact with every tab, both boosters and
# every effect on.
declare -A sounds=(
  [init]=""
  [compact_all_effects]="model=1 645716232=1 679271470=1 712826708=1 763159565=1 746381946=1 1980913554=1
    1913803078=1 fx_filter_on=1 fx_filter_mix=0.5 fx_dist_on=1 fx_dist_mix=0.5 fx_chorus_on=1
    fx_chorus_voices=4 fx_chorus_mix=0.5 fx_flanger_on=1 fx_flanger_mix=0.5 fx_delay_on=1 fx_delay_type=2
    fx_delay_mix=0.5 fx_reverb_on=1 fx_reverb_type=1 fx_reverb_mix=0.5 fx_eq_on=1 fx_eq_mix=0.5
    fx_rotary_on=1 fx_rotary_speed=2 fx_rotary_mix=0.5"
)

# render <output> <sound> <plug-in> <block> [<emulated processor>]
render() {
  local out=$1 sound=$2 plugin=$3 block=$4 cpu=${5:-} params=() setting
  for setting in ${sounds[$sound]}; do params+=(--param "$setting"); done
  local command=("$host" render "$plugin" --script "$work/script.txt" --frames 9000 --block "$block" \
    "${params[@]}" --out "$out")
  [[ -n $cpu ]] && command=("$emulator" -cpu "$cpu" "${command[@]}")
  "${command[@]}" >"$out.log" 2>&1 || { echo "render failed: ${command[*]}"; cat "$out.log"; return 1; }
}

# Every render side by side, then the comparisons.
pids=()
for sound in "${!sounds[@]}"; do
  render "$work/$sound.reference.wav" "$sound" "$clap" 256 &
  pids+=($!)
  for cpu in "${processors[@]}"; do
    for plugin in "$clap" "$vst3"; do
      for block in 1 37 256; do
        render "$work/$sound.$cpu.$(basename "$plugin").$block.wav" "$sound" "$plugin" "$block" "$cpu" &
        pids+=($!)
      done
    done
  done
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
((failed == 0)) || fail "a render failed"

# The float WAV's samples after its 44-byte header: one silent sound would compare equal anywhere.
cmp -s <(tail -c +45 "$work/init.reference.wav") <(tail -c +45 "$work/compact_all_effects.reference.wav") &&
  fail "the two sounds rendered the same samples"
[[ $(tail -c +45 "$work/init.reference.wav" | tr -d '\0' | wc -c) -gt 0 ]] || fail "the Init sound is silent"

compared=0
for sound in "${!sounds[@]}"; do
  for rendered in "$work/$sound".*.*.wav; do
    cmp -s "$work/$sound.reference.wav" "$rendered" ||
      fail "$(basename "$rendered") differs from the native render at block 256"
    compared=$((compared + 1))
  done
done
echo "PASS: $compared emulated renders equal the native ones bit for bit"
