#!/usr/bin/env bash
# Builds the pair of scanned documents the OCR benchmarks compare: pages 1-20 of l2kurz.pdf and
# a copy with two words per page changed on pages 3, 7, 12 and 18 (two neighbouring letters
# swapped inside each word, so the font subset has them), each page drawn by
# `pdftoppm -r 150 -jpeg` and wrapped as one JPEG image per page (no text layer).
#
#   bash bench/make_scan_pair.sh [SOURCE.pdf] [OUTDIR]
#
# Defaults: /work/shared/corpus/l2kurz.pdf and /tmp/scan (scan-a.pdf, scan-b.pdf).
# Needs qpdf, fix-qdf, pdftoppm and python3.
set -euo pipefail

source_pdf=${1:-/work/shared/corpus/l2kurz.pdf}
out=${2:-/tmp/scan}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

qpdf --empty --pages "$source_pdf" 1-20 -- "$work/a.pdf"
qpdf --qdf --object-streams=disable "$work/a.pdf" "$work/a-qdf.pdf"

# page: old string -> new string, in that page's content stream (the first occurrence).
python3 - "$work/a-qdf.pdf" "$work/b-qdf.pdf" <<'EOF'
import sys

changes = {
    3: [(b"(Allgemeines)", b"(Allgemeiens)"), (b"(Leerstellen)", b"(Leertsellen)")],
    7: [(b"(Strukturen)", b"(Sturkturen)"), (b"(Aktualisieren)", b"(Aktaulisieren)")],
    12: [(b"(Dissertationen)", b"(Dissertaitonen)"), (b"(Anpassung)", b"(Anpasusng)")],
    18: [(b"(Telefonnummer)", b"(Telefonnumemr)"), (b"(Innerhalb)", b"(Inenrhalb)")],
}
data = open(sys.argv[1], "rb").read()
for page, pairs in changes.items():
    marker = data.find(b"%% Contents for page %d\n" % page)
    start = data.find(b"stream\n", marker) + len(b"stream\n")
    end = data.find(b"endstream", start)
    body = data[start:end]
    for old, new in pairs:
        if body.find(old) < 0:
            sys.exit("page %d has no %s" % (page, old.decode("latin-1")))
        body = body.replace(old, new, 1)
    data = data[:start] + body + data[end:]
open(sys.argv[2], "wb").write(data)
EOF
fix-qdf "$work/b-qdf.pdf" > "$work/b.pdf"

# One JPEG image per page, the page as large as the picture at 150 dpi.
wrap() {
    python3 - "$@" <<'EOF'
import struct, sys

def jpeg_size(data):
    i = 2
    while i < len(data):
        marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", data[i + 5:i + 9])
            return width, height, data[i + 9]
        i += 2 + length
    sys.exit("no frame in the JPEG")

out, images = sys.argv[1], sys.argv[2:]
objects = []  # bodies, numbered from 1
pages = []
for path in images:
    jpeg = open(path, "rb").read()
    width, height, components = jpeg_size(jpeg)
    w, h = width * 72 / 150, height * 72 / 150
    space = b"/DeviceGray" if components == 1 else b"/DeviceRGB"
    objects.append(b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace %s "
                   b"/BitsPerComponent 8 /Filter /DCTDecode /Length %d >>\nstream\n"
                   % (width, height, space, len(jpeg)) + jpeg + b"\nendstream")
    image = len(objects)
    content = b"q %.2f 0 0 %.2f 0 0 cm /Im0 Do Q" % (w, h)
    objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content))
    contents = len(objects)
    objects.append(b"<< /Type /Page /Parent PAGES /MediaBox [0 0 %.2f %.2f] "
                   b"/Resources << /XObject << /Im0 %d 0 R >> >> /Contents %d 0 R >>"
                   % (w, h, image, contents))
    pages.append(len(objects))
objects.append(b"<< /Type /Pages /Kids [%s] /Count %d >>"
               % (b" ".join(b"%d 0 R" % p for p in pages), len(pages)))
tree = len(objects)
objects = [o.replace(b"/Parent PAGES", b"/Parent %d 0 R" % tree) for o in objects]
objects.append(b"<< /Type /Catalog /Pages %d 0 R >>" % tree)
pdf = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
offsets = []
for number, body in enumerate(objects, 1):
    offsets.append(len(pdf))
    pdf += b"%d 0 obj\n" % number + body + b"\nendobj\n"
xref = len(pdf)
pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
pdf += b"".join(b"%010d 00000 n \n" % o for o in offsets)
pdf += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
    len(objects) + 1, len(objects), xref)
open(out, "wb").write(pdf)
EOF
}

for side in a b; do
    mkdir -p "$work/$side-pages"
    pdftoppm -r 150 -jpeg "$work/$side.pdf" "$work/$side-pages/page"
    wrap "$out/scan-$side.pdf" $(ls "$work/$side-pages"/page-*.jpg | sort)
done
qpdf --check "$out/scan-a.pdf" > /dev/null
qpdf --check "$out/scan-b.pdf" > /dev/null
echo "$out/scan-a.pdf $out/scan-b.pdf"
