// The X11 back end: the graphics window as a view of the raster (repainted
// from it on exposure), its events, the cursor, and the dialog panel.
#include "trazio/devices/x11back.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <unordered_map>

namespace trazio {

// The Xlib entry points used here, found in libX11 when a display is first
// opened, so that a run without a display does not load that library and the
// five it needs: the dynamic loader's work on them was most of its start-up.
// (XDestroyImage, XGetPixel and XPutPixel are macros calling through the
// image's own table.)
#define TAVO_XLIBCALLS(F) \
    F(XAllocColor) F(XAllocSizeHints) F(XAllocWMHints) F(XBell) F(XCloseDisplay) \
    F(XCreateBitmapFromData) F(XCreateGC) F(XCreateImage) F(XCreatePixmapCursor) F(XCreateWindow) \
    F(XDefineCursor) F(XDestroyWindow) F(XDrawRectangle) F(XDrawString) F(XFillRectangle) \
    F(XFlush) F(XFree) F(XFreeCursor) F(XFreeFont) F(XFreeGC) \
    F(XFreePixmap) F(XGetImage) F(XGetWindowAttributes) F(XInternAtoms) F(XLoadQueryFont) \
    F(XLookupString) F(XMapRaised) F(XMoveWindow) F(XNextEvent) F(XOpenDisplay) \
    F(XPending) F(XPutImage) F(XQueryColor) F(XQueryPointer) F(XRaiseWindow) \
    F(XResizeWindow) F(XSetClassHint) F(XSetErrorHandler) F(XSetFont) F(XSetForeground) \
    F(XSetIOErrorExitHandler) F(XSetIOErrorHandler) F(XSetInputFocus) F(XSetTransientForHint) F(XSetWMHints) \
    F(XSetWMNormalHints) F(XSetWMProtocols) F(XStoreName) F(XSync) F(XTextWidth) \
    F(XUndefineCursor) F(XWarpPointer) F(XWithdrawWindow)

struct xlibcalls {
#define TAVO_XLIBSLOT(name) decltype(&::name) name = nullptr;
    TAVO_XLIBCALLS(TAVO_XLIBSLOT)
#undef TAVO_XLIBSLOT
};
static xlibcalls xl;           // filled by loadxlib
static int xlibstate = 0;      // 0 not tried yet, 1 loaded, -1 not available

// Loads libX11 and finds every entry point, once; false when the library or
// one of them is missing (then no display is opened and graphics go headless).
static bool loadxlib() {
    if (xlibstate != 0) return xlibstate > 0;
    xlibstate = -1;
    void *lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    xlibcalls found;
    bool all = true;
    auto find = [&](const char *name, auto &slot) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(lib, name));
        if (!slot) all = false;
    };
#define TAVO_XLIBFIND(name) find(#name, found.name);
    TAVO_XLIBCALLS(TAVO_XLIBFIND)
#undef TAVO_XLIBFIND
    if (!all) {
        dlclose(lib);
        return false;
    }
    xl = found;
    xlibstate = 1;
    return true;
}

static Display *dpy = nullptr;  // the connection, set by x11open
static bool dead = false;       // the connection broke (set by the I/O error handler)
static Window win = 0;          // the graphics window
static Window panel = 0;        // the dialog panel
static GC gc = nullptr, panelgc = nullptr;
static Atom wmdelete, wmprotocols;
static Cursor blankcursor = 0;
static XFontStruct *font = nullptr;  // the panel's font, loaded by panelfont
static bool fonttried = false;       // panelfont has asked the server for it

// The raster the window shows (owned by the common layer) and the image that
// carries it to the server: it points straight at the raster when the
// visual's pixels are 0xRRGGBB words, else it has its own converted pixels.
static const uint32_t *rasterp = nullptr;
static int rw = 0, rh = 0;
static XImage *image = nullptr;
static bool direct = false;
static int reportedw = 0, reportedh = 0;  // the size last reported or given to the raster

