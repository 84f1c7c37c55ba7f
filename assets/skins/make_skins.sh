#!/usr/bin/env bash
# Makes every skin image of the wizard, and the app icon, with ImageMagick
# (python3 packs the icon file): change the look here and rerun. Reruns with
# the same ImageMagick give the same bytes. Writes beside this script and
# into ../app.
set -euo pipefail
cd "$(dirname "$0")"

# Theme: deep navy with an azure accent (the user-rules caption's hover colour).
navy_top='#17243f'
navy_bottom='#0a0f1d'
azure='#0088ff'
indigo='#3d5afe'
menu_bg='#151e33'
glyph='rgba(255,255,255,0.85)'

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# No metadata and no time chunks, so reruns give the same bytes.
png_keep=(-strip -define png:exclude-chunks=date,time -define png:compression-level=9)
png() { convert "$1" "${png_keep[@]}" "PNG32:$2"; }         # with alpha
png_opaque() { convert "$1" "${png_keep[@]}" "PNG24:$2"; }
jpg() { convert "$1" -strip -sampling-factor 4:2:0 -quality 88 "$2"; }

# Small images are drawn at 4x and box-averaged down: anti-aliased curves,
# and straight edges on the 4-pixel grid come out crisp.
down() { convert "$1" -scale 25% "$1"; }

# --- Window background, 179 x 167, stretched over the 638 x 332 window. ------
# Designed at window size and scaled down: only a diagonal gradient and wide
# soft glows, which survive the stretch back. The base is made on its own:
# gradient:vector would also bend the radial gradients made after it.
convert -size 638x332 -define gradient:vector=0,0,638,332 \
  "gradient:$navy_top-$navy_bottom" "$tmp/base.png"
convert "$tmp/base.png" \
  \( -size 820x820 -define gradient:extent=Minimum \
     "radial-gradient:rgba(0,136,255,0.34)-rgba(0,136,255,0)" \) \
  -geometry +160-470 -compose over -composite \
  \( -size 640x640 -define gradient:extent=Minimum \
     "radial-gradient:rgba(0,194,199,0.14)-rgba(0,194,199,0)" \) \
  -geometry -320+60 -compose over -composite \
  \( -size 560x560 -define gradient:extent=Minimum \
     "radial-gradient:rgba(61,90,254,0.12)-rgba(61,90,254,0)" \) \
  -geometry +380+90 -compose over -composite \
  -alpha off -resize '179x167!' "$tmp/bg.png"
png_opaque "$tmp/bg.png" window_background.png

# --- Caption buttons, 27 x 22: minimize and close, four states each. --------
# $1 glyph (4x), $2 glyph colour, $3 fill, $4 output
caption_button() {
  convert -size 108x88 "xc:$3" -fill "$2" -stroke "$2" -strokewidth 4 -draw "$1" "$tmp/c.png"
  down "$tmp/c.png"
  png "$tmp/c.png" "$4"
}
minus='stroke none rectangle 36,44 75,47'
cross='line 37,27 71,61 line 71,27 37,61'
caption_button "$minus" "$glyph" none minimize_normal.png
caption_button "$minus" white 'rgba(255,255,255,0.14)' minimize_hover.png
caption_button "$minus" "$glyph" 'rgba(255,255,255,0.07)' minimize_pressed.png
caption_button "$minus" 'rgba(255,255,255,0.30)' none minimize_disabled.png
caption_button "$cross" "$glyph" none close_normal.png
caption_button "$cross" white '#e81123' close_hover.png
caption_button "$cross" "$glyph" '#b0101e' close_pressed.png
caption_button "$cross" 'rgba(255,255,255,0.30)' none close_disabled.png

