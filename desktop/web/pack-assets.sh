#!/usr/bin/env bash
# Packs the baked assets for the page: pack-assets.sh ASSETS_DIR PAGE_DIR SOURCE_DIR
# What a browser downloads before the first frame is kept small; the native build's assets are
# left as they are:
# - sound effects as Ogg Vorbis instead of WAV, under their own names (the game asks for them by
#   name; SDL_mixer tells the format by the file's first bytes, not by its name);
# - pictures in one pack per size, of which the page fetches only the one the game picks for its
#   canvas; the largest size is not shipped, since the page caps its pixel ratio below it;
# - fonts cut down to the characters the game's texts can show.
set -euo pipefail
assets=$1
page=$2
source=$3
staging=$page/../page-staging

rm -rf "$staging"
mkdir -p "$staging/common" "$page"

# Everything but pictures, sounds and fonts, as baked.
(cd "$assets" && find . -maxdepth 1 -type f -name '*.cfg' -exec cp {} "$staging/common/" \;)
cp -r "$assets/Music" "$staging/common/Music"

# Effects: quality 2 (about 96 kbit/s at 44.1 kHz) is not told apart from the WAV on a phone.
mkdir -p "$staging/common/Sounds"
for wav in "$assets"/Sounds/*.wav; do
    oggenc -Q -q 2 -o "$staging/common/Sounds/$(basename "$wav")" "$wav"
done
# Anything else in the folder (none today) goes as it is.
find "$assets/Sounds" -maxdepth 1 -type f ! -name '*.wav' -exec cp {} "$staging/common/Sounds/" \;

# Fonts: Latin-1, the typographic punctuation, and every other character written in the game's
# sources and configuration files.
mkdir -p "$staging/common/Fonts"
extra=$(cat "$source"/src/*/*.cpp "$source"/src/*/*/*.cpp "$assets"/*.cfg 2>/dev/null |
    python3 -c 'import sys; print(",".join(sorted({"U+%04X" % ord(c) for c in sys.stdin.read() if ord(c) > 0xFF})))')
unicodes="U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122${extra:+,$extra}"
for font in "$assets"/Fonts/*.ttf; do
    pyftsubset "$font" --unicodes="$unicodes" --layout-features='kern,liga' \
        --output-file="$staging/common/Fonts/$(basename "$font")" 2>/dev/null
done
cp "$assets"/Fonts/*.txt "$staging/common/Fonts/"

packager=(python3 /usr/share/emscripten/tools/file_packager.py)
# Its reminder to link with -sFORCE_FILESYSTEM (which the program does) is not repeated.
quiet() { "$@" 2> >(grep -v 'FORCE_FILESYSTEM' >&2); }
(cd "$staging" && quiet "${packager[@]}" "$page/common.data" --preload common@/assets \
    --js-output="$page/common.js" --no-node >/dev/null)
for size in Small Medium Large; do
    lower=$(echo "$size" | tr 'A-Z' 'a-z')
    mkdir -p "$staging/$lower/Images"
    cp -r "$assets/Images/$size" "$staging/$lower/Images/$size"
    (cd "$staging" && quiet "${packager[@]}" "$page/images-$lower.data" \
        --preload "$lower@/assets" --js-output="$page/images-$lower.js" --no-node >/dev/null)
done
cp "$source/desktop/web/index.html" "$page/index.html"
rm -rf "$staging"
