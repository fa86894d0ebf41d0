// The Windows program may include what the core may not.
#include <windows.h>

#include "ui/status_text.h"