// The pixels of the colours allocated on a visual that is not true colour
// (a PseudoColor screen of 8 bits), each colour asked of the server once
// while the display is open: every pixel of a picture was a round trip of
// its own, and a VIEW took 10 to 14 s, deaf to Ctrl-C until its end
// (images_test.cpp ImagesX11.ViewOnAnEightBitScreen).
static std::unordered_map<uint32_t, unsigned long> allocated;
static int64_t colorallocs = 0;  // colours asked of the server, for the tests

static int ignoreerror(Display *, XErrorEvent *) { return 0; }
static int ioerror(Display *) { return 0; }
static void ioerrorexit(Display *, void *) { dead = true; }

static bool hostlittle() {
    const uint16_t one = 1;
    unsigned char b;
    std::memcpy(&b, &one, 1);
    return b == 1;
}

bool x11open() {
    // without a display name the library would fail to connect: it need not be loaded
    const char *name = std::getenv("DISPLAY");
    if (!name || !*name || !loadxlib()) return false;
    dpy = xl.XOpenDisplay(nullptr);
    if (!dpy) return false;
    dead = false;
    xl.XSetErrorHandler(ignoreerror);
    xl.XSetIOErrorHandler(ioerror);
    xl.XSetIOErrorExitHandler(dpy, ioerrorexit, nullptr);
    char *names[] = {const_cast<char *>("WM_DELETE_WINDOW"), const_cast<char *>("WM_PROTOCOLS")};
    Atom atoms[2] = {None, None};
    xl.XInternAtoms(dpy, names, 2, False, atoms);  // one round trip for both
    wmdelete = atoms[0];
    wmprotocols = atoms[1];
    return true;
}

void x11close() {
    if (!dpy) return;
    if (!dead) {
        if (font) xl.XFreeFont(dpy, font);
        xl.XCloseDisplay(dpy);
    }
    font = nullptr;
    fonttried = false;
    dpy = nullptr;
    allocated.clear();
    colorallocs = 0;
}

void x11screen(int *w, int *h, int *depth) {
    int s = DefaultScreen(dpy);
    *w = DisplayWidth(dpy, s);
    *h = DisplayHeight(dpy, s);
    *depth = DefaultDepth(dpy, s);
}

// Where a non-zero colour mask of a visual lies: its lowest bit and its
// number of bits.
static void maskspan(unsigned long mask, int *shift, int *bits) {
    *shift = *bits = 0;
    while (!((mask >> *shift) & 1)) ++*shift;
    while ((mask >> (*shift + *bits)) & 1) ++*bits;
}

