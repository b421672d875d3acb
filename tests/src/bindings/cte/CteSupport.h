#pragma once
// Helpers of the CT-e binding tests, beside those of the NF-e 4.00 tests (files, the dump tool and the
// independent reading run as programs, path -> value maps).
#include "../nfe400/Nfe400Support.h"
#include "bindings/cte/procCTe_v104.h"
#include "bindings/cte/procCTe_v200.h"

namespace ctetest {

using nfe400test::byPath;
using nfe400test::independentReading;
using nfe400test::ownFixtures;
using nfe400test::ProgramRun;
using nfe400test::python;
using nfe400test::readFile;
using nfe400test::runProgram;

// The shared public CT-e documents beside the project.
inline QString sharedFixtures()
{
    const QString nfe = nfe400test::sharedFixtures();
    return QDir(nfe + QStringLiteral("/../cte")).exists() ? QDir(nfe + QStringLiteral("/../cte")).canonicalPath()
                                                          : QStringLiteral(NE_SOURCE_DIR "/../shared/fixtures/cte");
}

// The dump tool with a named layout (cte104, cte200); all adds the leaves no member reads (as path?=value).
inline ProgramRun dumpTool(const char *layout, const QString &file, bool all)
{
    QStringList args{QStringLiteral("--layout"), QString::fromLatin1(layout), file};
    if (all) args.prepend(QStringLiteral("--all"));
    return runProgram(QStringLiteral(NE_BINARY_DIR "/bin/xmldump"), args);
}

// The leaves a binding reads below root, by the generic walk, as path=value lines.
inline std::vector<std::string> boundLeaves(const xml::Node &root, const xml::NodeType &type)
{
    std::vector<std::string> lines;
    xml::walkLeaves(root, type, [&](const xml::Leaf &l) {
        if (l.bound) lines.push_back(std::string(l.path) + "=" + xml::escapeLeafValue(l.value));
    });
    return lines;
}

inline std::string valueAt(const std::map<std::string, std::string> &leaves, const std::string &path)
{
    auto it = leaves.find(path);
    return it == leaves.end() ? std::string() : it->second;
}

// A processed CT-e around a CTe fragment: the element text as the authorisation service wraps it.
inline std::string cteProc(const std::string &version, const std::string &cte, const std::string &prot = std::string())
{
    return "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"" + version + "\">" + cte + prot + "</cteProc>";
}

// A processed CT-e whose infCte holds the given text.
inline std::string withInfCte(const std::string &version, const std::string &content)
{
    return cteProc(version, "<CTe><infCte versao=\"" + version + "\" Id=\"CTe35000000000000000000570010000000011000000010\">" +
                                content + "</infCte></CTe>");
}

} // namespace ctetest
