/*
 * Adds the nfe400 layout to the registry during static initialization.
 */
#include "Layouts.h"
#include "bindings/nfe400/procNFe_v400.h"

static const tools::RegisterLayout reg("nfe400", &nfe400::layout);