// The pixel value of a 24-bit colour on the default visual.
static unsigned long pixelof(uint32_t rgb) {
    Visual *v = DefaultVisual(dpy, DefaultScreen(dpy));
    if (v->c_class == TrueColor || v->c_class == DirectColor) {
        auto place = [](unsigned long mask, unsigned long c8) {
            if (!mask) return 0ul;
            int shift, bits;
            maskspan(mask, &shift, &bits);
            unsigned long c = bits >= 8 ? c8 << (bits - 8) : c8 >> (8 - bits);
            return (c << shift) & mask;
        };
        return place(v->red_mask, (rgb >> 16) & 255) | place(v->green_mask, (rgb >> 8) & 255) |
               place(v->blue_mask, rgb & 255);
    }
    auto known = allocated.find(rgb);
    if (known != allocated.end()) return known->second;
    XColor c;
    c.red = static_cast<unsigned short>(((rgb >> 16) & 255) * 257);
    c.green = static_cast<unsigned short>(((rgb >> 8) & 255) * 257);
    c.blue = static_cast<unsigned short>((rgb & 255) * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    ++colorallocs;
    unsigned long p = xl.XAllocColor(dpy, DefaultColormap(dpy, DefaultScreen(dpy)), &c) ? c.pixel
                      : (rgb & 0x808080)                                              ? WhitePixel(dpy, DefaultScreen(dpy))
                                                                                      : BlackPixel(dpy, DefaultScreen(dpy));
    allocated.emplace(rgb, p);
    return p;
}

int64_t x11colorallocs() { return colorallocs; }

// The 24-bit colour of a pixel value of the default visual.
static uint32_t rgbofpixel(unsigned long p) {
    Visual *v = DefaultVisual(dpy, DefaultScreen(dpy));
    if (v->c_class == TrueColor || v->c_class == DirectColor) {
        auto take = [p](unsigned long mask) {
            if (!mask) return 0u;
            int shift, bits;
            maskspan(mask, &shift, &bits);
            unsigned long c = (p & mask) >> shift;
            return static_cast<uint32_t>(bits >= 8 ? c >> (bits - 8) : (c * 255 + (1ul << bits) / 2) / ((1ul << bits) - 1));
        };
        return take(v->red_mask) << 16 | take(v->green_mask) << 8 | take(v->blue_mask);
    }
    XColor c;
    c.pixel = p;
    xl.XQueryColor(dpy, DefaultColormap(dpy, DefaultScreen(dpy)), &c);
    return static_cast<uint32_t>(c.red >> 8) << 16 | static_cast<uint32_t>(c.green >> 8) << 8 | (c.blue >> 8);
}

// The image's pixels are never the library's to free: the raster's belong to
// the common layer, and converted ones were allocated here, by this program's
// C library, which need not be the one the library frees with (a statically
// linked program has its own).
static void freeimage() {
    if (!image) return;
    if (!direct) std::free(image->data);
    image->data = nullptr;
    XDestroyImage(image);
    image = nullptr;
}

void x11raster(const uint32_t *raster, int w, int h) {
    rasterp = raster;
    rw = reportedw = w;
    rh = reportedh = h;
    freeimage();
    if (!dpy || dead || !raster) return;
    int s = DefaultScreen(dpy);
    Visual *v = DefaultVisual(dpy, s);
    int depth = DefaultDepth(dpy, s);
    direct = v->c_class == TrueColor && (depth == 24 || depth == 32) && v->red_mask == 0xff0000 &&
             v->green_mask == 0xff00 && v->blue_mask == 0xff;
    if (direct) {
        // the image reads the raster's words in the host's byte order
        image = xl.XCreateImage(dpy, v, static_cast<unsigned>(depth), ZPixmap, 0,
                             reinterpret_cast<char *>(const_cast<uint32_t *>(raster)), static_cast<unsigned>(w),
                             static_cast<unsigned>(h), 32, w * 4);
        if (image && image->bits_per_pixel == 32) {
            image->byte_order = hostlittle() ? LSBFirst : MSBFirst;
            return;
        }
        if (image) image->data = nullptr, XDestroyImage(image);
        image = nullptr;
        direct = false;
    }
    image = xl.XCreateImage(dpy, v, static_cast<unsigned>(depth), ZPixmap, 0, nullptr, static_cast<unsigned>(w),
                         static_cast<unsigned>(h), 32, 0);
    if (!image) return;
    image->data = static_cast<char *>(std::calloc(static_cast<size_t>(image->bytes_per_line) * h, 1));
    if (!image->data) {
        XDestroyImage(image);
        image = nullptr;
    }
}

void x11put(int x, int y, int w, int h) {
    if (!dpy || dead || !win || !image) return;
    if (!direct) {
        // convert the rectangle into the visual's pixels first
        for (int r = y; r < y + h; r++)
            for (int c = x; c < x + w; c++) XPutPixel(image, c, r, pixelof(rasterp[static_cast<size_t>(r) * rw + c]));
    }
    xl.XPutImage(dpy, win, gc, image, x, y, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
}

bool x11window(int x, int y, int w, int h) {
    if (!dpy || dead) return false;
    if (win) {
        // the window stays where the user or the window manager put it
        xl.XResizeWindow(dpy, win, static_cast<unsigned>(w), static_cast<unsigned>(h));
        return true;
    }
    int s = DefaultScreen(dpy);
    XSetWindowAttributes a;
    a.background_pixel = BlackPixel(dpy, s);
    a.bit_gravity = NorthWestGravity;
    a.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                   FocusChangeMask | StructureNotifyMask | ExposureMask;
    win = xl.XCreateWindow(dpy, RootWindow(dpy, s), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                        CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWBitGravity | CWEventMask, &a);
    if (!win) return false;
    xl.XStoreName(dpy, win, "TAVO Graphics");
    XClassHint cls;
    cls.res_name = const_cast<char *>("tavo");
    cls.res_class = const_cast<char *>("Tavo");
    xl.XSetClassHint(dpy, win, &cls);
    XSizeHints *hints = xl.XAllocSizeHints();
    if (hints) {
        hints->flags = USPosition | USSize | PMinSize;
        hints->x = x, hints->y = y, hints->width = w, hints->height = h;
        hints->min_width = hints->min_height = 64;
        xl.XSetWMNormalHints(dpy, win, hints);
        xl.XFree(hints);
    }
    XWMHints *wm = xl.XAllocWMHints();
    if (wm) {
        wm->flags = InputHint;
        wm->input = True;
        xl.XSetWMHints(dpy, win, wm);
        xl.XFree(wm);
    }
    xl.XSetWMProtocols(dpy, win, &wmdelete, 1);
    gc = xl.XCreateGC(dpy, win, 0, nullptr);
    char zero = 0;
    Pixmap blank = xl.XCreateBitmapFromData(dpy, win, &zero, 1, 1);
    XColor black{};
    blankcursor = xl.XCreatePixmapCursor(dpy, blank, blank, &black, &black, 0, 0);
    xl.XFreePixmap(dpy, blank);
    return true;
}

void x11destroy() {
    freeimage();
    rasterp = nullptr;
    if (!dpy || dead || !win) {
        win = 0;
        gc = nullptr;
        return;
    }
    if (blankcursor) xl.XFreeCursor(dpy, blankcursor);
    blankcursor = 0;
    xl.XFreeGC(dpy, gc);
    gc = nullptr;
    xl.XDestroyWindow(dpy, win);
    xl.XFlush(dpy);
    win = 0;
}

void x11show() {
    if (!dpy || dead || !win) return;
    xl.XMapRaised(dpy, win);
    xl.XFlush(dpy);
}

void x11hide() {
    if (!dpy || dead || !win) return;
    xl.XWithdrawWindow(dpy, win, DefaultScreen(dpy));
    xl.XFlush(dpy);
}

void x11move(int x, int y) {
    if (!dpy || dead || !win) return;
    xl.XMoveWindow(dpy, win, x, y);
    xl.XFlush(dpy);
}

void x11raise() {
    if (!dpy || dead || !win) return;
    xl.XRaiseWindow(dpy, win);
    XWindowAttributes wa;
    if (xl.XGetWindowAttributes(dpy, win, &wa) && wa.map_state == IsViewable)
        xl.XSetInputFocus(dpy, win, RevertToParent, CurrentTime);
    xl.XFlush(dpy);
}

void x11flush() {
    if (dpy && !dead) xl.XFlush(dpy);
}

void x11cursor(bool show) {
    if (!dpy || dead || !win) return;
    if (show)
        xl.XUndefineCursor(dpy, win);
    else
        xl.XDefineCursor(dpy, win, blankcursor);
    xl.XFlush(dpy);
}

void x11warp(int x, int y) {
    if (!dpy || dead || !win) return;
    xl.XWarpPointer(dpy, 0, win, 0, 0, 0, 0, x, y);
    xl.XFlush(dpy);
}

bool x11pointer(int *x, int *y, int *buttons) {
    if (!dpy || dead || !win) return false;
    Window root, child;
    int rx, ry, wx, wy;
    unsigned mask;
    if (!xl.XQueryPointer(dpy, win, &root, &child, &rx, &ry, &wx, &wy, &mask)) return false;
    *x = wx;
    *y = wy;
    *buttons = (mask & Button1Mask ? 1 : 0) | (mask & Button2Mask ? 2 : 0) | (mask & Button3Mask ? 4 : 0);
    return true;
}

static int16_t keyof(XKeyEvent *k) {
    char buf[8];
    KeySym sym = 0;
    int n = xl.XLookupString(k, buf, sizeof buf, &sym, nullptr);
    switch (sym) {
    case XK_Up: case XK_KP_Up: return PFKUP;
    case XK_Down: case XK_KP_Down: return PFKDOWN;
    case XK_Left: case XK_KP_Left: return PFKLEFT;
    case XK_Right: case XK_KP_Right: return PFKRIGHT;
    case XK_Page_Up: case XK_KP_Page_Up: return PFKPGUP;
    case XK_Page_Down: case XK_KP_Page_Down: return PFKPGDN;
    case XK_Home: case XK_KP_Home: return PFKHOME;
    case XK_End: case XK_KP_End: return PFKEND;
    default: break;
    }
    return n == 1 ? static_cast<int16_t>(static_cast<unsigned char>(buf[0])) : 0;
}

bool x11next(pfevent *ev) {
    while (dpy && !dead && xl.XPending(dpy) > 0) {
        XEvent e;
        xl.XNextEvent(dpy, &e);
        *ev = pfevent{};
        if (win && e.xany.window == win) {
            ev->window = PFGRAPHICS;
        } else if (panel && e.xany.window == panel) {
            ev->window = PFPANEL;
        } else {
            continue;
        }
        switch (e.type) {
        case Expose:
            if (ev->window == PFGRAPHICS && image) {
                // repaint the exposed part from the raster, within its bounds
                int x0 = e.xexpose.x, y0 = e.xexpose.y;
                int x1 = std::min(x0 + e.xexpose.width, rw), y1 = std::min(y0 + e.xexpose.height, rh);
                if (x0 < x1 && y0 < y1) x11put(x0, y0, x1 - x0, y1 - y0);
                xl.XFlush(dpy);
            }
            if (e.xexpose.count != 0) continue;
            ev->kind = PFEXPOSE;
            return true;
        case ConfigureNotify:
            if (ev->window != PFGRAPHICS || (e.xconfigure.width == reportedw && e.xconfigure.height == reportedh))
                continue;
            reportedw = e.xconfigure.width;
            reportedh = e.xconfigure.height;
            ev->kind = PFRESIZE;
            ev->w = static_cast<int16_t>(e.xconfigure.width);
            ev->h = static_cast<int16_t>(e.xconfigure.height);
            return true;
        case ClientMessage:
            if (e.xclient.message_type != wmprotocols || static_cast<Atom>(e.xclient.data.l[0]) != wmdelete) continue;
            ev->kind = PFCLOSE;
            return true;
        case KeyPress:
        case KeyRelease:
            ev->kind = e.type == KeyPress ? PFKEYDOWN : PFKEYUP;
            ev->key = keyof(&e.xkey);
            ev->mods = static_cast<int16_t>(e.xkey.state & 0xff);
            return true;
        case ButtonPress:
        case ButtonRelease:
            ev->kind = e.type == ButtonPress ? PFBUTTONDOWN : PFBUTTONUP;
            ev->button = static_cast<int16_t>(e.xbutton.button);
            ev->mods = static_cast<int16_t>(e.xbutton.state & 0xff);
            ev->x = static_cast<int16_t>(e.xbutton.x);
            ev->y = static_cast<int16_t>(e.xbutton.y);
            return true;
        case MotionNotify:
            ev->kind = PFMOTION;
            ev->x = static_cast<int16_t>(e.xmotion.x);
            ev->y = static_cast<int16_t>(e.xmotion.y);
            return true;
        case FocusIn:
        case FocusOut:
            ev->kind = e.type == FocusIn ? PFFOCUSIN : PFFOCUSOUT;
            return true;
        default:
            continue;
        }
    }
    return false;
}

int x11fd() { return dpy && !dead ? ConnectionNumber(dpy) : -1; }

bool x11grab(uint32_t *out, int w, int h) {
    if (!dpy || dead || !win) return false;
    xl.XSync(dpy, False);
    XImage *g = xl.XGetImage(dpy, win, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!g) return false;
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) out[static_cast<size_t>(r) * w + c] = rgbofpixel(XGetPixel(g, c, r));
    XDestroyImage(g);
    return true;
}

// The panel's font, asked of the server when a dialog first needs it rather
// than when the display is opened (a round trip that most runs never use);
// null when the server has none by that name.
static XFontStruct *panelfont() {
    if (!fonttried && dpy && !dead) {
        fonttried = true;
        font = xl.XLoadQueryFont(dpy, "fixed");
    }
    return font;
}

bool x11panelopen(int x, int y, int w, int h) {
    if (!dpy || dead) return false;
    int s = DefaultScreen(dpy);
    XSetWindowAttributes a;
    a.background_pixel = WhitePixel(dpy, s);
    a.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | ExposureMask |
                   FocusChangeMask | StructureNotifyMask;
    panel = xl.XCreateWindow(dpy, RootWindow(dpy, s), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 1,
                          CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
    if (!panel) return false;
    xl.XStoreName(dpy, panel, "");
    XSizeHints *hints = xl.XAllocSizeHints();
    if (hints) {
        hints->flags = USPosition | USSize | PMinSize | PMaxSize;
        hints->x = x, hints->y = y;
        hints->width = hints->min_width = hints->max_width = w;
        hints->height = hints->min_height = hints->max_height = h;
        xl.XSetWMNormalHints(dpy, panel, hints);
        xl.XFree(hints);
    }
    if (win) xl.XSetTransientForHint(dpy, panel, win);
    xl.XSetWMProtocols(dpy, panel, &wmdelete, 1);
    panelgc = xl.XCreateGC(dpy, panel, 0, nullptr);
    if (panelfont()) xl.XSetFont(dpy, panelgc, font->fid);
    xl.XMapRaised(dpy, panel);
    xl.XSync(dpy, False);
    xl.XSetInputFocus(dpy, panel, RevertToParent, CurrentTime);
    return true;
}

void x11panelclose() {
    if (!dpy || dead || !panel) {
        panel = 0;
        panelgc = nullptr;
        return;
    }
    xl.XFreeGC(dpy, panelgc);
    panelgc = nullptr;
    xl.XDestroyWindow(dpy, panel);
    xl.XFlush(dpy);
    panel = 0;
}

void x11panelrect(int x, int y, int w, int h, uint32_t rgb, bool filled) {
    if (!dpy || dead || !panel) return;
    xl.XSetForeground(dpy, panelgc, pixelof(rgb));
    if (filled)
        xl.XFillRectangle(dpy, panel, panelgc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    else
        xl.XDrawRectangle(dpy, panel, panelgc, x, y, static_cast<unsigned>(w - 1), static_cast<unsigned>(h - 1));
}

void x11paneltext(int x, int y, const char *text, uint32_t rgb) {
    if (!dpy || dead || !panel) return;
    xl.XSetForeground(dpy, panelgc, pixelof(rgb));
    xl.XDrawString(dpy, panel, panelgc, x, y, text, static_cast<int>(std::strlen(text)));
}

int x11textwidth(const char *text) {
    if (!panelfont()) return 6 * static_cast<int>(std::strlen(text));
    return xl.XTextWidth(font, text, static_cast<int>(std::strlen(text)));
}

void x11fontextent(int *ascent, int *descent) {
    *ascent = panelfont() ? font->ascent : 10;
    *descent = font ? font->descent : 3;
}

void x11beep() {
    if (dpy && !dead) xl.XBell(dpy, 0);
}

}  // namespace trazio
