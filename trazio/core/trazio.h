// TRAZIO: the device-independent graphics library's public interface, for
// its callers (the graph code) in one include.
#pragma once

#include "trazio/core/attrib.h"
#include "trazio/core/clipbox.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/picture.h"
#include "trazio/core/polygon.h"
#include "trazio/core/primitives.h"
#include "trazio/core/text.h"
#include "trazio/core/transform.h"
#include "trazio/core/view.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/patch.h"
