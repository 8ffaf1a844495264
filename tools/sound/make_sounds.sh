#!/usr/bin/env bash
# Makes the app's three music loops and five sound effects with sox, as OGG Vorbis files in
# assets/Sounds/. Everything is synthesised here; no recording or sample goes in.
#
# Usage: tools/sound/make_sounds.sh [OUTDIR]     (needs: sox, libsox-fmt-all)
#
# Loops: each song is written as a pattern of whole bars. Every note is cut to an exact number
# of samples, so bars stay on the grid. The mix plays the pattern three times through the
# reverb and keeps the middle pass: its start already carries the reverb tail of the pass
# before it, which is what the loop's own end leads into, so the loop point has no click.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../assets/Sounds}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

SR=44100
# Same random numbers on every run (plucks and noise), so regenerating gives the same files.
export SOX_OPTS="-R"
echo 0 >"$work/count"

# fresh -> a new temporary file name; the counter lives in a file because callers use $(fresh)
fresh() {
    local k
    k=$(($(cat "$work/count") + 1))
    echo "$k" >"$work/count"
    echo "$work/p$k.wav"
}

# note FILE VOICE PITCH SAMPLES GAIN_DB -> one note (or a rest for pitch "r") of exactly SAMPLES
note() {
    local file="$1" voice="$2" pitch="$3" len="$4" gain="$5"
    if [[ "$pitch" == r ]]; then
        sox -r $SR -n -c 1 -b 16 "$file" trim 0 "${len}s"
        return
    fi
    case "$voice" in
    pluck) sox -r $SR -n -c 1 -b 16 "$file" synth "${len}s" pluck "$pitch" fade q 0.003 "${len}s" 0.05 gain "$gain" ;;
    mallet) sox -r $SR -n -c 1 -b 16 "$file" synth "${len}s" sine "$pitch" triangle "$pitch" remix 1v0.8 2v0.2 \
        fade l 0.002 "${len}s" "$(awk -v l="$len" 'BEGIN{print l/44100*0.95}')" gain "$gain" ;;
    soft) sox -r $SR -n -c 1 -b 16 "$file" synth "${len}s" triangle "$pitch" gain "$gain" fade h 0.01 "${len}s" 0.06 lowpass 2500 ;;
    lead) sox -r $SR -n -c 1 -b 16 "$file" synth "${len}s" square "$pitch" gain "$gain" fade q 0.005 "${len}s" 0.04 lowpass 3200 ;;
    bell) sox -r $SR -n -c 1 -b 16 "$file" synth "${len}s" sine "$pitch" fade l 0.002 "${len}s" "$(awk -v l="$len" 'BEGIN{print l/44100*0.9}')" gain "$gain" ;;
    pad) sox -r $SR -n -c 1 -b 16 "$file" synth "${len}s" sine "$pitch" fade h 0.25 "${len}s" 0.35 gain "$gain" ;;
    *) echo "unknown voice $voice" >&2; exit 2 ;;
    esac
}

# line FILE VOICE EIGHTH GAIN TOKENS... -> a monophonic line; tokens are PITCH:EIGHTHS
line() {
    local file="$1" voice="$2" eighth="$3" gain="$4"
    shift 4
    local parts=() tok pitch len
    for tok in "$@"; do
        pitch="${tok%%:*}"
        len="${tok##*:}"
        local p
        p="$(fresh)"
        note "$p" "$voice" "$pitch" $((len * eighth)) "$gain"
        parts+=("$p")
    done
    sox "${parts[@]}" "$file"
}

