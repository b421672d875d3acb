#pragma once
// The layouts the dump tool and the fuzz target know. A layout registers itself from one file of its own
// under layouts/, e.g. layouts/nfe400.cpp:
//     static const tools::RegisterLayout reg("nfe400", &nfe400::layout);
// Layouts are tried in name order when the tool is not told which one to use.
#include "xml/Binding.h"

#include <string>
#include <vector>

namespace tools {

struct DumpLayout {
    std::string name;
    const xml::Layout &(*layout)();
};

// Registered layouts, sorted by name.
const std::vector<DumpLayout> &layouts();

struct RegisterLayout {
    RegisterLayout(const char *name, const xml::Layout &(*layout)());
};

} // namespace tools
