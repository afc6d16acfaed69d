// TRAZIO bitmap text: glyph bitmaps from the bitmap font file or device
// character cells, placed in whole pixels; and the raw point lists of
// stroked glyphs for callers that draw them themselves.
#include "trazio/core/text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "trazio/core/attrib.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/picture.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/view.h"
#include "trazio/raster/cachefile.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/patch.h"

namespace trazio {

// Selects a bitmap or device font, draws text with it at the current point and answers questions
// about glyphs. Positive font numbers come from the bitmap font file, which is opened on first
// use; zero and negative ones are the device's own character cells. DBTEXT turns the world
// position into pixels, draws through bitmapglyphsJx or the device's text call, moves the current
// point by the pixels advanced and records the text in an open picture. File glyphs pass one at a
// time through a single shared block, so each must be used before the next is fetched.
int16_t curbfontJx = 0;          // set by DBFONT and DINI; read by DBTEXT
int16_t btextswJx = 0;           // set by initbtext, cleared by closefontsJx
int16_t bfilenumJx = 0;          // likewise
int16_t maxbcharsizeJx = 0;      // set by DBFONT, getbitcharJx; cleared by DINI and DFINISH
uint8_t *charblockJx = nullptr;  // allocated by DBFONT, getbitcharJx; freed by DFINISH
int16_t charxpixels = 8, charypixels = 14;  // set by DBFONT for device fonts
chunkstack<int16_t> fbstackJx{};            // DPUSHBF, DPOPBF
double (*ljfonthookJx)(int16_t n) = nullptr;  // installed by the LaserJet driver's init; called by DBFONT

namespace {

constexpr int32_t RECORDS = 99;       // font records of the bitmap file
constexpr int32_t HEADERS = 128 * 13; // glyph headers of a font

[[noreturn]] void damaged() { jxerrorJx("Damaged TRAZIO bitmap font file (jxbfonts.0)\n"); }

int32_t read32(int32_t position) { return fileint32Jx(bfilenumJx, position); }
int16_t read16(int32_t position) { return fileint16Jx(bfilenumJx, position); }

// Positions count from 1, so a range ending exactly at the file size still fits: position 1 with
// 1192 bytes needs a file of at least 1192. The 64-bit arguments keep the sum from overflowing on
// a wild offset.
bool inside(int64_t position, int64_t count) {
    return position >= 1 && position + count - 1 <= filesizeJx(bfilenumJx);
}

// The location of font n's glyph headers, 0 for a font the file lacks.
int32_t fontlocation(int16_t n) {
    if (n < 1 || n > RECORDS) return 0;
    // Font records are 12 bytes each after 4 leading bytes: font 2 has its location at 17, its
    // width at 21 and its height at 23.
    int32_t location = read32(5 + 12 * (n - 1));
    if (location != 0 && !inside(location, HEADERS)) damaged();
    return location;
}

// Makes the glyph block hold bitmaps of size bytes.
void blockroom(int32_t size) {
    if (size <= maxbcharsizeJx && charblockJx) return;
    maxbcharsizeJx = static_cast<int16_t>(std::max<int32_t>(size, maxbcharsizeJx));
    jxfree(charblockJx);
    charblockJx = jxnew<uint8_t>(maxbcharsizeJx + 13);
}

bool memorytop() { return toppatchJx && (toppatchJx->flags & PATCHMEM); }

}  // namespace

void initbtext() {
    if (!exafileswJx) {
        initializebufferpoolJx(10, 5);
        exafileswJx = 1;
    }
    const std::string &path = bfontfileJx.empty() ? std::string("jxbfonts.0") : bfontfileJx;
    bfilenumJx = setupfileJx(path.c_str(), 0, -1);
    if (!bfilenumJx) jxerrorJx("Unable to open TRAZIO bitmap font file (bfontfile)\n");
    btextswJx = 1;
    // The whole table of font records, 4 + 12 * 99 = 1192 bytes, must be present, so fontlocation
    // can read any record without a check of its own.
    if (!inside(1, 4 + 12 * RECORDS)) damaged();
}

// Returns 1 when the font is selected and 0 otherwise. Numbers from 100 up, and device fonts on a
// display not listed here, leave the current font alone; a font the file lacks sets -1002 and a
// device font out of range sets -1001.
int16_t DBFONT(int16_t n) {
    if (n >= 100) return 0;
    if (n >= 1) {
        if (!btextswJx) initbtext();
        int32_t location = fontlocation(n);
        if (location == 0) {
            curbfontJx = -1002;
            return 0;
        }
        curbfontJx = n;
        int16_t w = read16(9 + 12 * (n - 1)), h = read16(11 + 12 * (n - 1));
        if (w < 0 || h < 0 || w > 127 || h > 127) damaged();  // glyph sizes are signed bytes
        // Makes room ahead for the font's largest glyph by its record: 8 by 14 pixels take 112 / 8
        // + 1 = 15 bytes.
        blockroom(w * h / 8 + 1);
        return 1;
    }
    int16_t id = disidJx;
    if (id == 2 || id == 3) charxpixels = 8, charypixels = 14;
    else if (id == 4 || id == 5) charxpixels = 8, charypixels = 16;
    else if (id >= 11 && id <= 14) charxpixels = 30, charypixels = 50;
    else return 0;
    if (id >= 11) {
        curbfontJx = n;
        if (ljfonthookJx) ljfonthookJx(n);
        return 1;
    }
    // Device fonts run from 0 down: with devfonts at 3, the numbers 0, -1 and -2 are accepted.
    if (distblJx.textkind != 0 || -n >= distblJx.devfonts) {
        curbfontJx = -1001;
        return 0;
    }
    curbfontJx = n;
    return 1;
}

void DPUSHBF() { chunkpush(fbstackJx, curbfontJx); }

void DPOPBF() {
    int16_t f;
    // Goes through DBFONT so that the cell size and glyph block follow the restored font; an empty
    // stack selects font 0.
    DBFONT(chunkpop(fbstackJx, f) ? f : 0);
}

void DFLUSHBF() {
    chunkflush(fbstackJx);
    DBFONT(0);
}

int16_t DENQBF() { return curbfontJx; }

// Returns 9 signed metric bytes followed by the packed bitmap, or null when the font or glyph is
// absent. The result lies in the shared block: it is overwritten by the next call and must not be
// freed by the caller.
uint8_t *getbitcharJx(int16_t font, int16_t code) {
    if (code < 0 || code > 127) return nullptr;
    if (!btextswJx) initbtext();
    int32_t location = fontlocation(font);
    if (location == 0) return nullptr;
    uint8_t head[13];
    xreadJx(bfilenumJx, location + 13 * code, 13, head, 0);
    int32_t offset;
    // The last four of the 13 header bytes hold the bitmap's offset, counted from the end of the
    // font's 128 headers; 0 marks a glyph that is not there.
    std::memcpy(&offset, head + 9, 4);
    reverse4Jx(&offset);
    if (offset == 0) return nullptr;
    auto w = static_cast<int8_t>(head[0]), h = static_cast<int8_t>(head[1]);
    int32_t bytes = w * h / 8 + 1;
    int64_t at = static_cast<int64_t>(location) + HEADERS + offset;
    if (w < 0 || h < 0 || offset < 0 || !inside(at, bytes)) damaged();
    blockroom(bytes);
    std::memcpy(charblockJx, head, 9);
    xreadJx(bfilenumJx, static_cast<int32_t>(at), static_cast<int16_t>(bytes), charblockJx, 9);
    return charblockJx;
}

void memplotbitarrayJx(patch *p, const uint8_t *bits, int16_t rows, int16_t columns, int16_t x, int16_t y,
                       int16_t set, int16_t clear, int32_t firstbit, int32_t skip) {
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            // Rows are packed without padding to bytes, highest bit first. With 5 columns and no
            // skip, row 1 column 2 is bit 7, the lowest bit of byte 0.
            int64_t k = firstbit + static_cast<int64_t>(r) * (columns + skip) + c;
            int16_t colour = (bits[k / 8] >> (7 - k % 8)) & 1 ? set : clear;
            int32_t px = x + c, py = y + r;
            // msetdotJx does not clip: pixels off the patch are dropped here
            if (colour < 0 || px < 0 || py < 0 || px >= p->width || py >= p->height) continue;
            msetdotJx(p, px + p->xorg, py + p->yorg, colour);
        }
}

