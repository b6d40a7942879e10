#pragma once
// xcb/xkb.h names a structure member "explicit", a C++ keyword; renamed while it is read.
#define explicit explicit_components
#include <xcb/xkb.h>
#undef explicit
