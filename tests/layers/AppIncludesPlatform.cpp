// Compiled as part of zel/app: the framework never sees the platform layer.
#include "platform/WinMessages.h"
