/*
 * Adds the cte104 layout to the registry during static initialization.
 */
#include "Layouts.h"
#include "bindings/cte/procCTe_v104.h"

static const tools::RegisterLayout reg("cte104", &cte104::layout);
