// Builds the graphics library's font files from free font data:
//   mkfonts stroked OUTPUT LIST HERSHEYDIR   the stroked fonts "jxfonts.0"
//   mkfonts bitmap OUTPUT LIST PCFDIR        the bitmap fonts "jxbfonts.0"
//
// LIST names one font a line, "NUMBER FILE description" ("#" starts a
// comment): for stroked fonts a Hershey file (.jhf) of the glyphs of ASCII 32
// to 127, for bitmap fonts an uncompressed PCF file of a fixed-width font.
// Every integer written is little-endian; positions stored in the files count
// bytes from 1.
//
// Stroked font file: a 32-bit font count N, then N records of 20 bytes
// (location of the character table, maximum glyph word count, nominal height,
// flags, unused); at each location a table of 128 entries (first word, last
// word index) and the glyph area of 16-bit words behind it. A glyph is word 0
// (not read), the width word, the extent word (descent, ascent), the bearing
// word (left, right), then point words (x, y) from the ink's left edge and
// the descent's bottom, with the markers (127, code) before each segment and
// (127, 0) at the end. Hershey coordinates grow downwards from the glyph's
// centre with the base line at 9; the nominal height is the capital height,
// 21. Codes 27 to 31 of every font hold the marker symbols made here: an open
// circle of two arcs, and a filled circle, square, triangle and diamond.
//
// Bitmap font file: 4 bytes holding the font count, then 99 records of 12
// bytes (location, greatest glyph width and height, unused; location 0 for a
// missing font); at each location 128 glyph headers of 13 bytes (width,
// height, descent, the glyph's ink left and right bearings, ink ascent and
// ink descent, space before and after, 32-bit bitmap offset) and the bitmaps
// behind them. Each glyph is its whole character cell (advance by the font's
// ascent plus descent), rows from the lowest up, bits packed without padding,
// (w * h) / 8 + 1 bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;

[[noreturn]] void die(const std::string &msg) {
    std::fprintf(stderr, "mkfonts: %s\n", msg.c_str());
    std::exit(1);
}

void put8(bytes &b, int v) { b.push_back(static_cast<uint8_t>(v & 0xFF)); }
void put32(bytes &b, int64_t v) {
    for (int i = 0; i < 4; ++i) put8(b, static_cast<int>(v >> (8 * i)));
}
void set32(bytes &b, size_t at, int64_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}
void set16(bytes &b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

struct listentry {
    int number;
    std::string file;
};

std::vector<listentry> readlist(const std::string &path, int maxfont) {
    std::ifstream in(path);
    if (!in) die("cannot read " + path);
    std::vector<listentry> out;
    std::string line;
    int lineno = 0;
    while (std::getline(in, line)) {
        ++lineno;
        std::istringstream ss(line);
        listentry e{};
        std::string first;
        if (!(ss >> first) || first[0] == '#') continue;
        try {
            e.number = std::stoi(first);
        } catch (...) {
            die(path + ":" + std::to_string(lineno) + ": bad font number");
        }
        if (!(ss >> e.file) || e.number < 1 || e.number > maxfont)
            die(path + ":" + std::to_string(lineno) + ": bad font line");
        for (const listentry &o : out)
            if (o.number == e.number) die(path + ":" + std::to_string(lineno) + ": font given twice");
        out.push_back(e);
    }
    if (out.empty()) die(path + ": no fonts");
    return out;
}

void writefile(const std::string &path, const bytes &b) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) die("cannot write " + path);
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    if (std::fclose(f) != 0 || !ok) die("cannot write " + path);
}

// ---------------------------------------------------------------- stroked

constexpr int BASELINE = 9;      // Hershey y of the base line
constexpr int NOMHEIGHT = 21;    // capital height in Hershey units
constexpr int FILLED = 1, ARCS = 4;  // font flags

struct hglyph {
    int left = 0, right = 0;                         // margins
    std::vector<std::vector<std::pair<int, int>>> strokes;
};

