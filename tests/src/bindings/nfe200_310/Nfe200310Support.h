#pragma once
// Helpers of the NF-e 2.00 and 3.10 binding tests. The generic ones (fixture folders, files, running the dump
// tool and the independent reading) are those of the NF-e 4.00 binding tests.
#include "../nfe400/Nfe400Support.h"
#include "bindings/nfe200_310/procNFe_v200.h"
#include "bindings/nfe200_310/procNFe_v310.h"

namespace nfe200310test {

using nfe400test::byPath;
using nfe400test::independentReading;
using nfe400test::ownFixtures;
using nfe400test::ProgramRun;
using nfe400test::python;
using nfe400test::readFile;
using nfe400test::runProgram;
using nfe400test::sharedFixtures;

inline const char *const kNs = "http://www.portalfiscal.inf.br/nfe";

// The dump tool with a named layout (nfe200, nfe310); --all adds the leaves no member reads (as path?=value).
inline ProgramRun dumpTool(const QString &file, const char *layout, bool all)
{
    QStringList args{QStringLiteral("--layout"), QString::fromLatin1(layout), file};
    if (all) args.prepend(QStringLiteral("--all"));
    return runProgram(QStringLiteral(NE_BINARY_DIR "/bin/xmldump"), args);
}

// The leaves of a bound document by the generic walk, as path=value lines: those read by a member, or all.
inline std::vector<std::string> leavesOf(const xml::Node &root, const xml::NodeType &type, bool boundOnly = true)
{
    std::vector<std::string> lines;
    xml::walkLeaves(root, type, [&](const xml::Leaf &l) {
        if (l.bound || !boundOnly) lines.push_back(std::string(l.path) + (l.bound ? "=" : "?=") + xml::escapeLeafValue(l.value));
    });
    return lines;
}

// A processed document of the layout version around the body of nfeProc.
inline std::string processed(const std::string &version, const std::string &body)
{
    return std::string("<nfeProc xmlns=\"") + kNs + "\" versao=\"" + version + "\">" + body + "</nfeProc>";
}

} // namespace nfe200310test
