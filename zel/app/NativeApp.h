#pragma once

#include "zel/display/DisplayObject.h"

namespace zel {

// The platform-neutral application base: holds the stage by value.
class NativeApp {
  public:
    virtual ~NativeApp();
    DisplayObject stage;
};

}  // namespace zel
