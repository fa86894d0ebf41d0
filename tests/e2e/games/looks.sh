#!/usr/bin/env bash
# End-to-end games: what real games draw over their tiles.
# Each is one line in ../scenarios.txt; the helpers they share are in lib.sh.
#   looks.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
#   hover_look, vanish_frames, marked_tiles, hover_selected_shuffled,
#   every_look, every_look_other  what real games draw over their tiles:
#                   the pointer's highlight, fading removals, badges, the
#                   selection over the tile, alone and together
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# What real games draw over their tiles (docs/practice.md, "Looks over the
# tiles"), the stop box ticked: the tile under the pointer lit, removed pairs
# shrinking and fading through 8 pictures over 400 ms, 20 tiles with a badge
# (their removal logged `item`). Each: cleared, at most 4 wrong clicks.
# Then all of them together with the selection drawn over the tile and a
# rearrangement, on two deals rearranged at different points: a pair clicked
# while the game rearranges costs a few wrong clicks, at most 6.
hover_look() {
    plays_disturbed 4 3 --hover
}

vanish_frames() {
    plays_disturbed 4 6 --remove-delay 400 --vanish-frames 8
}

marked_tiles() {
    plays_disturbed 4 5 --marks 20
    grep -q ' item$' "$log" || die "no marked tile was removed"
}

# The selection over the tile and the pointer's highlight on the tile it
# rests on, through a reshuffle: the tile left selected and lit reads as no
# tile, and stands for the twin the reshuffle's types are missing.
hover_selected_shuffled() {
    plays_disturbed 4 1 --select-look tile --hover --shuffle-after 30
    grep -q ' shuffle$' "$log" || die "the game did not rearrange its tiles"
}

every_look() {  # [seed] [pairs before the rearrangement]
    # Every drawing at once with a rearrangement: a pair refused as the
    # tiles move may go later through a selection the look cannot read, and
    # the summary may be off by a pair or two (the wrong clicks allow six).
    summary_slack=2
    plays_disturbed 6 "${1:-1}" --select-look tile --hover --remove-delay 400 --vanish-frames 8 --marks 20 \
        --shuffle-after "${2:-30}"
    grep -q ' shuffle$' "$log" || die "the game did not rearrange its tiles"
}

every_look_other() { every_look 6 55; }

play_scenario
