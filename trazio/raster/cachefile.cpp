// TRAZIO cached files: a fixed pool of 2048-byte page buffers over up to a
// few open files, found by hashing, replaced least recently used first.
#include "trazio/raster/cachefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "trazio/raster/jxmem.h"

namespace trazio {

// Moves bytes between callers and files through page buffers shared by all open files. A transfer
// is range-checked, split at page boundaries and served page by page: findpage searches the hash
// chains, and on a miss fetchbuffer empties the oldest buffer, writing its page out first if it is
// dirty. Writes go to the file at once or stay in the buffer, as the slot's inhibit flag says. The
// pool must exist before any transfer, and setupfileJx makes a default one if needed. Failed page
// operations leave their status in IOSWJx and end in ioerr.
int16_t NUMBUFSJx = 0;    // set when the pool is created or resized; read here
int16_t MAXOFILESJx = 0;  // set when the pool is created; read here
int16_t IOSWJx = 0;       // set by every page-level operation; read by ioerr

namespace {

// One file slot (1 to MAXOFILESJx; slot 0 is never handed out).
struct cfslot {
    int16_t inuse;     // 1 while a file occupies the slot
    int32_t fd;        // descriptor, -1 when none
    int32_t curpage;   // the page the next page transfer moves (from 1)
    int32_t logsize;   // bytes: size at open, raised by every write
    int32_t physsize;  // bytes the file really holds
    int16_t inhibit;   // 1 write-back, 0 write-through
};
// The slots live in raw memory from jxallocJx and are set by plain assignment, so the type must
// need no constructor.
static_assert(std::is_trivially_copyable_v<cfslot>);

cfslot *slots = nullptr;       // MAXOFILESJx + 1 slots
// With 5 files, page 7 of slot 3 has the key 5 * 7 + 3 - 1 = 37; back again, 37 % 5 + 1 = 3 and 37
// / 5 = 7. Pages count from 1, so a key is at least MAXOFILESJx, which leaves 0 and the sign free
// as marks.
int16_t *keys = nullptr;       // per buffer: 0 empty, else +-(MAXOFILESJx * page + slot - 1), negative dirty
// Each chain is a ring through its negative head index, and an empty chain has its head linked to
// itself. A link of 0 means that the buffer is in no chain, so index 0 cannot be a head.
int16_t *hashbase = nullptr;   // hash links, indices -NUMBUFSJx (bucket heads) to NUMBUFSJx
int16_t *hashlink = nullptr;   // hashbase + NUMBUFSJx
// From the sentinel, agefwd leads to the most recently used buffer and agebwd to the least
// recently used.
int16_t *agefwd = nullptr;     // age ring, 0 the sentinel; -1 marks a held buffer
int16_t *agebwd = nullptr;
char *pages = nullptr;         // NUMBUFSJx pages, buffer b at (b - 1) * CFPAGE
char *zeropage = nullptr;      // CFPAGE zero bytes, made for the first gap

constexpr int16_t POSRANGE = 6;  // status of a position the keys cannot address

char *pageof(int b) { return pages + static_cast<size_t>(b - 1) * CFPAGE; }

bool slotopen(int slot) {
    return slots && slot >= 1 && slot <= MAXOFILESJx && slots[slot].inuse && slots[slot].fd >= 0;
}

// ---------------------------------------------------------------- lower level

void EOPEN(int slot, const char *path, int readwrite, int create, int16_t *status) {
    *status = 0;
    int fd = -1;
    // create 1 goes straight to the creating open; 0 tries an existing file first and creates one
    // if that fails; any other value needs an existing file and reports 4. The creating open has
    // no O_TRUNC, so existing contents stay, and it is read-write whatever readwrite says.
    if (create != 1) {
        fd = ::open(path, (readwrite ? O_RDWR : O_RDONLY) | O_CLOEXEC);
        if (fd < 0 && create != 0) {
            *status = 4;
            return;
        }
    }
    if (fd < 0) {
        fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            *status = 5;
            return;
        }
    }
    struct stat st;
    // Sizes are kept in 32-bit fields, so a longer file is refused.
    if (fstat(fd, &st) != 0 || st.st_size > INT32_MAX) {
        ::close(fd);
        *status = 2;
        return;
    }
    slots[slot].fd = fd;
    slots[slot].logsize = slots[slot].physsize = static_cast<int32_t>(st.st_size);
}

void ECLOSE(int slot) {
    if (slot >= 0 && slots[slot].fd >= 0) {
        ::close(slots[slot].fd);
        slots[slot].fd = -1;
    }
}

void SETIO(int slot, int page) {
    if (slot >= 0 && slots[slot].fd >= 0) slots[slot].curpage = page;
}

// Writes all of n bytes at the file offset; false on any failure.
bool writeall(int fd, int64_t at, const char *p, int64_t n) {
    if (lseek(fd, at, SEEK_SET) != at) return false;
    while (n > 0) {
        // write may take fewer bytes than asked; the loop goes on from where it stopped.
        ssize_t k = ::write(fd, p, static_cast<size_t>(n));
        if (k <= 0) return false;
        p += k, n -= k;
    }
    return true;
}

// Status 0 is a full page, a positive one an error, a negative one the bytes missing, which are
// zeroed. With physsize 3000, page 2 yields 952 bytes and status 952 - 2048 = -1096. A page wholly
// past the physical end reads as zeros, so callers treat only positive values as failure.
void INPUT(int slot, char *buffer, int16_t *status) {
    cfslot &s = slots[slot];
    if (s.fd < 0) {
        *status = 1;
        return;
    }
    int64_t start = static_cast<int64_t>(s.curpage - 1) * CFPAGE;
    int64_t got = 0;
    if (start < s.physsize) {
        int64_t want = std::min<int64_t>(CFPAGE, s.physsize - start);
        if (lseek(s.fd, start, SEEK_SET) != start) {
            *status = 2;
            return;
        }
        while (got < want) {
            ssize_t k = ::read(s.fd, buffer + got, static_cast<size_t>(want - got));
            if (k < 0) {
                *status = 2;
                return;
            }
            if (k == 0) break;
            got += k;
        }
    }
    if (got == CFPAGE) {
        *status = 0;
        ++s.curpage;
    } else {
        std::memset(buffer + got, 0, static_cast<size_t>(CFPAGE - got));
        *status = static_cast<int16_t>(got - CFPAGE);
    }
}

void OUTPUT(int slot, const char *buffer, int16_t *status) {
    cfslot &s = slots[slot];
    int64_t start = static_cast<int64_t>(s.curpage - 1) * CFPAGE;
    // The logical size must already cover the page, which is why writers raise it before they
    // transfer.
    if (start >= s.logsize) {
        *status = 3;
        return;
    }
    if (s.fd < 0) {
        *status = 1;
        return;
    }
    // The last page is cut at the logical size, so the file is not padded to whole pages: with
    // logsize 3000, page 2 writes 952 bytes.
    int64_t len = std::min<int64_t>(CFPAGE, s.logsize - start);
    // Pages can reach the file out of order, so the gap before this one is filled with zeros. With
    // physsize 3000 and start 8192, the first write goes from 3000 to 4096, then (8192 - 3000) /
    // 2048 = 2 whole pages reach 8192. Gap pages still dirty in buffers overwrite their zeros
    // later.
    if (start > s.physsize) {
        if (!zeropage) {
            zeropage = static_cast<char *>(jxallocJx(CFPAGE, 1));
            std::memset(zeropage, 0, CFPAGE);
        }
        int64_t at = s.physsize, upto = (at + CFPAGE - 1) / CFPAGE * CFPAGE;
        if (upto > at && !writeall(s.fd, at, zeropage, upto - at)) {
            *status = 5;
            return;
        }
        for (int64_t k = (start - s.physsize) / CFPAGE; k > 0; --k, upto += CFPAGE)
            if (!writeall(s.fd, upto, zeropage, CFPAGE)) {
                *status = 5;
                return;
            }
    }
    if (!writeall(s.fd, start, buffer, len)) {
        *status = 5;
        return;
    }
    s.physsize = static_cast<int32_t>(std::max<int64_t>(s.physsize, start + len));
    *status = 0;
}

// ---------------------------------------------------------------- upper level

[[noreturn]] void ioerr(const char *name) {
    // The cases have no break: the error calls must not return.
    switch (IOSWJx) {
    case 1: jxerrorJx("Cached-file not open.\n");
    case 2: jxerrorfJx("Cached-file read error: %s \n", name);
    case 3: jxerrorfJx("Cached-file write error: %s \n", name);
    case 4: jxerrorfJx("Cannot open cached-file: %s \n", name);
    case 5: jxerrorfJx("Out of Disk space for Cached-file: %s \n", name);
    case POSRANGE: jxerrorfJx("Cached-file position out of range: %s \n", name);
    default: jxerrorfJx("Trazio cached-file error: %s \n", name);
    }
}

int32_t keyof(int slot, int page) { return static_cast<int32_t>(MAXOFILESJx) * page + slot - 1; }
// Gives 0 to NUMBUFSJx - 1, which callers turn into the head index -bucket - 1. Successive pages
// of a file fall into neighbouring buckets.
int bucketof(int slot, int page) { return (slot + page) % NUMBUFSJx; }

// A transfer must name an open slot and stay within the pages that a 16-bit
// key can address.
void checkrange(int slot, int64_t position, int64_t count, const char *name) {
    if (!slotopen(slot)) {
        IOSWJx = 1;
        ioerr(name);
    }
    // Positions count from 1, so this is the page of the last byte: position 2048 with count 2
    // ends at byte 2049, and 2048 / 2048 + 1 = 2.
    int64_t lastpage = (position + std::max<int64_t>(count, 1) - 2) / CFPAGE + 1;
    // Keys are 16 bits with the sign in use, so the largest is 32767. With 5 files, slot 3 reaches
    // page 6553 (32765 + 2), while slot 4 stops at 6552. The sum is made in 64 bits so that the
    // test itself cannot overflow.
    if (position < 1 || keyof(slot, 1) + static_cast<int64_t>(MAXOFILESJx) * (lastpage - 1) > INT16_MAX) {
        IOSWJx = POSRANGE;
        ioerr(name);
    }
}

// Takes a buffer out of the age ring (its own links are left).
void ageunlink(int b) {
    agefwd[agebwd[b]] = agefwd[b];
    agebwd[agefwd[b]] = agebwd[b];
}

// Moves a buffer to the most recently used end, just after the sentinel.
void resetage(int b) {
    if (agefwd[b] == -1) return;  // held
    ageunlink(b);
    agefwd[b] = agefwd[0];
    agebwd[b] = 0;
    agebwd[agefwd[0]] = static_cast<int16_t>(b);
    agefwd[0] = static_cast<int16_t>(b);
}

// Moves a buffer to the least recently used end of the age ring.
void makeoldest(int b) {
    if (agefwd[b] == -1) return;
    ageunlink(b);
    agebwd[b] = agebwd[0];
    agefwd[b] = 0;
    agefwd[agebwd[0]] = static_cast<int16_t>(b);
    agebwd[0] = static_cast<int16_t>(b);
}

void unhook(int b) {
    if (hashlink[b] == 0) return;
    // Chains are linked one way only, so the predecessor is found by going round the ring until a
    // link points at b.
    int p = b;
    while (hashlink[p] != b) p = hashlink[p];
    hashlink[p] = hashlink[b];
    hashlink[b] = 0;
}

// Finds clean and dirty pages alike, since the sign is dropped before comparing. A hit also renews
// the buffer's age, so a lookup counts as a use; -1 is a miss.
int findpage(int slot, int page) {
    int32_t key = keyof(slot, page);
    int head = -bucketof(slot, page) - 1;
    for (int b = hashlink[head]; b != head; b = hashlink[b])
        if (std::abs(keys[b]) == key) {
            resetage(b);
            return b;
        }
    return -1;
}

// Gives buffer b a new page: out of its old chain, into the front of the new one, clean and most
// recently used. The key is positive, so a dirty page must have been written out before.
void markpage(int slot, int page, int b) {
    unhook(b);
    keys[b] = static_cast<int16_t>(keyof(slot, page));
    int head = -bucketof(slot, page) - 1;
    hashlink[b] = hashlink[head];
    hashlink[head] = static_cast<int16_t>(b);
    resetage(b);
}

// Writes out the dirty page of buffer b; fatal with name on failure (the
// page then stays dirty).
void flushbuffer(int b, const char *name) {
    // Needs a dirty buffer: the negated key must be positive to be split into slot and page.
    int k = -keys[b];
    int slot = k % MAXOFILESJx + 1, page = k / MAXOFILESJx;
    SETIO(slot, page);
    OUTPUT(slot, pageof(b), &IOSWJx);
    if (IOSWJx > 0) ioerr(name);
    keys[b] = static_cast<int16_t>(k);
}

int fetchbuffer() {
    // Held buffers are outside the ring and so are not chosen; holdpageJx leaves at least one
    // buffer in it, so this is not the sentinel.
    int b = agebwd[0];
    // Written before the buffer leaves its chain, so that a failed write leaves the page findable
    // and dirty.
    if (keys[b] < 0) flushbuffer(b, "fetchbuffer");
    unhook(b);
    keys[b] = 0;
    return b;
}

int readpage(int slot, int page) {
    int b = findpage(slot, page);
    if (b >= 0) return b;
    b = fetchbuffer();
    // Set only after fetchbuffer, whose write of a dirty page may have moved curpage of this same
    // slot.
    SETIO(slot, page);
    INPUT(slot, pageof(b), &IOSWJx);
    // The page is entered in the tables only after a good read; until then the buffer counts as
    // empty.
    if (IOSWJx > 0) ioerr("readpage");
    markpage(slot, page, b);
    return b;
}

void writepage(int slot, int page, int b) {
    // Write-back only marks the page dirty; the file gets it when the buffer is reused, the file
    // is closed, the pool is resized or inhibitwriteJx is called with a negative flag.
    if (slots[slot].inhibit) {
        keys[b] = static_cast<int16_t>(-std::abs(keys[b]));
        return;
    }
    SETIO(slot, page);
    OUTPUT(slot, pageof(b), &IOSWJx);
    if (IOSWJx > 0) {
        // the file does not hold what the buffer holds: forget the page
        unhook(b);
        keys[b] = 0;
        ioerr("writepage");
    }
}

// Slot 0 stands for all files.
void writedirty(int slot, const char *name) {
    for (int b = 1; b <= NUMBUFSJx; ++b)
        if (keys[b] < 0 && (slot == 0 || -keys[b] % MAXOFILESJx + 1 == slot)) flushbuffer(b, name);
}

// Allocates and resets the buffer tables for n buffers.
void makebuffers(int n) {
    NUMBUFSJx = static_cast<int16_t>(n);
    keys = static_cast<int16_t *>(jxallocJx(n + 1, sizeof(int16_t)));
    hashbase = static_cast<int16_t *>(jxallocJx(2 * n + 1, sizeof(int16_t)));
    hashlink = hashbase + n;
    agefwd = static_cast<int16_t *>(jxallocJx(n + 1, sizeof(int16_t)));
    agebwd = static_cast<int16_t *>(jxallocJx(n + 1, sizeof(int16_t)));
    pages = static_cast<char *>(jxbigallocJx(n, CFPAGE));
    // Links the ring 0, 1, ..., n, 0 in order: for n = 3 agefwd is 1, 2, 3, 0 and agebwd is 3, 0,
    // 1, 2, so buffer 3 is handed out first.
    for (int b = 0; b <= n; ++b) {
        keys[b] = 0;
        hashlink[b] = 0;
        agefwd[b] = static_cast<int16_t>(b == n ? 0 : b + 1);
        agebwd[b] = static_cast<int16_t>(b == 0 ? n : b - 1);
    }
    for (int h = 1; h <= n; ++h) hashlink[-h] = static_cast<int16_t>(-h);
}

void freebuffers() {
    jxfree(keys);
    jxfree(hashbase);
    jxfree(agefwd);
    jxfree(agebwd);
    if (pages) jxbigfree(pages);
    keys = hashbase = hashlink = agefwd = agebwd = nullptr;
    pages = nullptr;
}

// Copies between the file and memory page by page; write decides the way.
void transfer(int slot, int32_t position, int count, char *mem, bool write) {
    int64_t pos = position;
    while (count > 0) {
        int page = static_cast<int>((pos - 1) / CFPAGE + 1);
        int within = static_cast<int>((pos - 1) % CFPAGE);
        // Cuts the piece at the page end: position 2000 with count 100 gives 49 bytes in page 1
        // (within is 1999), then 51 at the start of page 2.
        int n = std::min(count, CFPAGE - within);
        int b;
        // A page overwritten as a whole need not be read first; a partial write must read it to
        // keep the bytes around the piece.
        if (write && n == CFPAGE) {
            b = findpage(slot, page);
            if (b < 0) {
                b = fetchbuffer();
                markpage(slot, page, b);
            }
        } else {
            b = readpage(slot, page);
        }
        if (write) {
            std::memcpy(pageof(b) + within, mem, static_cast<size_t>(n));
            writepage(slot, page, b);
        } else {
            std::memcpy(mem, pageof(b) + within, static_cast<size_t>(n));
        }
        mem += n, pos += n, count -= n;
    }
}

// Called after checkrange, which keeps the last byte within 32767 pages, so the cast to 32 bits
// fits.
void raisesize(int slot, int64_t last) {
    if (last > slots[slot].logsize) slots[slot].logsize = static_cast<int32_t>(last);
}

}  // namespace