// Reads the glyphs of a Hershey file: a line per glyph, columns 1-5 its
// number, 6-8 the count of coordinate pairs (the margins included), then the
// pairs as letters offset from 'R'; " R" lifts the pen. A glyph longer than
// its line continues on the next.
std::vector<hglyph> readjhf(const std::string &path) {
    std::ifstream in(path);
    if (!in) die("cannot read " + path);
    std::vector<hglyph> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 10) continue;
        int count;
        try {
            count = std::stoi(line.substr(5, 3));
        } catch (...) {
            die(path + ": bad glyph line");
        }
        std::string pairs = line.substr(8);
        std::string more;
        while (static_cast<int>(pairs.size()) < 2 * count && std::getline(in, more)) pairs += more;
        if (static_cast<int>(pairs.size()) < 2 * count || count < 1) die(path + ": short glyph");
        hglyph g;
        g.left = pairs[0] - 'R';
        g.right = pairs[1] - 'R';
        bool penup = true;
        for (int k = 1; k < count; ++k) {
            char a = pairs[2 * k], b = pairs[2 * k + 1];
            if (a == ' ' && b == 'R') {
                penup = true;
                continue;
            }
            if (penup) g.strokes.emplace_back();
            penup = false;
            g.strokes.back().emplace_back(a - 'R', b - 'R');
        }
        out.push_back(std::move(g));
    }
    return out;
}

using words = std::vector<std::pair<int, int>>;  // (first byte, second byte)

void checkbyte(int v, bool sign, const std::string &what) {
    if (sign ? (v < -128 || v > 127) : (v < 0 || v > 255)) die(what + " out of range");
}

// The glyph words of a Hershey glyph for character code.
words strokedglyph(const hglyph &g, int code, const std::string &where) {
    words w;
    int l = 0, ink = g.right - g.left, r = 0, a = 0, b = 0, inkleft = 0;
    if (!g.strokes.empty()) {
        int minx = 1000, maxx = -1000;
        for (const auto &s : g.strokes)
            for (auto [x, y] : s) {
                minx = std::min(minx, x);
                maxx = std::max(maxx, x);
                a = std::max(a, y - BASELINE);
                b = std::max(b, BASELINE - y);
            }
        inkleft = minx;
        l = minx - g.left;
        ink = maxx - minx;
        r = g.right - maxx;
    }
    checkbyte(ink, false, where + ": ink width");
    checkbyte(l, true, where + ": left bearing");
    checkbyte(r, true, where + ": right bearing");
    checkbyte(a, true, where + ": descent");
    checkbyte(b, true, where + ": ascent");
    w.push_back({code, 0});
    w.push_back({code, ink});
    w.push_back({a & 0xFF, b & 0xFF});
    w.push_back({l & 0xFF, r & 0xFF});
    for (const auto &s : g.strokes) {
        w.push_back({127, 1});
        for (auto [x, y] : s) {
            int fx = x - inkleft, fy = BASELINE - y + a;
            checkbyte(fx, false, where + ": x");
            checkbyte(fy, false, where + ": y");
            if (fx == 127) die(where + ": x of 127 would read as an escape");
            w.push_back({fx, fy});
        }
    }
    w.push_back({127, 0});
    return w;
}

