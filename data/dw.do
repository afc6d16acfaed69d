/* The default window W with its axes. The build runs this file through the
   program and keeps what it saves as DW.SAV in the program's folder. The
   first graph statement that needs W while there is none reads DW.SAV, from
   FILEDIR when one is there (so a file of your own, made the same way, comes
   first), else from the program's folder. */

/* IN W makes a fresh default window: without it the statement would read
   the DW.SAV of the last build. The image leaves room for numbers of six or
   seven characters on the left, and for a BOTTOM title below the x numbers. */
IMAGE .2 TO .92, .17 TO .88 IN W

/* The axes run along the bottom and the left edge of the image, in IFRACT,
   so they stay there whatever the world limits. Six ticks point out of the
   image (PTTYPE 12 down, 9 to the left, half of PTSIZE long); the numbers
   stand beyond them, centred below each x tick and ending left of each y
   tick, where they meet neither the data nor each other at the corner.
   The numbers 0 to 10 are those of the window's limits now (0 to 10); they
   follow every later change of the limits, so after DRAW they read the
   limits that DRAW chose. */
XAXIS = LIST(0, .2, .4, .6, .8, 1) &' LIST(0, 0, 0, 0, 0, 0) IFRACT \
  LABEL LIST(0, 2, 4, 6, 8, 10) PTTYPE 12 PTSIZE .02 PLACE (0, TOP) OFFSET (0, -.017)
YAXIS = LIST(0, 0, 0, 0, 0, 0) &' LIST(0, .2, .4, .6, .8, 1) IFRACT \
  LABEL LIST(0, 2, 4, 6, 8, 10) PTTYPE 9 PTSIZE .02 PLACE (RIGHT, 0) OFFSET (-.017, 0)

SAVE W IN "DW"
