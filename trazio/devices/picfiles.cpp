// Picture and patch files: built whole in memory as big-endian records and
// written through the cached-file layer; read whole and parsed with every
// count and position checked against the file's size before anything of the
// library is changed, so that a damaged file changes nothing.
#include "trazio/devices/picfiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "trazio/core/clipbox.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/picture.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/text.h"
#include "trazio/core/transform.h"
#include "trazio/raster/cachefile.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/patch.h"

namespace trazio {

constexpr uint32_t PICTUREBIT = 0x80000000u;  // entry position of a picture, not a block
constexpr int32_t PICRECORD = 68;             // bytes of a picture's record
constexpr int32_t PATCHRECORD = 36;           // bytes of a patch's record
constexpr int16_t POOLPAGES = 10, POOLFILES = 5;

static int32_t filecounter = 0;  // names the unnamed picture and patch files of the run

void resetfilecounterJx() { filecounter = 0; }

static std::string filename(const char *name, const char *ext) {
    if (name && *name) return name;
    return std::to_string(filecounter++) + ext;
}

// ---- big-endian records in memory ----

struct bewriter {
    std::vector<uint8_t> b;
    int32_t pos() const { return static_cast<int32_t>(b.size()) + 1; }  // 1-based position of the next byte
    void u8(uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
    void i16(int32_t v) { u8(static_cast<uint32_t>(v) >> 8), u8(static_cast<uint32_t>(v)); }
    void i32(int64_t v) {
        for (int s = 24; s >= 0; s -= 8) u8(static_cast<uint32_t>(v >> s));
    }
    void f64(double v) {
        uint64_t u = std::bit_cast<uint64_t>(v);
        for (int s = 56; s >= 0; s -= 8) u8(static_cast<uint32_t>(u >> s));
    }
    void zeros(int n) { b.insert(b.end(), static_cast<size_t>(n), 0); }
    void put32(int32_t at, int64_t v) {
        for (int i = 0; i < 4; i++) b[static_cast<size_t>(at - 1 + i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
};

// Reads a file's bytes; every read past the end is the damaged-file error.
struct bereader {
    const std::vector<uint8_t> &b;
    const std::string &name;
    size_t at = 0;  // 0-based
    [[noreturn]] void damaged() const { jxerrorfJx("TRAZIO save file (%s) is damaged\n", name.c_str()); }
    void need(int64_t n) const {
        if (n < 0 || static_cast<uint64_t>(n) > b.size() - at) damaged();
    }
    void seek(int64_t pos) {  // 1-based
        if (pos < 1 || static_cast<uint64_t>(pos) > b.size() + 1) damaged();
        at = static_cast<size_t>(pos - 1);
    }
    uint32_t u8() {
        need(1);
        return b[at++];
    }
    int16_t i16() {
        need(2);
        auto v = static_cast<int16_t>(b[at] << 8 | b[at + 1]);
        at += 2;
        return v;
    }
    uint32_t u32() {
        need(4);
        uint32_t v = static_cast<uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
        at += 4;
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    double f64() {
        uint64_t u = static_cast<uint64_t>(u32()) << 32;
        u |= u32();
        return std::bit_cast<double>(u);
    }
    void bytes(uint8_t *out, int64_t n) {
        need(n);
        std::memcpy(out, b.data() + at, static_cast<size_t>(n));
        at += static_cast<size_t>(n);
    }
};

// ---- files through the cached-file layer ----

// Closes a cached file when the call ends, also by a library error.
struct slotcloser {
    int16_t slot;
    ~slotcloser() { closefileJx(slot); }
};

// A temporary beside the file being written, removed unless it took the
// file's name (a library error unwinds through it).
struct pictemp {
    std::string name;
    bool done = false;
    ~pictemp() {
        if (!done && !name.empty()) unlink(name.c_str());
    }
};

// Writes the file whole or not at all: into a temporary beside it, with the
// old file's permissions, that takes its name once every page is written.
// The old file was removed first (the cached files never shorten a file),
// so that a failed write lost it.
static void writefile(const std::string &name, const std::vector<uint8_t> &bytes) {
    initializebufferpoolJx(POOLPAGES, POOLFILES);
    struct stat st;
    bool old = stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    pictemp temp{name + ".XXXXXX"};
    int fd = mkstemp(temp.name.data());
    if (fd < 0) {
        temp.name.clear();
        jxerrorfJx("TRAZIO save file (%s) cannot be opened\n", name.c_str());
    }
    mode_t mask = umask(0);
    umask(mask);
    int r = fchmod(fd, old ? st.st_mode & 07777 : 0666 & ~mask);
    (void)r;
    close(fd);
    {
        int16_t slot = setupfileJx(temp.name.c_str(), 1, 1);
        if (slot == 0) jxerrorfJx("TRAZIO save file (%s) cannot be opened\n", name.c_str());
        slotcloser closer{slot};
        for (size_t at = 0; at < bytes.size(); at += CFPAGE) {
            auto n = static_cast<int16_t>(std::min<size_t>(CFPAGE, bytes.size() - at));
            xwriteJx(slot, static_cast<int32_t>(at + 1), n, bytes.data(), static_cast<int32_t>(at));
        }
    }
    if (std::rename(temp.name.c_str(), name.c_str()) != 0)
        jxerrorfJx("TRAZIO save file (%s) cannot be opened\n", name.c_str());
    temp.done = true;
}

static std::vector<uint8_t> readfile(const std::string &name) {
    initializebufferpoolJx(POOLPAGES, POOLFILES);
    struct stat st;
    int16_t slot = stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? setupfileJx(name.c_str(), 0, -1) : 0;
    if (slot == 0) jxerrorfJx("TRAZIO save file (%s) does not exist\n", name.c_str());
    slotcloser closer{slot};
    std::vector<uint8_t> bytes(static_cast<size_t>(filesizeJx(slot)));
    for (size_t at = 0; at < bytes.size(); at += CFPAGE) {
        auto n = static_cast<int16_t>(std::min<size_t>(CFPAGE, bytes.size() - at));
        xreadJx(slot, static_cast<int32_t>(at + 1), n, bytes.data(), static_cast<int32_t>(at));
    }
    return bytes;
}

// ---- colour tables ----

static bool palettedevice() { return disidJx >= 0 && distblJx.palette && colordefJx && colorlistJx; }

// The colour tables read from a file, handed out or installed as the flags say.
struct colourtables {
    std::vector<int32_t> defs;
    std::vector<int16_t> map;
};

static void givetables(const colourtables &t, int32_t fileid, int16_t flags, int32_t **colordefs,
                       int16_t **slotmap) {
    if (colordefs) *colordefs = nullptr;
    if (slotmap) *slotmap = nullptr;
    if (t.defs.empty()) return;
    if ((flags & 1) && fileid == disidJx && palettedevice() && t.defs.size() == static_cast<size_t>(maxcolorxJx) + 1 &&
        t.map.size() == static_cast<size_t>(maxcolorpJx) + 1) {
        std::memcpy(colordefJx, t.defs.data(), t.defs.size() * sizeof(int32_t));
        std::vector<int16_t> map = t.map;
        DICOLOR(map.data(), 1);
    }
    if ((flags & 2) && colordefs && slotmap) {
        *colordefs = jxnew<int32_t>(static_cast<int64_t>(t.defs.size()));
        std::memcpy(*colordefs, t.defs.data(), t.defs.size() * sizeof(int32_t));
        *slotmap = jxnew<int16_t>(static_cast<int64_t>(t.map.size()));
        std::memcpy(*slotmap, t.map.data(), t.map.size() * sizeof(int16_t));
    }
}

// ---- pictures ----

// Calls f(word) for every call and block item of a picture; f may rewrite
// the word in place.
template <typename F>
static void eachitem(picture *p, F f) {
    cmdcursor c{p->first, 0, 0, 0};
    while (uint32_t *w = cmdnextJx(c)) {
        if ((*w >> 30) != 3) continue;
        int32_t skip = operandwordsJx(c, *w);
        uint32_t op = *w >> 26;
        if (op == 0x32 || op == 0x33 || op == 0x34) f(*w);
        while (skip-- > 0 && cmdnextJx(c)) {
        }
    }
}

static bool iscall(uint32_t w) { return (w >> 26) == 0x32 || (w >> 26) == 0x33; }

void DSAVE(const char *name, int16_t postedonly) {
    // every posted (and unposted) picture and whatever it calls, each once
    std::vector<void *> objs;
    std::vector<bool> ispic;
    std::unordered_map<const void *, size_t> seen;
    std::vector<picture *> work;
    auto addpicture = [&](picture *p) {
        if (!p || seen.count(p)) return;
        seen[p] = objs.size();
        objs.push_back(p);
        ispic.push_back(true);
        work.push_back(p);
    };
    auto collect = [&](picture *root) {
        addpicture(root);
        while (!work.empty()) {
            picture *p = work.back();
            work.pop_back();
            eachitem(p, [&](uint32_t w) {
                void *o = abstoptrJx(static_cast<int32_t>(w & HANDLEMASK));
                if (!o) return;
                if (iscall(w)) {
                    addpicture(static_cast<picture *>(o));
                } else if (!seen.count(o)) {
                    seen[o] = objs.size();
                    objs.push_back(o);
                    ispic.push_back(false);
                }
            });
        }
    };
    for (picture *p = postedlistJx; p; p = p->next) collect(p);
    if (!postedonly)
        for (picture *p = unpostlistJx; p; p = p->next) collect(p);
    if (objs.empty()) return;

    bewriter w;
    w.i32(disidJx);
    w.i32(static_cast<int64_t>(objs.size()));
    w.zeros(static_cast<int>(8 * objs.size()));
    if (palettedevice()) {
        w.i16(maxcolorxJx);
        for (int i = 0; i <= maxcolorxJx; i++) w.i32(colordefJx[i]);
        w.i16(maxcolorpJx);
        for (int i = 0; i <= maxcolorpJx; i++) w.i16(colorlistJx[i]);
    } else {
        w.i16(0);
    }
    for (size_t i = 0; i < objs.size(); i++) {
        int32_t at = w.pos();
        if (ispic[i]) {
            auto *p = static_cast<picture *>(objs[i]);
            int64_t words = 0;
            for (cmdblock *b = p->first; b; b = b->next) words += b->count;
            w.zeros(8);  // the list links mean nothing in a file
            w.i16(p->state);
            w.zeros(6);
            w.i32(words);
            w.f64(p->priority);
            w.i16(p->refcount);
            w.zeros(2);
            w.f64(p->startx);
            w.f64(p->starty);
            w.f64(p->endx);
            w.f64(p->endy);
            w.i32(p->chain != 0);
            for (cmdblock *b = p->first; b; b = b->next)
                for (int k = 0; k < b->count; k++) w.i32(b->words[k]);
        } else {
            auto *e = static_cast<eblock *>(objs[i]);
            int16_t count = eblockcount(e);
            w.i16(count);
            w.i16(eblockrefs(e));
            for (int k = 1; k <= std::abs(count); k++) w.i32(e[k]);
        }
        w.put32(9 + 8 * static_cast<int32_t>(i), ptrtoabsJx(objs[i]));
        w.put32(13 + 8 * static_cast<int32_t>(i), static_cast<uint32_t>(at) | (ispic[i] ? PICTUREBIT : 0));
    }
    writefile(filename(name, ".pic"), w.b);
}

namespace {

struct picfree {
    void operator()(picture *p) const {
        for (cmdblock *b = p->first; b;) {
            cmdblock *next = b->next;
            jxfree(b);
            b = next;
        }
        jxfree(p);
    }
};
struct blockfree {
    void operator()(eblock *e) const { jxfree(e); }
};

// An object of a picture file while it is read.
struct readobj {
    int32_t id;
    bool ispic;
    int16_t state;  // pictures: the saved state
    std::unique_ptr<picture, picfree> pic;
    std::unique_ptr<eblock, blockfree> block;
    int32_t refs = 0;  // the items of the file that name it
};

}  // namespace

static void setblockhead(eblock *e, int16_t count, int16_t refs) {
    std::memcpy(e, &count, 2);
    std::memcpy(reinterpret_cast<char *>(e) + 2, &refs, 2);
}

jxpicpair *DREAD(const char *name, int16_t flags, int32_t **colordefs, int16_t **slotmap) {
    std::string path = filename(name, ".pic");
    std::vector<uint8_t> bytes = readfile(path);
    bereader r{bytes, path};
    int32_t fileid = r.i32(), n = r.i32();
    if (n < 0 || static_cast<int64_t>(n) * 8 > static_cast<int64_t>(bytes.size())) r.damaged();
    std::vector<readobj> objs(static_cast<size_t>(n));
    std::vector<uint32_t> places(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++) {
        objs[static_cast<size_t>(i)].id = r.i32();
        places[static_cast<size_t>(i)] = r.u32();
    }
    colourtables tables;
    int16_t c = r.i16();
    if (c < 0) r.damaged();
    if (c > 0) {
        tables.defs.resize(static_cast<size_t>(c) + 1);
        r.need(4 * (static_cast<int64_t>(c) + 1));
        for (auto &d : tables.defs) d = r.i32();
        int16_t slots = r.i16();
        if (slots < 0) r.damaged();
        tables.map.resize(static_cast<size_t>(slots) + 1);
        r.need(2 * (static_cast<int64_t>(slots) + 1));
        for (auto &m : tables.map) m = r.i16();
    }
    std::unordered_map<int32_t, size_t> byid;  // the objects by their identifiers in the file
    for (size_t i = 0; i < objs.size(); i++) {
        readobj &o = objs[i];
        o.ispic = (places[i] & PICTUREBIT) != 0;
        r.seek(places[i] & ~PICTUREBIT);
        if (o.ispic) {
            r.need(PICRECORD);
            size_t start = r.at;
            r.at += 8;
            o.state = r.i16();
            r.at += 6;
            int32_t words = r.i32();
            double priority = r.f64();
            r.at += 4;  // the saved reference count is counted again below
            double sx = r.f64(), sy = r.f64(), ex = r.f64(), ey = r.f64();
            r.at = start + PICRECORD;
            if (words < 0) r.damaged();
            r.need(4 * static_cast<int64_t>(words));
            o.pic.reset(jxnew<picture>(1));
            *o.pic = picture{};
            o.pic->priority = priority;
            o.pic->startx = sx, o.pic->starty = sy, o.pic->endx = ex, o.pic->endy = ey;
            cmdblock **tail = &o.pic->first;
            for (int32_t k = 0; k < words || !o.pic->first; k += CMDWORDS) {
                cmdblock *b = jxnew<cmdblock>(1);
                b->next = nullptr;
                b->count = static_cast<int16_t>(std::min<int32_t>(CMDWORDS, words - k));
                for (int j = 0; j < b->count; j++) b->words[j] = r.u32();
                *tail = b;
                tail = &b->next;
            }
        } else {
            int16_t count = r.i16();
            r.i16();  // the saved reference count is counted again below
            int32_t words = std::abs(static_cast<int32_t>(count));
            r.need(4 * static_cast<int64_t>(words));
            o.block.reset(jxnew<eblock>(words + 1));
            setblockhead(o.block.get(), static_cast<int16_t>(-words), 0);
            for (int32_t k = 1; k <= words; k++) o.block.get()[k] = r.u32();
        }
        byid[o.id] = i;
    }
    // Every item names an object of the file by its identifier: point it at
    // that object (after new handles are given below) and count its callers.
    std::vector<std::vector<size_t>> calls(objs.size());
    for (size_t i = 0; i < objs.size(); i++) {
        if (!objs[i].ispic) continue;
        eachitem(objs[i].pic.get(), [&](uint32_t w) {
            auto it = byid.find(static_cast<int32_t>(w & HANDLEMASK));
            if (it == byid.end() || objs[it->second].ispic != iscall(w)) return;
            objs[it->second].refs++;
            if (iscall(w)) calls[i].push_back(it->second);
        });
    }
    // a picture that calls itself, directly or through others, is refused
    std::vector<int> mark(objs.size(), 0);  // 1 on the path, 2 done
    for (size_t s = 0; s < objs.size(); s++) {
        if (mark[s]) continue;
        std::vector<std::pair<size_t, size_t>> walk{{s, 0}};  // a call path: picture, next call to follow
        mark[s] = 1;
        while (!walk.empty()) {
            auto &[v, next] = walk.back();
            if (next < calls[v].size()) {
                size_t u = calls[v][next++];
                if (mark[u] == 1) r.damaged();
                if (mark[u] == 0) mark[u] = 1, walk.push_back({u, 0});
            } else {
                mark[v] = 2;
                walk.pop_back();
            }
        }
    }
    // The file is sound: the objects get their handles and join the library
    // (a character block that no picture calls is left out).
    std::vector<int32_t> handle(objs.size(), 0);
    for (size_t i = 0; i < objs.size(); i++)
        if (objs[i].ispic || objs[i].refs > 0)
            handle[i] = ptrtoabsJx(objs[i].ispic ? static_cast<void *>(objs[i].pic.get()) : objs[i].block.get());
    size_t npics = 0;
    for (size_t i = objs.size(); i-- > 0;) {
        readobj &o = objs[i];
        if (!o.ispic) continue;
        eachitem(o.pic.get(), [&](uint32_t &w) {
            auto it = byid.find(static_cast<int32_t>(w & HANDLEMASK));
            bool found = it != byid.end() && objs[it->second].ispic == iscall(w) && handle[it->second];
            w = (w & ~HANDLEMASK) | static_cast<uint32_t>(found ? handle[it->second] : 0);
        });
        rebuildchainJx(o.pic.get());
        bool listed = o.state == 1 || o.state == 2;
        o.pic->state = 1;
        o.pic->refcount = static_cast<int16_t>(o.refs + (listed ? 1 : 0));
        picture *p = o.pic.release();
        LinkBeforeJx(reinterpret_cast<void **>(listed ? &unpostlistJx : &zombielistJx), p);
        npics++;
    }
    for (readobj &o : objs)
        if (!o.ispic && o.refs > 0) {
            setblockhead(o.block.get(), eblockcount(o.block.get()), static_cast<int16_t>(o.refs));
            o.block.release();
        }
    givetables(tables, fileid, flags, colordefs, slotmap);
    jxpicpair *out = jxnew<jxpicpair>(static_cast<int64_t>(npics) + 1);
    size_t k = 0;
    for (size_t i = 0; i < objs.size(); i++)
        if (objs[i].ispic) out[k++] = {objs[i].id, static_cast<picture *>(abstoptrJx(handle[i]))};
    out[k] = {0, nullptr};
    return out;
}

// ---- patches ----

static int64_t pixelbytes(int64_t w, int64_t h, int64_t depth) { return w * h * depth / 8 + 5; }

// Writes numbers and bytes of an image in binary or as letters (one per
// nibble, 0x40 + n, the low nibble first; a pixel byte high nibble first).
struct imagewriter {
    bewriter &w;
    bool binary;
    void num(int64_t v, int bytes) {
        if (binary) {
            bytes == 2 ? w.i16(static_cast<int32_t>(v)) : w.i32(v);
            return;
        }
        for (int i = 0; i < 2 * bytes; i++) w.u8(0x40 + ((static_cast<uint64_t>(v) >> (4 * i)) & 15));
    }
    void pixels(const uint8_t *p, int64_t n) {
        for (int64_t i = 0; i < n; i++) {
            if (binary) {
                w.u8(p[i]);
            } else {
                w.u8(0x40 + (p[i] >> 4));
                w.u8(0x40 + (p[i] & 15));
            }
        }
    }
};

struct imagereader {
    bereader &r;
    bool binary;
    uint32_t nibble() {
        uint32_t b = r.u8();
        if (b < 0x40 || b > 0x4F) r.damaged();
        return b - 0x40;
    }
    int64_t num(int bytes) {
        if (binary) return bytes == 2 ? r.i16() : r.i32();
        uint64_t v = 0;
        for (int i = 0; i < 2 * bytes; i++) v |= static_cast<uint64_t>(nibble()) << (4 * i);
        return bytes == 2 ? static_cast<int16_t>(v) : static_cast<int32_t>(v);
    }
    void pixels(uint8_t *p, int64_t n) {
        r.need(binary ? n : 2 * n);
        for (int64_t i = 0; i < n; i++) p[i] = binary ? static_cast<uint8_t>(r.u8()) : static_cast<uint8_t>(nibble() << 4 | nibble());
    }
};

void DPATCHWRITE(patch *p, const char *name, int16_t binary) {
    chkpatchJx(p, "DPATCHWRITE");
    int64_t n = pixelbytes(p->width, p->height, p->depth);
    std::vector<uint8_t> pix(static_cast<size_t>(n), 0);
    if ((p->flags & PATCHMEM) && !(p->flags & PATCHSUB)) {
        std::memcpy(pix.data(), p->pixels, static_cast<size_t>(n));
    } else if (p->flags & PATCHMEM) {
        mreadpatch(p, pix.data());
    } else {
        if (!dispswJx) jxerrorJx("DPATCHWRITE: cannot save disabled screenpatch");
        cursorguard bracket;
        if (gsreadpatchJx) gsreadpatchJx(pix.data(), p->xorg, p->yorg, p->width, p->height, p->depth);
    }
    bewriter w;
    w.u8(binary ? 1 : 0);
    imagewriter img{w, binary != 0};
    img.num(disidJx, 2);
    img.num(p->depth, 2);
    img.num(p->width, 2);
    img.num(p->height, 2);
    if (palettedevice()) {
        img.num(maxcolorxJx + 1, 2);
        img.num(maxcolorpJx + 1, 2);
        for (int i = 0; i <= maxcolorxJx; i++) img.num(colordefJx[i], 4);
        for (int i = 0; i <= maxcolorpJx; i++) img.num(colorlistJx[i], 2);
    } else {
        img.num(0, 2);
        if (!binary) img.num(0, 2);
    }
    img.pixels(pix.data(), n);
    // the patch and its sub-patches in preorder, each record naming its first
    // child and next sibling by their positions
    std::vector<const patch *> order;
    std::vector<const patch *> stack{p};
    while (!stack.empty()) {
        const patch *q = stack.back();
        stack.pop_back();
        order.push_back(q);
        if (q != p && q->sibling) stack.push_back(q->sibling);
        if (q->child) stack.push_back(q->child);
    }
    int32_t base = w.pos();
    std::unordered_map<const patch *, int32_t> at;
    for (size_t i = 0; i < order.size(); i++) at[order[i]] = base + PATCHRECORD * static_cast<int32_t>(i);
    for (const patch *q : order) {
        w.i16(q->width);
        w.i16(q->height);
        w.i16(q->flags);
        w.i16(q->depth);
        w.zeros(8);  // the pixels and the link mean nothing in a file
        w.i32(q->child ? at[q->child] : 0);
        w.i32(q != p && q->sibling ? at[q->sibling] : 0);
        w.i16(q->rowlen);
        w.i16(q->xoff);
        w.i16(q->yoff);
        w.i16(q->xorg);
        w.i16(q->yorg);
        w.zeros(2);
    }
    writefile(filename(name, ".pat"), w.b);
}

namespace {

struct patchfree {
    void operator()(patch *p) const { jxfree(p); }
};

}  // namespace

patch *DPATCHREAD(const char *name, int16_t flags, int32_t **colordefs, int16_t **slotmap) {
    std::string path = filename(name, ".pat");
    std::vector<uint8_t> bytes = readfile(path);
    bereader r{bytes, path};
    imagereader img{r, r.u8() == 1};
    auto fileid = static_cast<int32_t>(img.num(2));
    auto depth = static_cast<int16_t>(img.num(2));
    auto width = static_cast<int16_t>(img.num(2));
    auto height = static_cast<int16_t>(img.num(2));
    auto d = static_cast<int32_t>(img.num(2));
    if (width <= 0 || height <= 0 || depth <= 0 || depth > 25 || d < 0) r.damaged();
    colourtables tables;
    if (d > 0 || !img.binary) {
        auto s = static_cast<int32_t>(img.num(2));
        if (s < 0 || (d == 0) != (s == 0)) r.damaged();
        r.need((img.binary ? 1 : 2) * (4 * static_cast<int64_t>(d) + 2 * static_cast<int64_t>(s)));
        tables.defs.resize(static_cast<size_t>(d));
        for (auto &v : tables.defs) v = static_cast<int32_t>(img.num(4));
        tables.map.resize(static_cast<size_t>(s));
        for (auto &v : tables.map) v = static_cast<int16_t>(img.num(2));
    }
    int64_t n = pixelbytes(width, height, depth);
    r.need(img.binary ? n : 2 * n);  // checked before the buffer is made
    std::vector<uint8_t> pix(static_cast<size_t>(n));
    img.pixels(pix.data(), n);
    // The sub-patch records: each read once, inside its parent, at a record's
    // place after the pixels.
    struct pending {
        patch *parent;
        uint32_t childpos;
    };
    std::vector<std::unique_ptr<patch, patchfree>> subs;
    std::vector<std::pair<patch *, patch *>> hang;  // (parent, first child) links, made at the end
    size_t base = r.at + 1;
    patch rootrec{};
    rootrec.width = width, rootrec.height = height;
    uint32_t firstchild = 0;
    if (flags & 4) {
        r.seek(static_cast<int64_t>(base));
        r.need(PATCHRECORD);
        r.at += 16;
        firstchild = r.u32();
    }
    std::vector<bool> used;
    auto readrecord = [&](uint32_t pos, const patch *parent) {
        if (pos < base || (pos - base) % PATCHRECORD != 0) r.damaged();
        size_t slot = (pos - base) / PATCHRECORD;
        if (slot == 0 || (slot < used.size() && used[slot])) r.damaged();  // a record met twice goes round
        if (slot >= used.size()) used.resize(slot + 1, false);
        used[slot] = true;
        r.seek(pos);
        r.need(PATCHRECORD);
        patch q{};
        q.width = r.i16(), q.height = r.i16();
        r.at += 12;
        uint32_t child = r.u32(), sibling = r.u32();
        r.at += 2;
        q.xoff = r.i16(), q.yoff = r.i16();
        if (q.width <= 0 || q.height <= 0 || q.xoff < 0 || q.yoff < 0 || q.xoff + q.width > parent->width ||
            q.yoff + q.height > parent->height)
            r.damaged();
        q.xorg = static_cast<int16_t>(parent->xorg + q.xoff);
        q.yorg = static_cast<int16_t>(parent->yorg + q.yoff);
        return std::tuple{q, child, sibling};
    };
    // preorder walk: (parent, position of the next record of its child chain)
    std::vector<pending> todo;
    if (firstchild) todo.push_back({&rootrec, firstchild});
    while (!todo.empty()) {
        pending t = todo.back();
        todo.pop_back();
        patch *prev = nullptr;
        for (uint32_t pos = t.childpos; pos;) {
            auto [q, child, sibling] = readrecord(pos, t.parent);
            subs.emplace_back(jxnew<patch>(1));
            patch *s = subs.back().get();
            *s = q;
            s->link = t.parent;
            if (prev)
                prev->sibling = s;
            else
                hang.push_back({t.parent, s});
            prev = s;
            if (child) todo.push_back({s, child});
            pos = sibling;
        }
    }
    // The file is sound: the root joins the library with its tree.
    patch *root = DPATCH(nullptr, 0, 0, width, height, depth, pix.data());
    for (auto &s : subs) {
        patch *q = s.get();
        if (q->link == &rootrec) q->link = root;
        q->flags = PATCHSUB | PATCHMEM;
        q->depth = depth;
        q->pixels = root->pixels;
        q->rowlen = width;
    }
    for (auto [parent, child] : hang) (parent == &rootrec ? root : parent)->child = child;
    for (auto &s : subs) s.release();
    givetables(tables, fileid, flags, colordefs, slotmap);
    return root;
}

int32_t *DENQGSTATE(int32_t *state) {
    state[0] = transformswJx;
    state[1] = (windclipswJx ? 1 : 0) + (boxclipswJx ? 2 : 0);
    state[2] = disidJx >= 0 ? 1 : 0;
    state[3] = openpictJx ? ptrtoabsJx(openpictJx) : 0;
    state[4] = dispswJx;
    return state;
}

}  // namespace trazio