// The marker symbols of codes 27 to 31, 14 font units wide and high, their
// centre 10 units above the base line (about half the capital height).
words markerglyph(int code) {
    constexpr int side = 14, bottom = 3, bearing = 3;
    const int c = side / 2, mid = bottom + c, top = bottom + side;
    words w{{code, 0}, {code, side}, {0, top}, {bearing, bearing}};
    auto pt = [&](int x, int y) { w.push_back({x, y}); };
    auto circle = [&] {
        w.push_back({127, 2});
        pt(0, mid), pt(c, top), pt(side, mid);
        w.push_back({127, 2});
        pt(side, mid), pt(c, bottom), pt(0, mid);
    };
    switch (code) {
    case 27:  // open circle
        circle();
        break;
    case 28:  // filled circle
        w.push_back({127, 6});
        circle();
        w.push_back({127, 6});
        break;
    case 29:  // filled square
        w.push_back({127, 6});
        w.push_back({127, 1});
        pt(0, bottom), pt(side, bottom), pt(side, top), pt(0, top);
        w.push_back({127, 6});
        break;
    case 30:  // filled triangle, apex up
        w.push_back({127, 6});
        w.push_back({127, 1});
        pt(0, bottom), pt(side, bottom), pt(c, top);
        w.push_back({127, 6});
        break;
    default:  // 31: filled diamond
        w.push_back({127, 6});
        w.push_back({127, 1});
        pt(c, bottom), pt(side, mid), pt(c, top), pt(0, mid);
        w.push_back({127, 6});
        break;
    }
    w.push_back({127, 0});
    return w;
}

int stroked(const std::string &output, const std::string &list, const std::string &dir) {
    std::vector<listentry> fonts = readlist(list, 99);
    int nfonts = 0;
    for (const listentry &e : fonts) nfonts = std::max(nfonts, e.number);
    bytes out;
    put32(out, nfonts);
    out.resize(4 + 20 * nfonts, 0);
    for (const listentry &e : fonts) {
        std::string path = dir + "/" + e.file;
        std::vector<hglyph> glyphs = readjhf(path);
        if (glyphs.size() < 95) die(path + ": fewer than 95 glyphs");
        std::vector<words> table(128);
        for (int code = 32; code <= 126; ++code)
            table[code] = strokedglyph(glyphs[code - 32], code, path + " code " + std::to_string(code));
        for (int code = 27; code <= 31; ++code) table[code] = markerglyph(code);
        size_t location = out.size();  // 0-based offset of the table
        out.resize(location + 1024, 0);
        int word = 1;  // next free word of the glyph area, from 1
        int maxwords = 0;
        for (int code = 0; code < 128; ++code) {
            const words &w = table[code];
            if (w.empty()) continue;
            int last = static_cast<int>(w.size()) - 1;
            set32(out, location + 8 * code, word);
            set32(out, location + 8 * code + 4, last);
            for (auto [b1, b2] : w) {
                put8(out, b1);
                put8(out, b2);
            }
            word += last + 1;
            maxwords = std::max(maxwords, last + 1);
        }
        size_t rec = 4 + 20 * (e.number - 1);
        set32(out, rec, static_cast<int64_t>(location) + 1);
        set32(out, rec + 4, maxwords);
        set32(out, rec + 8, NOMHEIGHT);
        set32(out, rec + 12, FILLED | ARCS);
    }
    writefile(output, out);
    return 0;
}

// ---------------------------------------------------------------- bitmap

// A PCF font, as far as the converter needs it: the font's ascent and
// descent, and per glyph its metrics and bitmap (rows from the top, one bool
// per pixel of the ink box).
struct pcfglyph {
    int lsb = 0, rsb = 0, width = 0, ascent = 0, descent = 0;
    std::vector<std::vector<bool>> rows;
};
struct pcffont {
    int ascent = 0, descent = 0;
    std::vector<pcfglyph> glyphs;
    std::vector<int> encoding;  // code 0..255 -> glyph index or -1
};

constexpr int PCF_ACCELERATORS = 2, PCF_METRICS = 4, PCF_BITMAPS = 8, PCF_BDF_ENCODINGS = 32,
              PCF_BDF_ACCELERATORS = 256;

struct reader {
    const bytes &b;
    size_t pos;
    bool msb;  // byte order of the current table
    std::string where;
    void need(size_t n) const {
        if (pos + n > b.size()) die(where + ": truncated");
    }
    int u8() {
        need(1);
        return b[pos++];
    }
    int s16() {
        need(2);
        int v = msb ? (b[pos] << 8 | b[pos + 1]) : (b[pos + 1] << 8 | b[pos]);
        pos += 2;
        return static_cast<int16_t>(v);
    }
    int64_t s32() {
        need(4);
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[pos + i]) << (msb ? 8 * (3 - i) : 8 * i);
        pos += 4;
        return static_cast<int32_t>(v);
    }
    int32_t le32() {  // table formats are always little-endian
        bool m = msb;
        msb = false;
        int32_t v = static_cast<int32_t>(s32());
        msb = m;
        return v;
    }
};

