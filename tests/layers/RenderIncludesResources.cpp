// Compiled as part of zel/render: resources sit above the renderer.
#include "zel/resources/Image.h"