void initializebufferpoolJx(int16_t numbufs, int16_t maxofiles) {
    // A second call changes nothing while the pool exists; resizebufferpoolJx changes the number
    // of buffers.
    if (slots) return;
    MAXOFILESJx = std::max<int16_t>(maxofiles, 1);
    slots = static_cast<cfslot *>(jxallocJx(MAXOFILESJx + 1, sizeof(cfslot)));
    for (int s = 0; s <= MAXOFILESJx; ++s) slots[s] = cfslot{0, -1, 1, 0, 0, 0};
    makebuffers(std::max<int16_t>(numbufs, 1));
}

int16_t setupfileJx(const char *path, int16_t readwrite, int16_t create) {
    if (!slots) initializebufferpoolJx(10, 5);
    // Slots are handed out from the highest down, so 0 can mean failure.
    int slot = MAXOFILESJx;
    while (slot >= 1 && slots[slot].inuse) --slot;
    if (slot < 1) return 0;
    EOPEN(slot, path, readwrite, create, &IOSWJx);
    // A required file that cannot be opened is reported to the caller as 0, like a full slot
    // table; other open errors are fatal.
    if (IOSWJx == 4) return 0;
    if (IOSWJx != 0) ioerr(path);
    slots[slot].inuse = 1;
    slots[slot].curpage = 1;
    return static_cast<int16_t>(slot);
}