pcffont readpcf(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) die("cannot read " + path);
    bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    reader r{b, 0, false, path};
    if (b.size() < 8 || b[0] != 1 || b[1] != 'f' || b[2] != 'c' || b[3] != 'p') die(path + ": not a PCF file");
    r.pos = 4;
    int32_t ntables = r.le32();
    struct toc {
        int32_t type, format, size, offset;
    };
    std::vector<toc> tables;
    for (int i = 0; i < ntables; ++i) {
        toc t{};
        t.type = r.le32();
        t.format = r.le32();
        t.size = r.le32();
        t.offset = r.le32();
        tables.push_back(t);
    }
    auto find = [&](int type) -> const toc * {
        for (const toc &t : tables)
            if (t.type == type) return &t;
        return nullptr;
    };
    auto open = [&](const toc &t) -> int32_t {
        r.pos = static_cast<size_t>(t.offset);
        int32_t format = r.le32();
        r.msb = (format & 4) != 0;
        return format;
    };
    pcffont f;
    const toc *acc = find(PCF_BDF_ACCELERATORS);
    if (!acc) acc = find(PCF_ACCELERATORS);
    const toc *met = find(PCF_METRICS), *bits = find(PCF_BITMAPS), *enc = find(PCF_BDF_ENCODINGS);
    if (!acc || !met || !bits || !enc) die(path + ": a table is missing");

    open(*acc);
    r.pos += 8;  // the switches and padding
    f.ascent = static_cast<int>(r.s32());
    f.descent = static_cast<int>(r.s32());

    int32_t format = open(*met);
    int64_t nglyphs;
    bool compressed = (format & 0xFFFFFF00) == 0x100;
    nglyphs = compressed ? r.s16() : r.s32();
    if (nglyphs < 0) die(path + ": bad metrics count");
    f.glyphs.resize(nglyphs);
    for (pcfglyph &g : f.glyphs) {
        if (compressed) {
            g.lsb = r.u8() - 0x80, g.rsb = r.u8() - 0x80, g.width = r.u8() - 0x80;
            g.ascent = r.u8() - 0x80, g.descent = r.u8() - 0x80;
        } else {
            g.lsb = r.s16(), g.rsb = r.s16(), g.width = r.s16();
            g.ascent = r.s16(), g.descent = r.s16();
            r.s16();
        }
    }

    format = open(*bits);
    if (r.s32() != nglyphs) die(path + ": bitmap count differs from metrics count");
    std::vector<int64_t> offsets(nglyphs);
    for (auto &o : offsets) o = r.s32();
    int64_t sizes[4];
    for (auto &s : sizes) s = r.s32();
    size_t data = r.pos;
    int pad = 1 << (format & 3), unit = 1 << ((format >> 4) & 3);
    bool bitmsb = (format & 8) != 0, bytemsb = (format & 4) != 0;
    if (static_cast<int64_t>(data) + sizes[format & 3] > static_cast<int64_t>(b.size())) die(path + ": truncated bitmaps");
    for (int64_t i = 0; i < nglyphs; ++i) {
        pcfglyph &g = f.glyphs[i];
        int w = g.rsb - g.lsb, h = g.ascent + g.descent;
        if (w < 0 || h < 0) die(path + ": bad glyph box");
        int stride = (w + 8 * pad - 1) / (8 * pad) * pad;
        size_t base = data + static_cast<size_t>(offsets[i]);
        if (offsets[i] < 0 || base + static_cast<size_t>(stride) * h > b.size()) die(path + ": bitmap out of the file");
        g.rows.assign(h, std::vector<bool>(w));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int byte = x / 8;
                if (bytemsb != bitmsb && unit > 1) byte = byte / unit * unit + (unit - 1 - byte % unit);
                uint8_t v = b[base + static_cast<size_t>(stride) * y + byte];
                int bit = bitmsb ? 7 - x % 8 : x % 8;
                g.rows[y][x] = (v >> bit) & 1;
            }
    }

    open(*enc);
    int min2 = r.s16(), max2 = r.s16(), min1 = r.s16(), max1 = r.s16();
    r.s16();  // default character
    f.encoding.assign(256, -1);
    for (int b1 = min1; b1 <= max1; ++b1)
        for (int b2 = min2; b2 <= max2; ++b2) {
            int idx = r.s16() & 0xFFFF;
            if (b1 == 0 && b2 >= 0 && b2 < 256 && idx != 0xFFFF && idx < nglyphs) f.encoding[b2] = idx;
        }
    return f;
}

