// Compiled as part of zel/core: the display layer is above it.
#include "zel/display/DisplayObject.h"