# --- Image skin A, 194 x 30: the main and browse buttons. -------------------
# A rounded azure plate: corner radius 5 and a faint rim, all inside a
# 7-pixel margin that the kit keeps unstretched (nine-slice).
# $1 top colour, $2 bottom colour, $3 rim alpha, $4 output
button() {
  convert -size 776x120 "gradient:$1-$2" -alpha set \
    \( -size 776x120 xc:none -fill white -draw 'roundrectangle 0,0 775,119 20,20' \) \
    -compose DstIn -composite \
    -fill none -stroke "rgba(255,255,255,$3)" -strokewidth 4 \
    -draw 'roundrectangle 2,2 773,117 18,18' "$tmp/b.png"
  down "$tmp/b.png"
  png "$tmp/b.png" "$4"
}
button '#2396ff' '#0a78f0' 0.16 button_normal.png
button '#45aaff' '#1a88ff' 0.24 button_hover.png
button '#0a6fd8' '#0862c4' 0.06 button_pressed.png

# --- Colour button skin, 527 x 313: the finish button, drawn to 248 x 80. ---
# Opaque JPEGs: the kit clips them to the button's rounded rectangle.
# $1 start, $2 end, $3 output
finish() {
  convert -size 527x313 -define gradient:vector=0,0,527,313 "gradient:$1-$2" "$tmp/f.png"
  convert "$tmp/f.png" \
    \( -size 527x140 'gradient:rgba(255,255,255,0.18)-rgba(255,255,255,0)' \) \
    -compose over -composite -alpha off "$tmp/f.png"
  jpg "$tmp/f.png" "$3"
}
finish "$azure" "$indigo" finish_normal.jpg
finish '#33a0ff' '#5a74ff' finish_hover.jpg

# --- Check-box skin, 20 x 20: unticked, ticked, hover (unticked). ------------
box='roundrectangle 10,10 69,69 14,14'
tick='polyline 22,41 34,53 58,28'
checkbox() { # $1 fill, $2 rim, $3 tick colour, $4 output
  convert -size 80x80 xc:none -fill "$1" -stroke "$2" -strokewidth 6 -draw "$box" \
    -fill none -stroke "$3" -strokewidth 8 -draw "$tick" "$tmp/k.png"
  down "$tmp/k.png"
  png "$tmp/k.png" "$4"
}
checkbox 'rgba(255,255,255,0.06)' 'rgba(170,186,214,0.85)' none check_unticked.png
checkbox "$azure" "$azure" white check_ticked.png
checkbox 'rgba(0,136,255,0.18)' "$azure" none check_hover.png

# --- Edit-box skin. ----------------------------------------------------------
# The fill, 527 x 313, drawn to the box's size: dark, with a soft inner
# shadow along the top that squeezes to a few pixels in a 24-pixel box.
convert -size 527x313 xc:'#0c1324' \
  \( -size 527x44 'gradient:rgba(0,0,0,0.45)-rgba(0,0,0,0)' \) \
  -compose over -composite -alpha off "$tmp/e.png"
jpg "$tmp/e.png" edit_fill.jpg

# Its scroll bar parts (the box is one line, so they show only if it ever
# scrolls): vertical track and thumb 10 x 34, horizontal 62 x 10.
# $1 size (4x), $2 rounded bar (4x), $3 fill, $4 output
scroll_bar() {
  convert -size "$1" xc:none -fill "$3" -draw "$2" "$tmp/s.png"
  down "$tmp/s.png"
  png "$tmp/s.png" "$4"
}
scroll_bar 40x136 'roundrectangle 8,0 31,135 12,12' 'rgba(255,255,255,0.06)' edit_vtrack.png
scroll_bar 40x136 'roundrectangle 8,0 31,135 12,12' 'rgba(255,255,255,0.30)' edit_vthumb.png
scroll_bar 248x40 'roundrectangle 0,8 247,31 12,12' 'rgba(255,255,255,0.06)' edit_htrack.png
scroll_bar 248x40 'roundrectangle 0,8 247,31 12,12' 'rgba(255,255,255,0.30)' edit_hthumb.png

