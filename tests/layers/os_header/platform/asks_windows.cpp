// The core asking the system itself; zlib and the standard library are its own.
#include <zlib.h>

#include <cstdint>

#include <windows.h>
