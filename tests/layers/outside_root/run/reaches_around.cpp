// Two ways round the layers' names: a path out of the layer and a bare name.
#include "../ui/status_text.h"
#include "status_text.h"
#include "run/run.h"