# chords FILE VOICE BAR GAIN CHORDS... -> one sustained chord per bar; a chord is P1,P2,P3
chords() {
    local file="$1" voice="$2" bar="$3" gain="$4"
    shift 4
    local parts=() chord
    for chord in "$@"; do
        local voices=() pitch
        for pitch in ${chord//,/ }; do
            local p
            p="$(fresh)"
            note "$p" "$voice" "$pitch" "$bar" "$gain"
            voices+=("$p")
        done
        local c
        c="$(fresh)"
        sox -m "${voices[@]}" "$c"
        parts+=("$c")
    done
    sox "${parts[@]}" "$file"
}

# repeat FILE TIMES -> FILE played TIMES times in a row
repeat() {
    local file="$1" times="$2" parts=() i
    for ((i = 0; i < times; i++)); do parts+=("$file"); done
    local r
    r="$(fresh)"
    sox "${parts[@]}" "$r"
    echo "$r"
}

# loop NAME PATTERN_SAMPLES REVERB TONE TRACKS... -> seamless OGG loop of one pattern;
# TONE is the low-pass corner that sets how bright the song sounds
loop() {
    local name="$1" len="$2" reverb="$3" tone="$4"
    shift 4
    local three=() t
    for t in "$@"; do three+=("$(repeat "$t" 3)"); done
    local mix
    mix="$(fresh)"
    sox -m "${three[@]}" "$mix"
    local wet
    wet="$(fresh)"
    sox "$mix" -c 2 "$wet" remix 1 1 lowpass "$tone" reverb "$reverb" 50 80 100 8 -4 trim "${len}s" "${len}s" gain -n -4
    sox "$wet" -C 4 "$out/$name.ogg"
}

# --- bgm_home: calm and friendly, F major, 84 BPM, 8 bars -----------------------------------
home() {
    local e=15750 bar=$((15750 * 8))
    local mel bass pad
    mel="$(fresh)"
    line "$mel" pluck $e -7 \
        A4:2 C5:2 A4:1 G4:1 F4:2  E4:2 A4:2 C5:3 r:1  D5:2 C5:1 A#4:1 A4:2 F4:2  G4:3 A4:1 G4:2 r:2 \
        A4:2 C5:2 F5:2 E5:1 D5:1  C5:2 A4:2 D5:3 r:1  A#4:2 A4:1 G4:1 D5:2 A#4:2  G4:3 E4:1 G4:2 r:2
    bass="$(fresh)"
    line "$bass" soft $e -9 \
        F2:4 C3:4  A2:4 E2:4  A#1:4 F2:4  C2:4 G2:4  F2:4 C3:4  D2:4 A2:4  G2:4 D2:4  C2:4 G2:4
    pad="$(fresh)"
    chords "$pad" pad $bar -21 F3,A3,C4 E3,A3,C4 F3,A#3,D4 E3,G3,C4 F3,A3,C4 F3,A3,D4 G3,A#3,D4 E3,G3,A#3
    loop bgm_home $((bar * 8)) 60 5000 "$mel" "$bass" "$pad"
}

# --- bgm_question: light and curious, C major, 90 BPM, 8 bars; sparse so it never gets in
# the way of reading ----------------------------------------------------------------------
arpeggio() { # tones n1 n2 n3 n4 -> the eight eighths of one bar
    echo "$1:1 $3:1 $2:1 $3:1 $4:1 $3:1 $2:1 $3:1"
}
question() {
    local e=14700 bar=$((14700 * 8))
    local arp mel bass
    arp="$(fresh)"
    # shellcheck disable=SC2046
    line "$arp" mallet $e -13 \
        $(arpeggio C4 E4 G4 C5) $(arpeggio A3 C4 E4 A4) $(arpeggio A3 C4 F4 A4) $(arpeggio B3 D4 G4 B4) \
        $(arpeggio C4 E4 G4 C5) $(arpeggio B3 E4 G4 B4) $(arpeggio A3 C4 F4 A4) $(arpeggio B3 D4 G4 B4)
    mel="$(fresh)"
    line "$mel" bell $e -12 \
        r:4 G5:1 A5:1 G5:2  E5:4 r:4  r:4 F5:1 G5:1 A5:2  G5:2 D5:2 r:4 \
        r:4 G5:1 A5:1 C6:2  B5:4 r:4  r:4 A5:1 G5:1 F5:2  D5:2 F#5:1 G5:1 r:4
    bass="$(fresh)"
    line "$bass" pluck $e -10 \
        C2:2 r:2 G2:2 r:2  A1:2 r:2 E2:2 r:2  F2:2 r:2 C3:2 r:2  G2:2 r:2 D2:2 r:2 \
        C2:2 r:2 G2:2 r:2  E2:2 r:2 B2:2 r:2  F2:2 r:2 C3:2 r:2  G2:2 r:2 D2:2 r:2
    loop bgm_question $((bar * 8)) 45 6500 "$arp" "$mel" "$bass"
}

# --- bgm_result: festive, G major, 126 BPM, 16 bars with a beat -----------------------------
drums() { # FILE EIGHTH BARS
    local file="$1" e="$2" bars="$3"
    local kick clap hat empty
    kick="$(fresh)"; clap="$(fresh)"; hat="$(fresh)"; empty="$(fresh)"
    sox -r $SR -n -c 1 -b 16 "$empty" trim 0 "${e}s"
    sox -r $SR -n -c 1 -b 16 "$kick" synth 0.18 sine 130-45 fade q 0.002 0.18 0.15 gain -4
    sox -r $SR -n -c 1 -b 16 "$clap" synth 0.09 pinknoise gain -12 highpass 900 lowpass 5000 fade q 0.002 0.09 0.08
    sox -r $SR -n -c 1 -b 16 "$hat" synth 0.03 whitenoise gain -24 highpass 7000 fade q 0.001 0.03 0.025
    local kh ch h
    kh="$(fresh)"; ch="$(fresh)"; h="$(fresh)"
    sox -m "$kick" "$hat" "$empty" "$kh"
    sox -m "$clap" "$hat" "$empty" "$ch"
    sox -m "$hat" "$empty" "$h"
    local onebar
    onebar="$(fresh)"
    sox "$kh" "$h" "$ch" "$h" "$kh" "$h" "$ch" "$h" "$onebar"
    cp "$(repeat "$onebar" "$bars")" "$file"
}
result() {
    local e=10500 bar=$((10500 * 8))
    local mel bass stab beat a
    a="D5:2 G5:2 B5:2 A5:1 G5:1  F#5:2 A5:2 D5:4  E5:2 G5:2 B5:2 A5:1 G5:1  E5:2 G5:1 E5:1 C5:4 \
       D5:1 E5:1 G5:2 B5:2 D6:2  C6:2 B5:1 A5:1 F#5:4  G5:2 E5:2 C6:2 B5:1 A5:1"
    mel="$(fresh)"
    # shellcheck disable=SC2086
    line "$mel" lead $e -17 $a A5:4 F#5:2 A5:2 $a A5:2 B5:1 C6:1 D6:4
    bass="$(fresh)"
    local b="G2:2 D3:2 G2:2 D3:2  D2:2 A2:2 D2:2 A2:2  E2:2 B2:2 E2:2 B2:2  C2:2 G2:2 C2:2 G2:2 \
             G2:2 D3:2 G2:2 D3:2  D2:2 A2:2 D2:2 A2:2  C2:2 G2:2 C2:2 G2:2  D2:2 A2:2 D2:2 A2:2"
    # shellcheck disable=SC2086
    line "$bass" soft $e -6 $b $b
    stab="$(fresh)"
    # off-beat chord plucks: rest on the beat, chord on the "and"
    chordbar() { # chord -> one bar of off-beat plucks
        local out="$1" chord="$2" parts=() i
        for ((i = 0; i < 4; i++)); do
            local r c
            r="$(fresh)"; note "$r" pluck r $e 0; parts+=("$r")
            local tones=() pitch
            for pitch in ${chord//,/ }; do
                local p
                p="$(fresh)"; note "$p" pluck "$pitch" $e -14; tones+=("$p")
            done
            c="$(fresh)"; sox -m "${tones[@]}" "$c"; parts+=("$c")
        done
        sox "${parts[@]}" "$out"
    }
    local bars=() ch
    for ch in G3,B3,D4 F#3,A3,D4 G3,B3,E4 G3,C4,E4 G3,B3,D4 F#3,A3,D4 G3,C4,E4 F#3,A3,D4; do
        local f
        f="$(fresh)"; chordbar "$f" "$ch"; bars+=("$f")
    done
    sox "${bars[@]}" "${bars[@]}" "$stab"
    beat="$(fresh)"
    drums "$beat" $e 16
    loop bgm_result $((bar * 16)) 35 12000 "$mel" "$bass" "$stab" "$beat"
}

# --- effects: short and soft; the medal is the bright one -----------------------------------
effects() {
    local t
    # se_click: a soft wooden pop
    sox -r $SR -n -c 1 -b 16 "$work/click.wav" synth 0.07 sine 1500-700 gain -8 fade q 0.001 0.07 0.06 lowpass 4000
    sox "$work/click.wav" -C 4 "$out/se_click.ogg"
    # se_click_start: two rising notes, a little brighter, for the play button
    t="$(fresh)"; sox -r $SR -n -c 1 -b 16 "$t" synth 0.09 sine E6 sine B6 remix - fade l 0.002 0.09 0.08 gain -8
    local u
    u="$(fresh)"; sox -r $SR -n -c 1 -b 16 "$u" synth 0.22 sine A6 sine E7 remix - fade l 0.002 0.22 0.2 gain -9
    sox "$t" "$u" -c 1 "$work/start.wav" pad 0 0.25 reverb 20 50 40 gain -n -6
    sox "$work/start.wav" -C 4 "$out/se_click_start.ogg"
    # se_gasagasa: a rustle of leaves and fur, as the animals scurry off
    sox -r $SR -n -c 1 -b 16 "$work/rustle.wav" synth 0.75 pinknoise gain -6 tremolo 19 85 tremolo 7 50 \
        sinc 1500-6500 fade q 0.06 0.75 0.3 gain -n -9
    sox "$work/rustle.wav" -C 4 "$out/se_gasagasa.ogg"
    # se_whale: a slow, friendly call that rises and falls, with a little sea around it
    local call sea
    call="$(fresh)"
    sox -r $SR -n -c 1 -b 16 "$call" synth 2.6 sine 150 sine 300 remix 1v0.8 2v0.25 \
        gain -8 bend 0.05,500,0.7 0.1,-800,1.3 tremolo 5 20 fade h 0.35 2.6 1.0 lowpass 1200
    sea="$(fresh)"
    sox -r $SR -n -c 1 -b 16 "$sea" synth 2.6 brownnoise gain -24 lowpass 500 tremolo 0.6 60 fade h 0.6 2.6 1.0
    sox -m "$call" "$sea" "$work/whale.wav" pad 0 0.8 reverb 60 50 90 fade h 0 3.4 0.6 gain -n -5
    sox "$work/whale.wav" -C 4 "$out/se_whale.ogg"
    # se_medal: a bright bell arpeggio with a sparkle on top
    local parts=() pitch i=0
    for pitch in C6 E6 G6 C7; do
        local p
        p="$(fresh)"
        sox -r $SR -n -c 1 -b 16 "$p" synth 0.9 sine "$pitch" sine "$pitch" remix - fade l 0.002 0.9 0.85 \
            gain -10 pad "$(awk -v i=$i 'BEGIN{print i*0.07}')" 0
        parts+=("$p"); i=$((i + 1))
    done
    local sparkle
    sparkle="$(fresh)"
    sox -r $SR -n -c 1 -b 16 "$sparkle" synth 0.5 sine 3520 tremolo 30 90 fade l 0.005 0.5 0.45 gain -20 pad 0.28 0
    sox -m "${parts[@]}" "$sparkle" "$work/medal.wav" pad 0 0.4 reverb 40 50 70 fade h 0 1.5 0.4 gain -n -3
    sox "$work/medal.wav" -C 4 "$out/se_medal.ogg"
}

home
question
result
effects
echo "sounds written to $(cd "$out" && pwd)"
