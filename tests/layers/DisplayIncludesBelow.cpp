// Compiled as part of zel/display: its own folder and every layer below it are visible.
#include "zel/core/Log.h"
#include "zel/display/Bitmap.h"
#include "zel/render/Renderer.h"
#include "zel/resources/Image.h"