void xreadJx(int16_t slot, int32_t position, int16_t count, void *buffer, int32_t offset) {
    if (count <= 0) return;
    checkrange(slot, position, count, "readpage");
    transfer(slot, position, count, static_cast<char *>(buffer) + offset, false);
}

void xwriteJx(int16_t slot, int32_t position, int16_t count, const void *buffer, int32_t offset) {
    if (count <= 0) return;
    checkrange(slot, position, count, "writepage");
    // Must come before the transfer, because OUTPUT refuses pages beyond the logical size and cuts
    // the last one there.
    raisesize(slot, static_cast<int64_t>(position) + count - 1);
    // The const_cast is sound because transfer only reads from mem when write is true.
    transfer(slot, position, count, const_cast<char *>(static_cast<const char *>(buffer)) + offset, true);
}

int32_t filesizeJx(int16_t slot) { return slotopen(slot) ? slots[slot].logsize : 0; }

void closefileJx(int16_t slot) {
    if (!slotopen(slot)) return;
    for (int b = 1; b <= NUMBUFSJx; ++b) {
        if (keys[b] == 0 || std::abs(keys[b]) % MAXOFILESJx + 1 != slot) continue;
        // Dirty pages go out while the descriptor is still open; ECLOSE comes after the loop.
        if (keys[b] < 0) flushbuffer(b, "closefile");
        unhook(b);
        keys[b] = 0;
        // Emptied buffers are reused before any that still hold a page.
        makeoldest(b);
    }
    ECLOSE(slot);
    slots[slot].inuse = 0;
    slots[slot].curpage = 1;
}

