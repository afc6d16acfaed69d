// TRAZIO drawing into memory patches: rectangles a byte at a time where the
// depth allows, one-pixel lines by an integer stepper, and bounded dots.
#include "trazio/raster/mdraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "trazio/raster/patch.h"

namespace trazio {

// Sets bits start..start+count-1 of a depth-1 buffer (bit 0 the most
// significant bit of byte 0) to on; the other bits keep their values.
static void fillbits(uint8_t *buf, int64_t start, int64_t count, bool on) {
    int64_t b = start >> 3;
    int o = int(start & 7);
    if (o + count <= 8) {
        auto m = uint8_t((0xff >> o) & (0xff << (8 - o - count)));
        buf[b] = on ? (buf[b] | m) : (buf[b] & ~m);
        return;
    }
    auto m = uint8_t(0xff >> o);
    buf[b] = on ? (buf[b] | m) : (buf[b] & ~m);
    count -= 8 - o;
    ++b;
    int64_t whole = count >> 3;
    std::memset(buf + b, on ? 0xff : 0, size_t(whole));
    b += whole;
    count &= 7;
    if (count) {
        m = uint8_t(0xff << (8 - count));
        buf[b] = on ? (buf[b] | m) : (buf[b] & ~m);
    }
}

// Sets nibbles start..start+count-1 of a depth-4 buffer to colour.
static void fillnibbles(uint8_t *buf, int64_t start, int64_t count, int32_t colour) {
    auto c = uint8_t(colour & 15);
    uint8_t *byte = buf + (start >> 1);
    if (start & 1) {
        *byte = uint8_t((*byte & 0xf0) | c);
        ++byte;
        --count;
    }
    std::memset(byte, c * 17, size_t(count >> 1));
    byte += count >> 1;
    if (count & 1) *byte = uint8_t((*byte & 0x0f) | c << 4);
}

void mconstfillJx(const patch *p, int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour) {
    int32_t x0 = std::max<int32_t>(x, p->xorg), x1 = std::min<int32_t>(x + width, p->xorg + p->width);
    int32_t y0 = std::max<int32_t>(y, p->yorg), y1 = std::min<int32_t>(y + height, p->yorg + p->height);
    if (x0 >= x1 || y0 >= y1) return;
    int64_t w = x1 - x0;
    for (int32_t row = y0; row < y1; ++row) {
        int64_t first = int64_t(row) * p->rowlen + x0;
        switch (p->depth) {
        case 1: fillbits(p->pixels, first, w, colour & 1); break;
        case 4: fillnibbles(p->pixels, first, w, colour); break;
        case 8: std::memset(p->pixels + first, colour & 0xff, size_t(w)); break;
        default:
            for (int32_t col = x0; col < x1; ++col) msetdotJx(p, col, row, colour);
        }
    }
}

void mdotJx(const patch *p, int32_t x, int32_t y, int32_t colour) {
    if (x >= p->xorg && x < p->xorg + p->width && y >= p->yorg && y < p->yorg + p->height) msetdotJx(p, x, y, colour);
}

// Coordinates beyond this are not drawn: every caller clips to the patch
// first, and the stepper's integer conversions must stay defined.
static constexpr double MLINEMAX = 1073741824.0;

// Pixel numbers are taken by floor, which is the conversion towards zero on
// the non-negative coordinates of a patch and keeps the stepper on the line
// for a line that starts outside it. The stepper counts its error in
// 1/16384 of a pixel in 16 bits; 8192 is half a pixel.
void mline1Jx(const patch *p, double x1, double y1, double x2, double y2, int32_t colour) {
    if (!(std::fabs(x1) < MLINEMAX && std::fabs(y1) < MLINEMAX && std::fabs(x2) < MLINEMAX &&
          std::fabs(y2) < MLINEMAX))
        return;
    bool xmajor = std::fabs(y2 - y1) <= std::fabs(x2 - x1);
    double a1 = xmajor ? x1 : y1, b1 = xmajor ? y1 : x1, a2 = xmajor ? x2 : y2, b2 = xmajor ? y2 : x2;
    if (a2 - a1 < 0) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    double da = a2 - a1, db = b2 - b1;
    auto m0 = int32_t(std::floor(a1 + 0.5)), m1 = int32_t(std::floor(a2 - 0.5));
    if (m1 < m0) {
        m0 = int32_t(std::floor(a1));
        m1 = int32_t(std::floor(a2));
    }
    auto n = int32_t(std::floor(b1));
    if (n == int32_t(std::floor(b2))) {
        if (xmajor)
            mconstfillJx(p, m0, n, m1 - m0 + 1, 1, colour);
        else
            mconstfillJx(p, n, m0, 1, m1 - m0 + 1, colour);
        return;
    }
    int32_t step = db > 0 ? 1 : -1;
    double slope = db / da;
    double b = b1 + ((m0 - a1) + 0.5) * slope - 0.5;
    n = int32_t(std::floor(b + 0.5));
    auto e = int16_t((b - n) * 16384);
    auto inc = int16_t(slope * 16384);
    auto run = [&](auto store) {
        int32_t xlo = p->xorg, xhi = p->xorg + p->width, ylo = p->yorg, yhi = p->yorg + p->height;
        for (;;) {
            int32_t px = xmajor ? m0 : n, py = xmajor ? n : m0;
            if (px >= xlo && px < xhi && py >= ylo && py < yhi) store(px, py);
            if (++m0 > m1) break;
            e = int16_t(e + inc);
            if (e > 8192 || e < -8192) {
                e = int16_t(e - step * 16384);
                n += step;
            }
        }
    };
    // Bytes are stored directly; other depths through the packing.
    if (p->depth == 8) {
        uint8_t *buf = p->pixels, c = uint8_t(colour);
        int64_t row = p->rowlen;
        run([=](int32_t x, int32_t y) { buf[y * row + x] = c; });
    } else {
        run([=](int32_t x, int32_t y) { msetdotJx(p, x, y, colour); });
    }
}

}  // namespace trazio
