// TRAZIO cached files: the font, picture and patch files read and written as
// random-access byte stores through a small pool of 2048-byte pages.
#pragma once
#include <cstdint>

namespace trazio {

// Page buffers and file slots of the pool, fixed by its creation.
extern int16_t NUMBUFSJx;
extern int16_t MAXOFILESJx;
// Status of the last page-level operation: 0 success, 1 slot not open, 2 read
// failure, 3 page beyond the logical size, 4 a file that must exist is
// missing, 5 cannot create or short write, 6 a position out of range;
// negative: a short read (bytes read minus 2048).
extern int16_t IOSWJx;

constexpr int32_t CFPAGE = 2048;  // bytes of a cached page

// Creates the pool with numbufs page buffers and maxofiles file slots; does
// nothing when the pool exists.
void initializebufferpoolJx(int16_t numbufs, int16_t maxofiles);
// Opens path into the free slot with the highest number and returns it, or 0
// when every slot is busy or when a file that must exist is missing.
// readwrite non-zero opens for reading and writing; create 1 creates a
// missing file (0600, never truncating), 0 opens an existing file else
// creates it, any other value requires an existing file. A file that cannot
// be created is a library error.
int16_t setupfileJx(const char *path, int16_t readwrite, int16_t create);
// Copies count bytes of the file from the 1-based position into
// buffer + offset; bytes never written read as zero.
void xreadJx(int16_t slot, int32_t position, int16_t count, void *buffer, int32_t offset);
// Copies count bytes from buffer + offset into the file at the 1-based
// position, raising the logical size; written through unless the slot is in
// write-back mode.
void xwriteJx(int16_t slot, int32_t position, int16_t count, const void *buffer, int32_t offset);
// The logical size of an open file in bytes (0 for a slot not open).
int32_t filesizeJx(int16_t slot);
// Writes the slot's dirty pages, forgets its pages and closes the file;
// slot 0 or a slot not open does nothing.
void closefileJx(int16_t slot);
// flag > 0 write-back, <= 0 write-through, for one slot or every open slot
// (slot 0); a negative flag also writes every dirty page out at once.
void inhibitwriteJx(int16_t slot, int16_t flag);
// One byte: stored like xwriteJx, fetched sign-extended.
void storevalJx(int16_t slot, int32_t position, char byte);
int fetchvalJx(int16_t slot, int32_t position);
// The address of the byte at position inside the cache, with the buffer
// number and the 1-based offset in the page; valid until the next operation.
char *bufferlocationJx(int16_t slot, int32_t position, int16_t *buffer, int16_t *offset);
// Reads the page and keeps its buffer from ever being replaced (refused when
// it is held already or is the last replaceable buffer).
void holdpageJx(int16_t slot, int16_t page);
// Writes every dirty page and replaces the buffers by count fresh ones
// (count below 1 changes nothing); returns the number of buffers.
int16_t resizebufferpoolJx(int16_t count);
// Releases the pool's tables and pages; open files stay open.
void freebufferpoolJx();

}  // namespace trazio
