// TRAZIO font files: the font directory, the stroked and user font files read
// through the page cache, glyph decoding, font selection and the font stack.
#include "trazio/core/text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "trazio/core/device.h"
#include "trazio/core/polygon.h"
#include "trazio/core/view.h"
#include "trazio/raster/cachefile.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/scanfill.h"

namespace trazio {

std::string sfontfileJx, bfontfileJx, ufontfileJx;  // set by DFDIR and DINI; read on opening
int16_t sfilenumJx = 0;    // set by setsfontfileJx, cleared by closefontsJx
int16_t ufilenumJx = 0;    // likewise for the user font file
int16_t sfileext = 0;      // set by setsfontfileJx
int16_t curfontJx = -1000;     // set by DFONT and DINI; read by the text code
int32_t sfontlocJx = 0;        // set by DFONT; read by traziocharJx
int16_t curfontheightJx = 0;   // set by DFONT; read by the text code
int32_t maxcharsize = 0;       // set by DFONT, inittextJx
int16_t fillsw = 0, arcsw = 0;  // set by DFONT; read by DTEXT
int16_t *gcharJx = nullptr;    // allocated by DFONT; filled by traziocharJx
double *strokesJx = nullptr;   // allocated by DFONT and fsalloc; filled by strokeJx
int32_t strokesizeJx = 0;
double *tempfJx = nullptr;  // sized by fsalloc, grown by the stroke code
int32_t tempfsizeJx = 0;
chunkstack<int16_t> fstackJx{};  // pushed and popped by DPUSHF, DPOPF

namespace {

// The file names, which the messages also name.
constexpr const char *SFONTNAME = "jxfonts.0";
constexpr const char *BFONTNAME = "jxbfonts.0";

// A font file whose counts or positions do not fit its size.
[[noreturn]] void damaged(int16_t font) {
    jxerrorJx(font < 1 ? "Damaged user font file (font0)\n" : "Damaged TRAZIO stroked font file (jxfonts.0)\n");
}

// True when the bytes from position on lie inside the open file.
bool inside(int16_t slot, int64_t position, int64_t count) {
    return position >= 1 && position + count - 1 <= filesizeJx(slot);
}

}  // namespace

int32_t fileint32Jx(int16_t slot, int32_t position) {
    uint8_t b[4];
    xreadJx(slot, position, 4, b, 0);
    reverse4Jx(b);
    int32_t v;
    std::memcpy(&v, b, 4);
    return v;
}

int16_t fileint16Jx(int16_t slot, int32_t position) {
    uint8_t b[2];
    xreadJx(slot, position, 2, b, 0);
    reverse2Jx(b);
    int16_t v;
    std::memcpy(&v, b, 2);
    return v;
}

void reverse2Jx(void *p) {
    if constexpr (std::endian::native == std::endian::big) {
        auto *b = static_cast<uint8_t *>(p);
        std::swap(b[0], b[1]);
    }
}

void reverse4Jx(void *p) {
    if constexpr (std::endian::native == std::endian::big) {
        auto *b = static_cast<uint8_t *>(p);
        std::swap(b[0], b[3]);
        std::swap(b[1], b[2]);
    }
}

void DFDIR(const char *dir) {
    sfontfileJx.clear();
    bfontfileJx.clear();
    std::string d;
    if (!dir) d = "./";
    else if (std::strcmp(dir, "*") != 0 && *dir) {
        d = dir;
        if (d.back() != '/') d += '/';
    }
    sfontfileJx = d + SFONTNAME;
    bfontfileJx = d + BFONTNAME;
}

int16_t setsfontfileJx(int16_t kind, int16_t number) {
    initializebufferpoolJx(10, 5);
    exafileswJx = 1;
    if (kind) {
        if (sfilenumJx && sfileext == number) return sfilenumJx;
        if (sfilenumJx) closefileJx(sfilenumJx);
        sfilenumJx = 0;  // closed: an open that fails below leaves none
        const std::string &path = sfontfileJx.empty() ? std::string(SFONTNAME) : sfontfileJx;
        sfilenumJx = setupfileJx(path.c_str(), 0, -1);
        if (!sfilenumJx) jxerrorJx("Unable to open TRAZIO stroked font file (jxfonts.0)\n");
        sfileext = number;
        return sfilenumJx;
    }
    if (!ufilenumJx) {
        const char *path = ufontfileJx.empty() ? "font0" : ufontfileJx.c_str();
        // for reading and writing, created when missing; a font0 that may not
        // be written is still read
        ufilenumJx = setupfileJx(path, 1, -1);
        if (!ufilenumJx) ufilenumJx = setupfileJx(path, 0, 0);
        if (!ufilenumJx) jxerrorJx("Unable to open user font file (font0)\n");
    }
    return ufilenumJx;
}

namespace {

// Reads the raw words of glyph code from the character table at location:
// at most limit bytes of them into raw, the last-word index into *last.
// False when the code has no glyph. An entry that points outside the file,
// a glyph too short for its header or longer than maxwords is a damaged
// file.
bool readglyph(int16_t slot, int32_t location, int16_t code, int16_t font, int64_t maxwords, int32_t limit,
               std::vector<uint8_t> &raw, int32_t *last) {
    if (code < 0 || code > 127) return false;  // the table has 128 entries
    int64_t entry = static_cast<int64_t>(location) + 8 * code;
    if (!inside(slot, entry, 8)) return false;  // a user font file not yet holding a table
    int32_t first = fileint32Jx(slot, static_cast<int32_t>(entry));
    *last = fileint32Jx(slot, static_cast<int32_t>(entry + 4));
    if (first == 0) return false;
    int64_t at = static_cast<int64_t>(location) + 1022 + 2 * static_cast<int64_t>(first);
    if (first < 0 || *last < 3 || *last >= maxwords || !inside(slot, at, 2 * (static_cast<int64_t>(*last) + 1)))
        damaged(font);
    auto n = static_cast<int32_t>(std::min<int64_t>(2 * (static_cast<int64_t>(*last) + 1), limit));
    raw.assign(static_cast<size_t>(n), 0);
    for (int32_t done = 0; done < n;) {  // transfers of at most 32767 bytes
        auto part = static_cast<int16_t>(std::min(n - done, 32766));
        xreadJx(slot, static_cast<int32_t>(at + done), part, raw.data(), done);
        done += part;
    }
    return true;
}

// Decodes the header words of a glyph (width, extent, bearings, each
// possibly after a scale escape) into height, width, descent, ascent, left
// and right bearing; leaves *p at the first point word and the shifts in
// *sx, *sy.
void decodehead(const std::vector<uint8_t> &raw, int16_t font, int *p, int *sx, int *sy, int v[6]) {
    auto n = static_cast<int>(raw.size());
    *p = 2, *sx = 0, *sy = 0;
    auto escape = [&] {
        if (*p + 3 < n && raw[*p] == 127 && raw[*p + 1] == 7) {
            *sx = raw[*p + 2], *sy = raw[*p + 3];
            *p += 4;
        }
        if (*sx > 15 || *sy > 15 || *p + 1 >= n) damaged(font);
    };
    escape();
    int width = raw[*p + 1] << *sx;
    *p += 2;
    escape();
    int a = static_cast<int8_t>(raw[*p]) * (1 << *sy), b = static_cast<int8_t>(raw[*p + 1]) * (1 << *sy);
    *p += 2;
    escape();
    int l = static_cast<int8_t>(raw[*p]) * (1 << *sx), r = static_cast<int8_t>(raw[*p + 1]) * (1 << *sx);
    *p += 2;
    v[0] = a + b, v[1] = width, v[2] = a, v[3] = b, v[4] = l, v[5] = r;
}

int16_t fitted(int v, int16_t font) {
    if (v < INT16_MIN || v > INT16_MAX) damaged(font);
    return static_cast<int16_t>(v);
}

// The record of font f (1..99) in the stroked file: its position, and the
// table location; font 1's record stands in for numbers beyond the count.
void fontrecord(int16_t slot, int16_t f, int32_t *head, int32_t *location) {
    if (!inside(slot, 1, 24)) damaged(f);
    int32_t count = fileint32Jx(slot, 1);
    *head = 20 * (count < f ? 1 : f) - 15;
    if (!inside(slot, *head, 20)) damaged(f);
    *location = fileint32Jx(slot, *head);
}

}  // namespace

bool glyphpointsJx(int16_t slot, int32_t location, int16_t code, int16_t font, std::vector<int16_t> &out,
                   int64_t maxwords) {
    std::vector<uint8_t> raw;
    int32_t last;
    if (location == 0 || !readglyph(slot, location, code, font, maxwords, INT32_MAX, raw, &last)) return false;
    out.assign(2 * static_cast<size_t>(last) + 12, 0);
    int p, sx, sy, head[6];
    decodehead(raw, font, &p, &sx, &sy, head);
    for (int k = 0; k < 6; ++k) out[1 + k] = fitted(head[k], font);
    auto n = static_cast<int>(raw.size());
    size_t j = 7;  // next value of the point list
    bool ended = false;
    for (int k = 4; k <= last && p + 1 < n; ++k) {
        int x, y;
        if (raw[p] != 127) {
            x = raw[p] << sx, y = raw[p + 1] << sy;
            p += 2;
        } else if (raw[p + 1] == 7) {
            if (p + 5 >= n) break;
            sx = raw[p + 2], sy = raw[p + 3];
            if (sx > 15 || sy > 15) damaged(font);
            x = raw[p + 4] << sx, y = raw[p + 5] << sy;
            p += 6;
        } else {
            x = -1000, y = raw[p + 1];
            p += 2;
        }
        out[j] = fitted(x, font);
        out[j + 1] = fitted(y, font);
        j += 2;
        if (raw[p - 2] == 127 && raw[p - 1] == 0) {
            ended = true;
            break;
        }
    }
    if (!ended) {
        // no end word: the last pair gives way to the end marker, and one
        // more end marker follows
        if (j > 7) j -= 2;
        out[j] = -1000, out[j + 1] = 0;
        out[j + 2] = -1000, out[j + 3] = 0;
    }
    return true;
}

int16_t traziocharJx(int16_t font, int16_t code, int16_t *buffer) {
    int16_t slot = setsfontfileJx(font < 1 ? 0 : 1, 0);
    std::vector<int16_t> glyph;
    if (!glyphpointsJx(slot, sfontlocJx, code, font, glyph, maxcharsize)) return 0;
    // the glyph's last-word index is below maxcharsize, so its list with its
    // end marker fits the 2 * maxcharsize + 2 values of the buffer
    std::copy_n(glyph.begin() + 1, std::min<int64_t>(glyph.size(), 2 * int64_t(maxcharsize) + 2) - 1, buffer + 1);
    return 1;
}

int16_t fontrecordJx(int16_t font, int32_t *location, int16_t *height) {
    if (font >= 0 && font == curfontJx) {
        *location = sfontlocJx;
        *height = curfontheightJx;
        return setsfontfileJx(font % 100 ? 1 : 0, 0);
    }
    // device fonts, and numbers that DFONT would not select, measure as font 1
    int16_t f = font < 0 || font >= 100 ? 1 : font;
    int16_t slot = setsfontfileJx(f ? 1 : 0, 0);
    int32_t head = 1;
    *location = 21;
    if (f != 0) {
        fontrecord(slot, f, &head, location);
        if (*location == 0 && f != 1) fontrecord(slot, 1, &head, location);
    }
    *height = inside(slot, head + 8, 4) ? static_cast<int16_t>(fileint32Jx(slot, head + 8)) : 1;
    if (*height <= 0) *height = 1;
    return slot;
}

int16_t glyphheadJx(int16_t slot, int32_t location, int16_t code, int16_t font, int16_t *w, int16_t *a,
                    int16_t *b, int16_t *l, int16_t *r) {
    std::vector<uint8_t> raw;
    int32_t last;
    if (location == 0 || !readglyph(slot, location, code, font, INT32_MAX, 20, raw, &last)) return 0;
    int p, sx, sy, v[6];
    decodehead(raw, font, &p, &sx, &sy, v);
    *w = fitted(v[1], font), *a = fitted(v[2], font), *b = fitted(v[3], font);
    *l = fitted(v[4], font), *r = fitted(v[5], font);
    return 1;
}

// Sizes the glyph and stroke buffers for a font of maximum word count m and
// takes its nominal height and flags.
static void usefont(int32_t m, int32_t height, int32_t flags);

int16_t DFONT(int16_t n) {
    int16_t result = 1;
    for (;;) {
        if (n == curfontJx) return result;
        if (n < 0) {
            if (distblJx.textkind == 1 && -n <= distblJx.devfonts) {
                curfontJx = n;
                return result;
            }
            n = 1, result = 0;
            continue;
        }
        if (!textswJx) inittextJx();
        int16_t high = n / 100, f = n % 100;
        // No font is chosen while the file is opened and read and the
        // buffers sized: a failure on the way (an allocation, a damaged file)
        // leaves none, so that the next selection or text starts again
        // instead of using a half set-up font (its glyphs then read as a
        // damaged file until the display was opened again).
        curfontJx = -1000;
        int16_t slot = setsfontfileJx(f, 0);
        int32_t head = 1, location = 21;
        if (f != 0) fontrecord(slot, f, &head, &location);
        if (high != 0 || location == 0) {
            n = 1, result = 0;
            continue;
        }
        int32_t m = 0, height = 0, flags = 0;
        if (inside(slot, head, 16)) {
            m = fileint32Jx(slot, head + 4);
            height = fileint32Jx(slot, head + 8);
            flags = fileint32Jx(slot, head + 12);
        }
        if (f != 0) {
            sfontlocJx = location;
            // the table inside the file, and no glyph longer than the file
            if (!inside(slot, location, 1024) || m < 1 || m > filesizeJx(slot) / 2 ||
                static_cast<int16_t>(height) <= 0)
                damaged(f);
        } else {
            sfontlocJx = 21;
            // a new user font file holds no header yet
            if (m < 0 || m > std::max(filesizeJx(slot) / 2, 1)) damaged(f);
            m = std::max(m, 1);
        }
        usefont(m, height, flags);
        curfontJx = n;
        return result;
    }
}

static void usefont(int32_t m, int32_t height, int32_t flags) {
    if (m > maxcharsize || (flags & 3)) {
        // the old buffer is gone before the new one is asked for
        jxfree(gcharJx);
        gcharJx = nullptr;
        maxcharsize = 0;
        gcharJx = jxnew<int16_t>(2 * static_cast<int64_t>(m) + 2);
        if (strokesJx) jxbigfree(strokesJx);
        strokesJx = nullptr;
        strokesizeJx = 0;
        if (!(flags & 3)) {
            strokesizeJx = 2 * m + 2;
            strokesJx = static_cast<double *>(jxbigallocJx(strokesizeJx, sizeof(double)));
        } else {
            fsalloc(m, curscaleJx);
        }
    }
    maxcharsize = m;
    curfontheightJx = std::max<int16_t>(static_cast<int16_t>(height), 1);
    fillsw = flags & 1;
    splineswJx = (flags >> 1) & 1;
    arcsw = (flags >> 2) & 1;
}

void DPUSHF() { chunkpush(fstackJx, curfontJx); }

void DPOPF() {
    int16_t f;
    DFONT(chunkpop(fstackJx, f) ? f : 1);
}

void DFLUSHF() {
    chunkflush(fstackJx);
    DFONT(1);
}

int16_t DENQF() { return curfontJx; }

void growbufferJx(double *&buf, int32_t &size, int64_t want, bool big) {
    if (size >= want) return;
    // the old buffer is gone before the new one is asked for: a failure (a
    // fatal error that abandons the caller) must leave no dangling pointer
    if (big) jxbigfree(buf);
    else jxfree(buf);
    buf = nullptr;
    size = 0;
    if (big) {
        buf = static_cast<double *>(jxbigallocJx(want, sizeof(double)));
    } else {
        buf = jxnew<double>(want);
    }
    size = static_cast<int32_t>(want);
}

void fsalloc(int32_t m, double height) {
    // the text height in pixels, and the sizes computed wide: a large height
    // must not wrap them round
    double px = height * dvydwyJx * distblJx.yinches * distblJx.yppi;
    int64_t p = std::isfinite(px) && px > 0 ? static_cast<int64_t>(std::min(px, 1e8)) : 0;
    int64_t t = 4 * (2 * p + m + 1) + 8;
    growbufferJx(tempfJx, tempfsizeJx, 2 * t);
    growbufferJx(strokesJx, strokesizeJx, 4 * t, true);
    if (tlsizeJx < t) {
        int32_t s = tlsizeJx;
        growbufferJx(linevJx, tlsizeJx, t);
        growbufferJx(tangentJx, s, t);
    }
    growbufferJx(fnJx, fnsizeJx, t);
}

namespace {

void write32(int16_t slot, int32_t position, int32_t v) {
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    reverse4Jx(b);
    xwriteJx(slot, position, 4, b, 0);
}

// A matrix element reduced to a byte.
int bytevalue(double v) { return std::isfinite(v) && std::fabs(v) < 1e15 ? static_cast<int>(static_cast<int64_t>(v) & 0xFF) : 0; }

}  // namespace

void DUCHAR(int16_t code, const double *matrix) {
    if (code < 0 || code > 127) jxerrorJx("DUCHAR: character code must lie in 0 to 127\n");
    int32_t rows, cols;
    std::memcpy(&rows, matrix, 4);
    std::memcpy(&cols, reinterpret_cast<const char *>(matrix) + 4, 4);
    if (cols != 2 || rows < 1) jxerrorJx("DUCHAR: the character must be a matrix of two columns\n");
    auto cell = [&](int32_t r, int c) { return bytevalue(matrix[2 * (r - 1) + c]); };
    // the end row, and the flags of the segment kinds in front of it
    int32_t end = 0, flags = 0;
    for (int32_t r = 1; r <= rows && !end; ++r) {
        if (cell(r, 1) != 127) continue;
        switch (cell(r, 2)) {
        case 0: end = r; break;
        case 2: flags |= 4; break;
        case 3: case 4: flags |= 2; break;
        case 6: flags |= 1; break;
        default: break;
        }
    }
    if (!end) jxerrorJx("DUCHAR: the character has no end row (127, 0)\n");
    if (end < 4) jxerrorJx("DUCHAR: the character needs its width, extent and bearing rows\n");
    int16_t slot = setsfontfileJx(0, 0);
    int32_t size = filesizeJx(slot), maxwords = 0, height = 0, count = 1026;
    if (size == 0) {
        const uint8_t endword[2] = {127, 0};
        xwriteJx(slot, 1045, 2, endword, 0);
        size = 1046;
    } else {
        if (size < 1046 || size % 2) damaged(0);
        maxwords = fileint32Jx(slot, 5);
        height = fileint32Jx(slot, 9);
        flags |= fileint32Jx(slot, 13);
        count = fileint32Jx(slot, 17);
    }
    if (static_cast<int64_t>(size) + 2 * end > INT32_MAX) jxerrorJx("DUCHAR: the user font file is full\n");
    // the reader takes the words up to the last-word index, which must stay
    // below the maximum word count
    maxwords = std::max(maxwords, end + 1);
    count += 2 * end;
    // the height: the ascent after the scale escapes in front of the width
    // and extent rows
    int32_t r = 1, shift = 0;
    if (cell(1, 1) == 127 && cell(1, 2) == 7) shift = cell(2, 2), r = 3;
    ++r;
    if (r + 1 <= end && cell(r, 1) == 127 && cell(r, 2) == 7) shift = cell(r + 1, 2), r += 2;
    if (r <= end && shift <= 15) height = std::max(height, static_cast<int8_t>(cell(r, 2)) * (1 << shift));
    // the bytes: the code in place of the width row's first byte (unless
    // the row is a scale escape, which then keeps its meaning)
    std::vector<uint8_t> bytes(2 * static_cast<size_t>(end));
    for (int32_t k = 0; k < 2 * end; ++k) bytes[k] = static_cast<uint8_t>(bytevalue(matrix[k + 1]));
    if (!(cell(1, 1) == 127 && cell(1, 2) == 7)) bytes[0] = static_cast<uint8_t>(code);
    for (int32_t done = 0; done < 2 * end;) {
        auto part = static_cast<int16_t>(std::min(2 * end - done, 32766));
        xwriteJx(slot, size + 1 + done, part, bytes.data(), done);
        done += part;
    }
    write32(slot, 21 + 8 * code, (size - 1044) / 2);
    write32(slot, 25 + 8 * code, end);
    write32(slot, 1, 21);
    write32(slot, 5, maxwords);
    write32(slot, 9, height);
    write32(slot, 13, flags);
    write32(slot, 17, count);
    // the user font in use sees its new character at once
    if (curfontJx == 0) {
        flushcacheJx();
        usefont(maxwords, height, flags);
    }
}

void closefontsJx() {
    if (exafileswJx) {
        closefileJx(sfilenumJx);
        closefileJx(ufilenumJx);
        closefileJx(bfilenumJx);
    }
    sfilenumJx = ufilenumJx = bfilenumJx = 0;
    btextswJx = 0;
    jxfree(gcharJx);
    gcharJx = nullptr;
    maxcharsize = 0;
    jxbigfree(strokesJx);
    jxfree(tempfJx);
    strokesJx = tempfJx = nullptr;
    strokesizeJx = tempfsizeJx = 0;
}

}  // namespace trazio