int32_t bitmapglyphsJx(const char *text, int16_t font, int32_t x, int32_t y, int16_t dx, int16_t dy,
                       int16_t colour, int16_t background) {
    // set bits are ink: in the colour; clear bits in the background, or left
    int16_t setc = colour, clearc = background;
    int32_t advance = 0, previous = 0;
    patch *tp = toppatchJx;
    for (int32_t i = 0; text[i]; ++i) {
        // Bytes above 127 turn negative here, so getbitcharJx gives null for them and they are
        // passed over.
        auto c = static_cast<int16_t>(static_cast<signed char>(text[i]));
        if (c == 8) {
            // Backspace takes back the full step of the last glyph; previous is then cleared, so a
            // second one does not move x again.
            x -= previous, y -= dy;
            advance -= previous;
            previous = 0;
            continue;
        }
        if (c == 10 || c == 13) continue;
        const uint8_t *g = getbitcharJx(font, c);
        if (!g) continue;
        auto w = static_cast<int8_t>(g[0]), h = static_cast<int8_t>(g[1]), descent = static_cast<int8_t>(g[2]);
        auto before = static_cast<int8_t>(g[7]), after = static_cast<int8_t>(g[8]);
        x += before;
        // A glyph reaching the right edge ends the text, and its width is not counted in the
        // advance.
        if (x + w >= distblJx.xpixels) break;
        if (tp && (tp->flags & PATCHMEM))
            memplotbitarrayJx(tp, g + 9, h, w, static_cast<int16_t>(x), static_cast<int16_t>(y - descent), setc,
                              clearc, 0, 0);
        else if (tp && gsplotbitarrayJx)
            gsplotbitarrayJx(g + 9, h, w, static_cast<int16_t>(x + tp->xorg),
                             static_cast<int16_t>(y - descent + tp->yorg), setc, clearc, 0);
        x += after + w + dx, y += dy;
        // The same step x has taken: before 1, width 6, after 1 and dx 2 make 10.
        previous = before + w + after + dx;
        advance += previous;
    }
    return advance;
}

