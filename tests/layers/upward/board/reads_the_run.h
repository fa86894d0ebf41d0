#pragma once

// A board header reaching up into the run: the check must name line 9 alone.
// #include "run/run.h" in a comment is no include.

#include <vector>

#include "platform/bitmap.h"
#include "run/run.h"
#include "board/board.h"
