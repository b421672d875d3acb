/*
 * Collects the layouts that static RegisterLayout objects add, and sorts them by name each time
 * they are read.
 */
#include "Layouts.h"

#include <algorithm>

namespace tools {

static std::vector<DumpLayout> &registry()
{
    // Built on first use, so registrations from static initializers in other files always find it
    // constructed.
    static std::vector<DumpLayout> r;
    return r;
}

const std::vector<DumpLayout> &layouts()
{
    auto &r = registry();
    std::sort(r.begin(), r.end(), [](const DumpLayout &a, const DumpLayout &b) { return a.name < b.name; });
    return r;
}

RegisterLayout::RegisterLayout(const char *name, const xml::Layout &(*layout)())
{
    registry().push_back({name, layout});
}

} // namespace tools