void DBTEXT(const char *text, int16_t colour, int16_t background, int16_t dx, int16_t dy) {
    if (!btextswJx && curbfontJx > 0) initbtext();
    if (!text || !*text) return;
    syncpointJx();
    patch *tp = toppatchJx;
    std::optional<cursorguard> guard;
    if (tp && !memorytop()) guard.emplace();
    if (tp && !(tp->flags & PATCHINACTIVE) && showswJx) {
        int16_t fg = -1, bg = -1;
        // Setting a colour overwrites scurcolorJx, so each value is copied at once; -1 stays for
        // pixels to be left alone. The current colour is set again after drawing.
        if (colour != -1) jxsetcolorJx(colour), fg = scurcolorJx;
        if (background != -1) jxsetcolorJx(background), bg = scurcolorJx;
        auto penx = static_cast<int32_t>(viewx(wxJx) * vpconvxJx);
        auto peny = static_cast<int32_t>(viewy(wyJx) * vpconvyJx);
        double movex = 0;
        if (curbfontJx > 0) {
            int32_t advance = bitmapglyphsJx(text, curbfontJx, penx, peny, dx, dy, fg, bg);
            pcxJx += advance, pcyJx += dy;
            movex = advance;
        } else {
            int32_t x = penx, y = peny;
            char one[2] = {0, 0};
            for (int32_t i = 0; text[i]; ++i) {
                char c = text[i];
                if (c == 10) y -= charypixels;
                else if (c == 13) x = penx;
                else if (c == 8) {
                    if (x >= charxpixels) x -= charxpixels;
                } else {
                    // Device cells are drawn singly so that one not wholly inside the view is
                    // dropped while the position still advances.
                    if (x >= 0 && y >= 0 && x + charxpixels <= pixrangexJx && y + charypixels <= pixrangeyJx &&
                        gstextJx) {
                        one[0] = c;
                        gstextJx(one, static_cast<int16_t>(x + tp->xorg), static_cast<int16_t>(y + tp->yorg), fg, bg,
                                 pixelopJx);
                    }
                    x += charxpixels + dx, y += dy;
                }
            }
            movex = x - penx;
            double movey = (y - peny) / vpconvyJx * dwydvyJx;
            wyJx += movey, gcyJx += movey;
        }
        // Pixels go back to view units and then to world units, undoing the conversion that gave
        // penx.
        movex = movex / vpconvxJx * dwxdvxJx;
        wxJx += movex, gcxJx += movex;
        jxsetcolorJx(currentcolorJx);
    }
    if (openpictJx) {
        // The length shares a 32-bit word with the font number, so it is held to 16 bits. The
        // casts to uint16_t in these words stop a negative low half, such as dy = -1, from filling
        // the high half with ones.
        auto length = static_cast<int32_t>(std::min<size_t>(std::strlen(text), 0xFFFF));
        entercommandJx(CMDTEXT);
        entercommandJx(static_cast<uint32_t>(static_cast<uint16_t>(dx)) << 16 | static_cast<uint16_t>(dy));
        entercommandJx(static_cast<uint32_t>(static_cast<uint16_t>(colour)) << 16 | static_cast<uint16_t>(background));
        entercommandJx(static_cast<uint32_t>(length) << 16 | static_cast<uint16_t>(curbfontJx));
        entertextJx(text, length);
    }
}

