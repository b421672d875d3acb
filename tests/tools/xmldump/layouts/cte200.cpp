/*
 * Adds the cte200 layout to the registry during static initialization.
 */
#include "Layouts.h"
#include "bindings/cte/procCTe_v200.h"

static const tools::RegisterLayout reg("cte200", &cte200::layout);
