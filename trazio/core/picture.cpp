// TRAZIO pictures: recording drawing as command words, the posted, unposted
// and killed lists, calls of one picture from another, playback on a patch,
// and freeing with the reference counts of called pictures and blocks.
#include "trazio/core/picture.h"

#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "trazio/core/attrib.h"
#include "trazio/core/clip.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/text.h"
#include "trazio/core/transform.h"
#include "trazio/core/view.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/mdraw.h"
#include "trazio/raster/patch.h"

namespace trazio {

namespace {

// The link functions work on untyped heads and may replace the head itself, so they get its
// address and not its value.
void **list(picture **head) { return reinterpret_cast<void **>(head); }

// Both tests are false for null, so callers can pass toppatchJx when there is no top patch.
bool active(const patch *p) { return p && !(p->flags & PATCHINACTIVE); }
bool display(const patch *p) { return p && !(p->flags & PATCHMEM); }

// The block of every word position of a picture, for following its chain.
std::vector<cmdblock *> blocksof(const picture *p) {
    // Chain words hold positions counted through all blocks; the vector turns such a position into
    // its block by division instead of a walk along the list.
    std::vector<cmdblock *> v;
    for (cmdblock *b = p->first; b; b = b->next) v.push_back(b);
    return v;
}

// Calls fn(item word) for every call and block item of the picture, from the
// last recorded back to the first. A chain that does not lead strictly back
// to earlier items ends there.
template <typename F>
void eachitem(const picture *p, F fn) {
    std::vector<cmdblock *> blocks = blocksof(p);
    int64_t total = static_cast<int64_t>(blocks.size()) * CMDWORDS;
    // Positions start at 1, and 0 ends the chain. Position CMDWORDS + 1 gives block index 1 and
    // word 0, the first word of the second block. Each step must go below the position before it,
    // so the loop ends even when the chain words are damaged.
    for (int64_t at = p->chain, before = total + 1; at >= 1 && at < before && at < total;) {
        cmdblock *b = blocks[static_cast<size_t>((at - 1) / CMDWORDS)];
        auto i = static_cast<int16_t>((at - 1) % CMDWORDS);
        // An item word and the chain word after it must both lie among the used words of one
        // block.
        if (i + 1 >= b->count) break;
        uint32_t op = b->words[i] >> 26;
        if (op != 0x32 && op != 0x33 && op != 0x34) break;
        fn(b->words[i]);
        before = at;
        at = b->words[i + 1];
    }
}

// True when picture p calls target, directly or through other pictures.
bool reaches(const picture *p, const picture *target, std::vector<const picture *> &seen) {
    // A picture reaches itself without any call, which is how DRCALLP catches the direct call of
    // the open picture.
    if (p == target) return true;
    // A picture already walked is not walked again. This bounds the search when several pictures
    // share a called one, and ends it when the calls form a ring.
    for (const picture *s : seen)
        if (s == p) return false;
    seen.push_back(p);
    bool found = false;
    eachitem(p, [&](uint32_t w) {
        // Items with opcode 0x34 refer to character blocks, so their pointer must not be read as a
        // picture. eachitem cannot be stopped from inside, so once the target is found the
        // remaining items are just passed over.
        if (found || (w >> 26) == 0x34) return;
        if (auto *q = static_cast<picture *>(abstoptrJx(static_cast<int32_t>(w & HANDLEMASK))))
            found = reaches(q, target, seen);
    });
    return found;
}

// Gives back one reference to the block an item word names. The new count is stored as two bytes
// at offset 2 of the block, and the block is freed only when no reference is left and its
// eblockcount is negative; any other block stays allocated.
void dropblock(uint32_t w) {
    auto *b = static_cast<eblock *>(abstoptrJx(static_cast<int32_t>(w & HANDLEMASK)));
    if (!b) return;
    int16_t refs = static_cast<int16_t>(eblockrefs(b) - 1);
    std::memcpy(reinterpret_cast<char *>(b) + 2, &refs, 2);
    if (refs <= 0 && eblockcount(b) < 0) freeeblockJx(b);
}

// Frees a picture's blocks and record, dropping its character blocks; the
// pictures it calls are the caller's concern.
void freecore(picture *p) {
    // The block items are read from the command words, so their references have to be dropped
    // before the command blocks are freed.
    eachitem(p, [](uint32_t w) {
        if ((w >> 26) == 0x34) dropblock(w);
    });
    for (cmdblock *b = p->first; b;) {
        cmdblock *next = b->next;
        jxfree(b);
        b = next;
    }
    freehandleJx(p);
    jxfree(p);
}

// Drops the calls a picture records; a called picture whose count reaches 0
// (a killed one) is freed with everything it calls.
void dropcalls(picture *p) {
    // DOPEN gives a picture one reference, each recorded call adds one and DKILL takes the first
    // away. A picture called twice and then killed goes from 3 to 2 and waits on the zombie list;
    // dropping both calls brings it to 0, and only then is it unlinked and freed.
    eachitem(p, [](uint32_t w) {
        if ((w >> 26) == 0x34) return;
        auto *q = static_cast<picture *>(abstoptrJx(static_cast<int32_t>(w & HANDLEMASK)));
        if (!q) return;
        if (--q->refcount <= 0) {
            UnLinkJx(list(&zombielistJx), q);
            freepictureJx(q);
        }
    });
}

// Playback of the posted pictures (or one) at top level, on the top patch.
void playposted() {
    for (picture *q = postedlistJx; q; q = q->next) ShowPictJx(q, 0, 0, 0, nullptr);
}

// The view position of the graphic current point.
double gcviewx() { return viewx(gcxJx); }
double gcviewy() { return viewy(gcyJx); }

// The clip window in pixels while nested pictures play (set by the
// outermost nested playback).
bool pixelclip = false;

// Draws a recorded segment or dot (pixels relative to the top patch).
void plot(int16_t kind, double x0, double y0, double x1, double y1) {
    // The patch origin is added here, so callers pass coordinates without it. Segments keep their
    // fractions, while dots are cut to whole pixels: 10.7 with origin 100 becomes 110. Kind 0 is a
    // move and draws nothing, and an empty slot of the device switch skips the drawing.
    patch *tp = toppatchJx;
    if (!tp) return;
    double ox = tp->xorg, oy = tp->yorg;
    if (tp->flags & PATCHMEM) {
        if (kind == 1) mline1Jx(tp, x0 + ox, y0 + oy, x1 + ox, y1 + oy, scurcolorJx);
        else if (kind == 2)
            msetdotJx(tp, static_cast<int16_t>(x1 + ox), static_cast<int16_t>(y1 + oy), scurcolorJx);
    } else if (kind == 1) {
        if (gsdrawJx) gsdrawJx(x0 + ox, y0 + oy, x1 + ox, y1 + oy);
    } else if (kind == 2) {
        if (gsdotJx) gsdotJx(static_cast<int16_t>(x1 + ox), static_cast<int16_t>(y1 + oy), scurcolorJx);
    }
}

// Reads a double stored as two words, high half first: 0x3FF00000 followed by 0 is 1.0. A word
// missing at the end of the picture counts as 0.
double wordbits(cmdcursor &c) {
    const uint32_t *hi = cmdnextJx(c);
    const uint32_t *lo = cmdnextJx(c);
    uint64_t bits = static_cast<uint64_t>(hi ? *hi : 0) << 32 | (lo ? *lo : 0);
    return std::bit_cast<double>(bits);
}

// Past the last word this gives 0, so a command cut short plays with zero operands instead of
// reading through a null pointer.
uint32_t operand(cmdcursor &c) {
    const uint32_t *w = cmdnextJx(c);
    return w ? *w : 0;
}

bool onlist(const picture *list, const picture *p) {
    for (; list; list = list->next)
        if (list == p) return true;
    return false;
}

}  // namespace

// The open picture is tested by itself because one recorded without showing is on neither list.
// Null and killed pictures fail the check, which ends in the fatal error.
void chkpictureJx(const picture *p, const char *caller) {
    if (p && (p == openpictJx || onlist(postedlistJx, p) || onlist(unpostlistJx, p))) return;
    jxerrorfJx("Illegal picture pointer argument provided in %s", caller);
}

picture *DOPEN(int16_t show) {
    DCLOSE();
    if (gcxJx != wxJx || gcyJx != wyJx) {
        double u = viewx(wxJx), v = viewy(wyJx), u1 = u, v1 = v;
        // A segment of zero length serves as a point test: the graphic point catches up with the
        // world point only when that lies inside the clip window.
        if (clipJx(&u, &v, &u1, &v1)) {
            pcxJx = u * vpconvxJx, pcyJx = v * vpconvyJx;
            gcxJx = wxJx, gcyJx = wyJx;
        }
    }
    showswJx = show != 0;
    picture *p = jxnew<picture>(1);
    *p = picture{};
    p->first = jxnew<cmdblock>(1);
    p->first->next = nullptr;
    p->first->count = 0;
    p->nblocks = 1;
    // The state tells where a picture is: 0 open and posted, -1 open and on no list, 1 closed and
    // unposted, 2 closed and posted. The list functions below rely on state and list agreeing.
    p->state = show ? 0 : -1;
    p->priority = 0;
    // This first reference stands for the picture itself and is given up by DKILL.
    p->refcount = 1;
    p->startx = p->endx = gcviewx();
    p->starty = p->endy = gcviewy();
    p->chain = 0;
    openpictJx = p;
    curpblockJx = p->first;
    attachdmJx(0, p->startx, p->starty);
    if (show) {
        LinkBeforeJx(list(&postedlistJx), p);
        pcxJx = opcxJx = p->startx * vpconvxJx;
        pcyJx = opcyJx = p->starty * vpconvyJx;
    }
    return p;
}

void DCLOSE() {
    picture *p = openpictJx;
    if (!p) return;
    // A shown picture has been on the posted list since it was opened, so only its state changes;
    // a hidden one joins a list only now.
    if (p->state == 0) {
        p->state = 2;
    } else {
        p->state = 1;
        LinkBeforeJx(list(&unpostlistJx), p);
    }
    // The end point is fixed at closing; DRCALLP uses its distance from the start point to move on
    // after a call.
    p->endx = gcviewx();
    p->endy = gcviewy();
    openpictJx = nullptr;
    curpblockJx = nullptr;
    showswJx = 1;
}

void DAPPEND(picture *p, int16_t show) {
    chkpictureJx(p, "DAPPEND");
    // Closing first also covers p being the open picture: its state becomes 1 or 2 and it is on
    // the matching list, as the branches below expect.
    DCLOSE();
    if (p->state == 1) {
        UnLinkJx(list(&unpostlistJx), p);
        if (show) LinkBeforeJx(list(&postedlistJx), p);
    } else if (!show) {
        UnLinkJx(list(&postedlistJx), p);
    }
    openpictJx = p;
    // Recording goes on in the last block; the start point stays, and the next DCLOSE sets a new
    // end point.
    curpblockJx = p->first;
    while (curpblockJx->next) curpblockJx = curpblockJx->next;
    p->state = show ? 0 : -1;
    showswJx = show != 0;
}

// Moves a closed picture to the place its priority asks for; an open one is left alone, and an
// unposted one only stores the value. With posted priorities 1, 3 and 5, a picture given 3 goes
// after the 1 and before the equal 3. Playback runs from the head, so higher priorities are drawn
// later, over the lower ones.
void DPRIORITY(picture *p, double priority) {
    chkpictureJx(p, "DPRIORITY");
    if (p->state != 1 && p->state != 2) return;
    p->priority = priority;
    if (p->state != 2) return;
    UnLinkJx(list(&postedlistJx), p);
    if (!postedlistJx || postedlistJx->priority >= priority) {
        LinkBeforeJx(list(&postedlistJx), p);
        return;
    }
    picture *q = postedlistJx;
    while (q->next && q->next->priority < priority) q = q->next;
    LinkAfter(q, p);
}

// The new element must be off its old list, since both its links are overwritten. The old
// successor is updated before element->next changes, as that link is the only way to reach it
// here.
void LinkAfter(picture *element, picture *newelement) {
    if (!element || !newelement) return;
    newelement->next = element->next;
    newelement->prev = element;
    if (element->next) element->next->prev = newelement;
    element->next = newelement;
}

void DPOST(picture *p, int16_t flag) {
    chkpictureJx(p, "DPOST");
    std::optional<cursorguard> guard;
    if (display(toppatchJx)) guard.emplace();
    // An open hidden picture becomes visible: what it holds so far is played, and showswJx lets
    // further drawing appear while it is recorded. A negative flag posts without playing, and a
    // picture already posted is left as it is.
    if (p->state == -1) {
        p->state = 0;
        showswJx = 1;
        if (flag >= 0 && active(toppatchJx)) ShowPictJx(p, 0, 0, 0, nullptr);
        LinkBeforeJx(list(&postedlistJx), p);
    } else if (p->state == 1) {
        UnLinkJx(list(&unpostlistJx), p);
        LinkBeforeJx(list(&postedlistJx), p);
        if (flag >= 0 && active(toppatchJx)) ShowPictJx(p, 0, 0, 0, nullptr);
        p->state = 2;
    }
}

void DUNPOST(picture *p, int16_t colour) {
    chkpictureJx(p, "DUNPOST");
    if (p->state != 0 && p->state != 2) return;
    if (p->state == 0) {
        p->state = -1;
        showswJx = 0;
    } else {
        p->state = 1;
    }
    // The picture has to leave the list before playposted runs, or it would be drawn again.
    UnLinkJx(list(&postedlistJx), p);
    if (p->state == 1) LinkBeforeJx(list(&unpostlistJx), p);
    // The pixels of one picture cannot be taken away alone, so the whole top patch is erased and
    // the pictures still posted are played again. A negative colour changes only the lists and
    // states.
    if (colour >= 0 && active(toppatchJx)) {
        DERASE(nullptr, colour);
        std::optional<cursorguard> guard;
        if (display(toppatchJx)) guard.emplace();
        playposted();
    }
}

void DPSHOW(picture *p, patch *target) {
    patch *t = target ? target : toppatchJx;
    chkpatchJx(t, "DPSHOW");
    if (p) chkpictureJx(p, "DPSHOW");
    if (!active(t) || (!p && !postedlistJx)) return;
    patch *old = toppatchJx;
    // Uses itoppatchJx and not DTOPPATCH, which would unpost every picture before the playback.
    if (t != old) itoppatchJx(t);
    {
        std::optional<cursorguard> guard;
        if (display(t)) guard.emplace();
        if (p) ShowPictJx(p, 0, 0, 0, nullptr);
        else playposted();
    }
    // The inner block has ended, so the cursor guard is released while the target is still the top
    // patch.
    if (t != old) itoppatchJx(old);
}

void DKILL(picture *p, int16_t colour) {
    chkpictureJx(p, "DKILL");
    // DUNPOST turns state 2 into 1 and state 0 into -1, so after it a closed picture is on the
    // unposted list and an open one is on none.
    if (p->state == 0 || p->state == 2) DUNPOST(p, colour);
    if (p->state == 1) UnLinkJx(list(&unpostlistJx), p);
    // The open picture is detached by hand, because DCLOSE would put it on the unposted list.
    if (p == openpictJx) {
        openpictJx = nullptr;
        curpblockJx = nullptr;
        showswJx = 1;
    }
    // Pictures that call this one still hold references; it then waits on the zombie list until
    // dropcalls takes the last of them away.
    if (--p->refcount <= 0) {
        freepictureJx(p);
    } else {
        LinkBeforeJx(list(&zombielistJx), p);
    }
}

picture *DENQPIC(picture *p) {
    chkpictureJx(p, "DENQPIC");
    return p;
}

void DRCALLP(picture *p, const double *m, int16_t keep) {
    chkpictureJx(p, "DRCALLP");
    if (currentcolorJx != oldcolorJx) attachcolorJx(currentcolorJx);
    syncpointJx();
    if (openpictJx) {
        // a call of the picture being recorded, or of one that calls it,
        // would play for ever
        std::vector<const picture *> seen;
        if (reaches(p, openpictJx, seen)) jxerrorJx("DRCALLP: a picture may not call itself\n");
        // The transform is recorded ahead of the call word, since playback keeps it pending for
        // the call that follows.
        if (m) entertransformJx(m);
        ++p->refcount;
        // The opcode fills the top six bits and the handle the bits below. The reference is
        // counted in the same step, to match the one dropcalls gives back.
        enteritemJx((keep ? CMDCALLKEEP : CMDCALL) | (static_cast<uint32_t>(ptrtoabsJx(p)) & HANDLEMASK));
    }
    if (active(toppatchJx) && showswJx) {
        double x = pcxJx, y = pcyJx;
        ShowPictJx(p, 1, x, y, m);
        pcxJx = x, pcyJx = y;
    }
    // The world point moves by the called picture's distance from start to end, turned into world
    // units: from 0.1 to 0.4 with a factor of 10 adds 3.
    if (!keep) {
        wxJx += (p->endx - p->startx) * dwxdvxJx;
        wyJx += (p->endy - p->starty) * dwydvyJx;
    }
}

void ShowPictJx(picture *p, int16_t nested, double ox, double oy, const double *m) {
    // This return comes before the restore object exists, so a refused inner playback does not
    // clear the mark of the one still running.
    if (!p || !p->first || p->first->count == 0 || p->playing) return;
    // the mark keeps a picture read from a damaged file from playing itself
    // for ever; it and the clip window and transform are put back however
    // the playback ends
    struct restore {
        picture *p;
        bool nested, pushed, setclip;
        double clip[4];
        ~restore() {
            p->playing = 0;
            if (setclip) {
                std::memcpy(clipwJx, clip, sizeof clip);
                pixelclip = false;
            }
            if (pushed) DPOPT();
        }
    } r{p, nested != 0, false, false, {}};
    p->playing = 1;
    if (!nested) {
        pcxJx = opcxJx = p->startx * vpconvxJx;
        pcyJx = opcyJx = p->starty * vpconvyJx;
    } else {
        // A nested picture is placed by offset: its points count from its own start point, and
        // (ox, oy) is the pixel position of the call.
        pcxJx = opcxJx = pcyJx = opcyJx = 0;
        // Only the outermost nested playback saves and converts the window; deeper ones find
        // pixelclip set, as a second conversion would scale pixels again.
        if (!pixelclip) {
            std::memcpy(r.clip, clipwJx, sizeof clipwJx);
            r.setclip = pixelclip = true;
            pixelclipwJx();
        }
    }
    if (m) {
        DPUSHT();
        r.pushed = true;
        DAPPLY(m);
    }
    double pending[16];
    bool haspending = false;
    cmdcursor c{p->first, 0, 0, 0};
    while (const uint32_t *wp = cmdnextJx(c)) {
        uint32_t w = *wp;
        // The top two bits separate 0 move, 1 segment, 2 dot and 3 command; a command has its
        // opcode in the top six bits, so opcodes run from 0x30 to 0x3F.
        auto kind = static_cast<int16_t>(w >> 30);
        if (kind != 3) {
            opcxJx = pcxJx, opcyJx = pcyJx;
            if (!nested) {
                pcxJx = cmdxJx(w) * vpconvxJx;
                pcyJx = cmdyJx(w) * vpconvyJx;
                plot(kind, opcxJx, opcyJx, pcxJx, pcyJx);
            } else {
                // With a start of 0.2, a recorded x of 0.5 becomes 0.3; at 1000 pixels per unit
                // and ox 50 that is pixel 350. The transform acts on the offset from the start,
                // before scaling.
                double x = cmdxJx(w) - p->startx, y = cmdyJx(w) - p->starty, z = 0;
                if (m) transfomrJx(&x, &y, &z);
                pcxJx = x * vpconvxJx + ox;
                pcyJx = y * vpconvyJx + oy;
                // A dot is clipped as a segment of zero length. Clipping changes only these
                // copies, so the next segment starts from the unclipped point.
                double x0 = kind == 2 ? pcxJx : opcxJx, y0 = kind == 2 ? pcyJx : opcyJx, x1 = pcxJx, y1 = pcyJx;
                if (kind != 0 && clipJx(&x0, &y0, &x1, &y1)) plot(kind, x0, y0, x1, y1);
            }
            continue;
        }
        switch (w >> 26) {
        case 0x30:
            jxsetcolorJx(static_cast<int16_t>(w & 0xFFFF));
            break;
        case 0x31:
            // Sixteen doubles take 32 words. The matrix stays pending until the next picture call,
            // or the next text of the second form, uses it up.
            for (double &e : pending) e = wordbits(c);
            // x and y no longer depend on z, and z stays z
            pending[2] = pending[6] = pending[8] = pending[9] = pending[14] = 0;
            pending[10] = 1;
            haspending = true;
            break;
        case 0x32:
        case 0x33: {
            auto *q = static_cast<picture *>(abstoptrJx(static_cast<int32_t>(w & HANDLEMASK)));
            // The chain word has to be consumed here, or the loop would take it for a drawing
            // word.
            operand(c);  // the chain word
            double t[16];
            const double *use = m;
            // The call's own matrix is combined with the one this picture plays under; without its
            // own, the call simply inherits m.
            if (haspending) {
                std::memcpy(t, pending, sizeof t);
                if (m) DMMULT(t, m);
                use = t;
            }
            haspending = false;
            double x = pcxJx, y = pcyJx;
            if (q) ShowPictJx(q, 1, x, y, use);
            // Opcode 0x33 puts the point back where the call began; after 0x32 it stays where the
            // called picture ended.
            if ((w >> 26) == 0x33) pcxJx = x, pcyJx = y;
            break;
        }
        case 0x34: {
            const void *b = abstoptrJx(static_cast<int32_t>(w & HANDLEMASK));
            operand(c);
            double x = pcxJx, y = pcyJx;
            if (b) showeblockJx(b, x, y, m);
            pcxJx = x, pcyJx = y;
            break;
        }
        case 0x37: {
            patch *tp = toppatchJx;
            double orgx = tp ? tp->xorg : 0, orgy = tp ? tp->yorg : 0;
            if ((w & 1) == 0) {
                // The three operands are read in recorded order, and the characters follow them. A
                // form word of 0x000C0003 means 12 characters in font 3.
                uint32_t spacing = operand(c), colours = operand(c), form = operand(c);
                auto length = static_cast<int32_t>(form >> 16);
                std::vector<char> text(static_cast<size_t>(length) + 1);
                gettextJx(c, length, text.data());
                auto fg = static_cast<int16_t>(colours >> 16), bg = static_cast<int16_t>(colours & 0xFFFF);
                // Each recorded index is passed through jxsetcolorJx to get the value to draw with
                // from scurcolorJx; -1 is passed on unchanged. The current colour is selected
                // again after the text.
                if (fg != -1) jxsetcolorJx(fg), fg = scurcolorJx;
                if (bg != -1) jxsetcolorJx(bg), bg = scurcolorJx;
                auto font = static_cast<int16_t>(form & 0xFFFF);
                auto dy = static_cast<int16_t>(spacing & 0xFFFF);
                if (font < 1) {
                    if (gstextJx)
                        gstextJx(text.data(), static_cast<int16_t>(pcxJx + orgx), static_cast<int16_t>(pcyJx + orgy),
                                 fg, bg, 0);
                    // Device text moves the point on by 8 pixels a character, so 5 characters add
                    // 40.
                    pcxJx += 8 * length;
                } else {
                    pcxJx += bitmapglyphsJx(text.data(), font, static_cast<int32_t>(pcxJx),
                                            static_cast<int32_t>(pcyJx), static_cast<int16_t>(spacing >> 16), dy, fg,
                                            bg);
                    pcyJx += dy;
                }
                jxsetcolorJx(currentcolorJx);
            } else {
                pscaleJx = std::bit_cast<float>(operand(c));
                uint32_t form = operand(c);
                pfontJx = static_cast<int16_t>(form & 0xFFFF);
                auto length = static_cast<int32_t>(form >> 16);
                std::vector<char> text(static_cast<size_t>(length) + 1);
                gettextJx(c, length, text.data());
                // HSTJx points into this call's local array, so it must be null again before the
                // function returns.
                HSTJx = haspending ? pending : nullptr;
                haspending = false;
                if (gstextJx)
                    gstextJx(text.data(), static_cast<int16_t>(pcxJx + orgx), static_cast<int16_t>(pcyJx + orgy),
                             scurcolorJx, -1, 0);
                HSTJx = nullptr;
            }
            break;
        }
        case 0x38:
            if (gsetpixelopJx) gsetpixelopJx(static_cast<int16_t>(w & 0xFFFF));
            break;
        default:  // the filler and opcodes without a meaning
            break;
        }
    }
}

// Each DUNPOST takes its picture off the posted list, which is what ends the loop; colour -1
// avoids an erase and replay for every picture.
void unpostallJx() {
    if (openpictJx && openpictJx->state == 0) DUNPOST(openpictJx, -1);
    while (postedlistJx) DUNPOST(postedlistJx, -1);
}

void freepictureJx(picture *p) {
    // The calls are found through the chain in the command blocks, so they are dropped while those
    // blocks exist. freecore then handles only the character blocks, and no call is dropped twice.
    dropcalls(p);
    freecore(p);
}

void freelistJx(picture **head) {
    // every call reference first, so that no picture of the list is touched
    // after it was freed
    for (picture *p = *head; p; p = p->next) dropcalls(p);
    while (picture *p = *head) {
        UnLinkJx(list(head), p);
        // Plain freecore, because the loop above has already given back the call references;
        // freepictureJx would lower the counts a second time.
        freecore(p);
    }
}

void freepicturesJx() {
    if (picture *p = openpictJx) {
        // A shown open picture must leave the posted list here, or freelistJx would free it again;
        // a hidden one is on no list and can only be freed here.
        if (p->state == 0) UnLinkJx(list(&postedlistJx), p);
        openpictJx = nullptr;
        curpblockJx = nullptr;
        freepictureJx(p);
    }
    freelistJx(&postedlistJx);
    freelistJx(&unpostlistJx);
    showswJx = 1;
}

}  // namespace trazio