void inhibitwriteJx(int16_t slot, int16_t flag) {
    if (!slots || slot < 0 || slot > MAXOFILESJx) return;
    // A positive flag starts write-back. Zero returns to write-through but leaves pages already
    // dirty in their buffers; a negative flag also writes those out. Slot 0 means every slot in
    // use.
    for (int s = 1; s <= MAXOFILESJx; ++s)
        if ((slot == 0 && slots[s].inuse) || s == slot) slots[s].inhibit = flag > 0;
    if (flag < 0) writedirty(slot, "inhibitwrite");
}

void storevalJx(int16_t slot, int32_t position, char byte) {
    checkrange(slot, position, 1, "writepage");
    raisesize(slot, position);
    int page = (position - 1) / CFPAGE + 1;
    // The page is read first because only one byte of it changes.
    int b = readpage(slot, page);
    pageof(b)[(position - 1) % CFPAGE] = byte;
    writepage(slot, page, b);
}

int fetchvalJx(int16_t slot, int32_t position) {
    checkrange(slot, position, 1, "readpage");
    int b = readpage(slot, (position - 1) / CFPAGE + 1);
    // The byte comes back signed, from -128 to 127.
    return static_cast<signed char>(pageof(b)[(position - 1) % CFPAGE]);
}

// The pointer leads into the pool and holds only until the buffer is reused, unless the page is
// held. Buffer and offset count from 1: position 2050 gives offset 2. Writing through the pointer
// does not mark the page dirty.
char *bufferlocationJx(int16_t slot, int32_t position, int16_t *buffer, int16_t *offset) {
    checkrange(slot, position, 1, "readpage");
    int b = readpage(slot, (position - 1) / CFPAGE + 1);
    *buffer = static_cast<int16_t>(b);
    *offset = static_cast<int16_t>((position - 1) % CFPAGE + 1);
    return pageof(b) + (position - 1) % CFPAGE;
}

void holdpageJx(int16_t slot, int16_t page) {
    checkrange(slot, (static_cast<int64_t>(page) - 1) * CFPAGE + 1, 1, "readpage");
    int b = readpage(slot, page);
    // The last buffer in the ring is not held, since fetchbuffer would then have none to give.
    if (agefwd[b] == -1 || (agefwd[0] == b && agebwd[0] == b)) return;
    ageunlink(b);
    agefwd[b] = agebwd[b] = -1;
}

int16_t resizebufferpoolJx(int16_t count) {
    if (!slots || count < 1) return NUMBUFSJx;
    // Dirty pages are saved before the buffers go. Files stay open, but cached pages, holds and
    // pointers from bufferlocationJx are lost.
    writedirty(0, "resizebufferpool");
    freebuffers();
    makebuffers(count);
    return NUMBUFSJx;
}

// Frees memory only: dirty pages are not written and descriptors not closed, so files must go
// through closefileJx first. A later setupfileJx makes a new pool.
void freebufferpoolJx() {
    freebuffers();
    jxfree(slots);
    jxfree(zeropage);
    slots = nullptr;
    zeropage = nullptr;
    NUMBUFSJx = MAXOFILESJx = 0;
}

}  // namespace trazio
