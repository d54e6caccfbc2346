#include "zel/app/NativeApp.h"

namespace zel {

NativeApp::~NativeApp() = default;

}  // namespace zel
