#pragma once
// The game's root object under the stage: builds the screens and moves between them.
// For now an empty container; the menu, the levels and the sequences hang below it.

#include "zel/display/DisplayObject.h"

class Flow : public zel::DisplayObject {
public:
    Flow();
};