# Scroll arrows in normal, hover and pressed: up and down 10 x 9, left and
# right 9 x 10. Drawn once pointing up, the others are turns of it.
arrow_states=('rgba(255,255,255,0.55)' 'rgba(255,255,255,0.90)' "$azure")
arrow_names=(normal hover pressed)
for i in 0 1 2; do
  convert -size 40x36 xc:none -fill none -stroke "${arrow_states[$i]}" -strokewidth 5 \
    -draw 'polyline 10,24 20,13 30,24' "$tmp/a.png"
  down "$tmp/a.png"
  n=${arrow_names[$i]}
  png "$tmp/a.png" "edit_up_$n.png"
  convert "$tmp/a.png" -flip "$tmp/a2.png";   png "$tmp/a2.png" "edit_down_$n.png"
  convert "$tmp/a.png" -rotate 270 "$tmp/a2.png"; png "$tmp/a2.png" "edit_left_$n.png"
  convert "$tmp/a.png" -rotate 90 "$tmp/a2.png";  png "$tmp/a2.png" "edit_right_$n.png"
done

# --- The edit box's right-click menu. ------------------------------------------
# Items 262 x 34 (normal, highlighted), both opaque: the menu is one column
# of them. The highlight is an azure plate inset 4 x 3 with radius 4.
convert -size 262x34 "xc:$menu_bg" "$tmp/m.png"
png_opaque "$tmp/m.png" menu_item.png
convert -size 1048x136 "xc:$menu_bg" -fill 'rgba(0,136,255,0.85)' \
  -draw 'roundrectangle 16,12 1031,123 16,16' "$tmp/m.png"
down "$tmp/m.png"
png_opaque "$tmp/m.png" menu_item_highlight.png
# The check mark of a checked item, 18 x 18.
convert -size 72x72 xc:none -fill none -stroke white -strokewidth 7 \
  -draw 'polyline 17,37 30,50 55,23' "$tmp/m.png"
down "$tmp/m.png"
png "$tmp/m.png" menu_check.png
# The separator, 9 x 10, stretched across: a hairline in the middle row.
convert -size 9x10 xc:none -fill 'rgba(255,255,255,0.12)' -draw 'rectangle 0,5 8,5' "$tmp/m.png"
png "$tmp/m.png" menu_separator.png

# --- App icon: a white quill on an azure tile, 16, 32 and 48 pixels. ----------
convert -size 192x192 -define gradient:vector=0,0,192,192 "gradient:#1a94ff-$indigo" \
  \( -size 192x192 xc:none -fill white -draw 'roundrectangle 8,8 183,183 40,40' \) \
  -compose DstIn -composite -compose over \
  -fill white -stroke none -draw 'path "M 50,146 C 58,92 102,44 164,28 C 160,94 118,138 62,146 Z"' \
  -fill none -stroke white -strokewidth 10 -draw 'line 34,166 58,136' \
  -stroke '#1f6fe8' -strokewidth 7 -draw 'path "M 52,146 C 80,112 110,80 142,54"' \
  "$tmp/icon.png"
for s in 16 32 48; do
  convert "$tmp/icon.png" -scale "${s}x${s}" "${png_keep[@]}" "PNG32:$tmp/icon$s.png"
done
mkdir -p ../app
# Icon entries stored as PNGs (read since Windows Vista): a fraction of the
# bytes of bitmap entries.
python3 - "$tmp" ../app/quillmere.ico <<'PY'
import struct, sys
tmp, out = sys.argv[1], sys.argv[2]
sizes = (16, 32, 48)
images = [open(f"{tmp}/icon{s}.png", "rb").read() for s in sizes]
offset = 6 + 16 * len(images)
directory = struct.pack("<HHH", 0, 1, len(images))
for s, data in zip(sizes, images):
    directory += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
with open(out, "wb") as f:
    f.write(directory + b"".join(images))
PY
