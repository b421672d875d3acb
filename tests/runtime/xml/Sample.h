#pragma once
// The sample layout of the engine tests: root <sampleProc> in the namespace below, versions 1.00 and 1.10.
#include "xml/Binding.h"

namespace sample {
#define XML_LAYOUT_TABLE "runtime/xml/Sample.def"
#include "xml/DeclareLayout.h"

inline constexpr const char *kNamespace = "http://example.org/sample";
const xml::Layout &layout();
IXMLTSampleProc GetsampleProc(xml::Document &doc);
} // namespace sample