void DENQBTXT(double *record, int16_t code, int16_t font) {
    int16_t f = font < 0 ? curbfontJx : font;
    if (f <= 0) jxerrorJx("\nDENQBTXT: Font info unavailable for current (hardware) font");
    if (!btextswJx) initbtext();
    record[0] = f;
    // A missing glyph leaves the font number followed by nine zeros.
    for (int k = 1; k < 10; ++k) record[k] = 0;
    const uint8_t *g = getbitcharJx(f, code);
    if (!g) return;
    const int order[9] = {7, 8, 0, 1, 2, 3, 4, 5, 6};  // before, after, width, height, descent, the rest
    for (int k = 0; k < 9; ++k) record[1 + k] = static_cast<int8_t>(g[order[k]]);
}

void DENQC(int16_t code, int16_t *values, int16_t font, int32_t size) {
    if (size < 2) return;
    if (!textswJx) inittextJx();
    int32_t location;
    int16_t height;
    int16_t f = font < 0 ? curfontJx : static_cast<int16_t>(font % 100);
    int16_t slot = fontrecordJx(f, &location, &height);
    values[0] = 0;
    values[1] = height;
    std::vector<int16_t> glyph;
    if (!glyphpointsJx(slot, location, code, f, glyph)) return;
    // the pairs up to the end marker, as far as the caller's array holds them
    int32_t pairs = 0;
    // The bound keeps both halves of a pair inside the array: size 6 has room for the two leading
    // values and two pairs. The end marker (-1000, 0) is copied and counted when it fits.
    for (int32_t i = 7; i + 1 < static_cast<int32_t>(glyph.size()) && 2 + 2 * pairs + 1 < size; i += 2) {
        values[2 + 2 * pairs] = glyph[i];
        values[3 + 2 * pairs] = glyph[i + 1];
        ++pairs;
        if (glyph[i] == -1000 && glyph[i + 1] == 0) break;
    }
    values[0] = static_cast<int16_t>(pairs);
}

}  // namespace trazio