int bitmap(const std::string &output, const std::string &list, const std::string &dir) {
    std::vector<listentry> fonts = readlist(list, 99);
    bytes out;
    put32(out, static_cast<int64_t>(fonts.size()));
    out.resize(4 + 12 * 99, 0);
    for (const listentry &e : fonts) {
        std::string path = dir + "/" + e.file;
        pcffont f = readpcf(path);
        size_t location = out.size();
        out.resize(location + 128 * 13 + 1, 0);  // one byte so that offsets start at 1
        int maxw = 0, maxh = 0;
        for (int code = 32; code <= 126; ++code) {
            int gi = f.encoding[code];
            if (gi < 0) die(path + ": no glyph for code " + std::to_string(code));
            const pcfglyph &g = f.glyphs[gi];
            int w = g.width, h = f.ascent + f.descent;
            std::string where = path + " code " + std::to_string(code);
            checkbyte(w, true, where + ": width");
            checkbyte(h, true, where + ": height");
            // the cell, rows from the lowest up
            std::vector<bool> cell(static_cast<size_t>(w) * h);
            for (int y = 0; y < g.ascent + g.descent; ++y) {
                int cy = f.ascent - g.ascent + y;  // from the cell's top
                if (cy < 0 || cy >= h) continue;
                for (int x = 0; x < g.rsb - g.lsb; ++x) {
                    int cx = g.lsb + x;
                    if (cx < 0 || cx >= w || !g.rows[y][x]) continue;
                    cell[static_cast<size_t>(h - 1 - cy) * w + cx] = true;
                }
            }
            int64_t offset = static_cast<int64_t>(out.size() - (location + 128 * 13));
            size_t nbytes = static_cast<size_t>(w) * h / 8 + 1;
            size_t start = out.size();
            out.resize(start + nbytes, 0);
            for (size_t k = 0; k < cell.size(); ++k)
                if (cell[k]) out[start + k / 8] |= static_cast<uint8_t>(0x80 >> (k % 8));
            size_t hdr = location + 13 * code;
            int vals[9] = {w, h, f.descent, g.lsb, g.rsb, g.ascent, g.descent, 0, 0};
            for (int k = 0; k < 9; ++k) {
                checkbyte(vals[k], true, where + ": metric");
                out[hdr + k] = static_cast<uint8_t>(vals[k] & 0xFF);
            }
            set32(out, hdr + 9, offset);
            maxw = std::max(maxw, w);
            maxh = std::max(maxh, h);
        }
        size_t rec = 4 + 12 * (e.number - 1);
        set32(out, rec, static_cast<int64_t>(location) + 1);
        set16(out, rec + 4, maxw);
        set16(out, rec + 6, maxh);
    }
    writefile(output, out);
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: mkfonts stroked|bitmap OUTPUT LIST DIR\n");
        return 2;
    }
    std::string kind = argv[1];
    if (kind == "stroked") return stroked(argv[2], argv[3], argv[4]);
    if (kind == "bitmap") return bitmap(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "mkfonts: unknown kind %s\n", argv[1]);
    return 2;
}
