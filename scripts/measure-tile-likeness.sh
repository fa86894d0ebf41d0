#!/usr/bin/env bash
# Measures, on two tile sets, how much of a tile may be drawn over before
# Pelmora's picture reader misreads it or no longer reads it, how far apart
# the set's distinct tiles are, and what reading a changed cell costs
# (tools/tile_likeness, native release build):
#   1. the practice game's 40 tile pictures;
#   2. tile art that no one here drew: the default tileset of Debian's
#      kdegames-mahjongg-data-kf5 (pure data, SVG), its 42 faces rasterised
#      with rsvg-convert and fitted into 26 x 30 on a plain background
#      (ImageMagick), twice: each face on its tile (the tile's front, sides
#      and shadow, as a game of this kind shows it) and each face alone.
#      The faces on the tileset's own selected tile (TILE_1_SEL) are
#      measured as one more drawing over the tiles.
# Installs what it needs (librsvg2-bin, imagemagick; as root or with sudo).
# The art goes to build/release/tile-likeness/.
#   measure-tile-likeness.sh
set -euo pipefail
cd "$(dirname "$0")/.."

work=build/release/tile-likeness
package=kdegames-mahjongg-data-kf5
background='#284A6E'  # the practice game's board behind the tiles

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

install_tools() {
    command -v rsvg-convert >/dev/null && command -v convert >/dev/null && return
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends librsvg2-bin imagemagick
}

# The package's files under $work/package (downloaded once; the package lists
# are fetched first on a machine that has none yet).
extract_package() {
    mkdir -p "$work"
    if ! ls "$work"/${package}_*.deb >/dev/null 2>&1; then
        (cd "$work" && apt-get download "$package") || { $sudo apt-get update && (cd "$work" && apt-get download "$package"); }
    fi
    deb=$(ls "$work"/${package}_*.deb | head -n 1)
    rm -rf "$work/package"
    dpkg-deb -x "$deb" "$work/package"
}

# A value of the tileset's .desktop file, e.g. TileWidth.
tileset_value() { sed -n "s/^$2=//p" "$1" | head -n 1; }

# Renders each face of SVG into $work/faces/ID.png (FACE_W x FACE_H) and the
# blank tile, plain and selected, into $work/faces/tile.png and
# selected-tile.png (TILE_W x TILE_H; the selected one's picture has one
# column more on its right). rsvg-convert's picture of one element ends at
# the element's bottom-right corner but may begin further up and to the
# left, so a face is its picture's bottom-right corner.
render_faces() {
    local svg=$1 face_w=$2 face_h=$3 tile_w=$4 tile_h=$5
    rm -rf "$work/faces" && mkdir -p "$work/faces"
    rsvg-convert -i TILE_1 "$svg" -o "$work/faces/tile.full.png"
    rsvg-convert -i TILE_1_SEL "$svg" -o "$work/faces/selected-tile.full.png"
    for base in tile selected-tile; do
        convert "$work/faces/$base.full.png" -crop "${tile_w}x${tile_h}+0+0" +repage "PNG32:$work/faces/$base.png"
    done
    local ids
    ids=$(grep -o 'id="\(BAMBOO\|CHARACTER\|ROD\|WIND\|DRAGON\|FLOWER\|SEASON\)_[0-9]"' "$svg" | cut -d'"' -f2 | sort -u)
    for id in $ids; do
        rsvg-convert -i "$id" "$svg" -o "$work/faces/$id.full.png"
        convert "$work/faces/$id.full.png" -gravity SouthEast -crop "${face_w}x${face_h}+0+0" +repage "PNG32:$work/faces/$id.png"
        rm "$work/faces/$id.full.png"
    done
}

# Fits a picture, its transparent parts on colour $3, into 26 x 30 keeping
# its shape (averaging the pixels each small pixel covers), centred on the
# plain background, as an 8-bit PPM.
fit_tile() {
    convert "$1" -background "$3" -flatten -filter Box -resize 26x30 \
        -background "$background" -gravity center -extent 26x30 -depth 8 "ppm:$2"
}

# $work/on-tile/: each face on the blank tile's front at (face_left, 0);
# $work/on-selected-tile/: the same on the selected blank tile;
# $work/face-alone/: each face by itself, on white.
make_tile_sets() {
    local face_left=$1
    rm -rf "$work/on-tile" "$work/on-selected-tile" "$work/face-alone"
    mkdir -p "$work/on-tile" "$work/on-selected-tile" "$work/face-alone"
    for face in "$work"/faces/*_[0-9].png; do
        local id
        id=$(basename "$face" .png)
        for base in tile selected-tile; do
            convert "$work/faces/$base.png" "$face" -geometry "+${face_left}+0" -composite "PNG32:$work/faces/$id.on-$base.png"
            fit_tile "$work/faces/$id.on-$base.png" "$work/on-$base/$id.ppm" "$background"
        done
        fit_tile "$face" "$work/face-alone/$id.ppm" white
    done
}

install_tools
extract_package
tilesets=$work/package/usr/share/kmahjongglib/tilesets
zcat "$tilesets/default.svgz" >"$work/default.svg"
desktop=$tilesets/default.desktop
face_w=$(tileset_value "$desktop" TileFaceWidth)
face_h=$(tileset_value "$desktop" TileFaceHeight)
tile_w=$(tileset_value "$desktop" TileWidth)
tile_h=$(tileset_value "$desktop" TileHeight)
art="$package $(dpkg-deb -f "$deb" Version), default tileset"
render_faces "$work/default.svg" "$face_w" "$face_h" "$tile_w" "$tile_h"
# The blank tile's front (its face) lies at its top right; its sides and
# shadow fill the rest.
make_tile_sets $((tile_w - face_w))

cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)" --target pelmora_tile_likeness >/dev/null
tool=build/release/tools/tile_likeness/pelmora_tile_likeness
status=0
"$tool" practice || status=$?
echo
"$tool" folder "$work/on-tile" "$art, each face on its tile ($tile_w x $tile_h fitted into 26 x 30)" \
    --drawn-over "$work/on-selected-tile" "selected as the tileset draws it (TILE_1_SEL)" || status=$?
echo
"$tool" folder "$work/face-alone" "$art, each face alone ($face_w x $face_h fitted into 26 x 30)" || status=$?
exit "$status"
