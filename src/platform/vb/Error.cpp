// Anchors the error type's vtable in this library.
#include "platform/vb/Error.h"
