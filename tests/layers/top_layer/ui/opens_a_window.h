#pragma once

// The highest layer of the core reaching into the Windows program.
#include "win32/control_window.h"
