#pragma once
// Helpers of the NF-e 4.00 binding tests: documents from text or files, the dump tool and the independent
// reading (tests/tools/xmlleaves.py) run as programs, their lines as a path -> value map.
#include "bindings/nfe400/procNFe_v400.h"
#include "xml/Dump.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace xml {
// Texts print as strings in test failures.
inline void PrintTo(const Text &t, std::ostream *os)
{
    *os << '"' << std::string_view(t) << '"';
}
} // namespace xml

namespace nfe400test {

// The shared public documents beside the project (a worktree one level further down looks one more up).
inline QString sharedFixtures()
{
    for (const char *up : {"/..", "/../.."}) {
        const QString dir = QStringLiteral(NE_SOURCE_DIR) + QLatin1String(up) + QStringLiteral("/shared/fixtures/nfe");
        if (QDir(dir).exists()) return QDir(dir).canonicalPath();
    }
    return QStringLiteral(NE_SOURCE_DIR "/../shared/fixtures/nfe");
}
inline QString ownFixtures()
{
    return QStringLiteral(NE_TEST_DIR "/fixtures");
}

inline std::string readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << path.toStdString();
    return f.readAll().toStdString();
}

struct ProgramRun {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string error;
};

inline ProgramRun runProgram(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    ProgramRun r;
    if (!p.waitForFinished(60000)) {
        r.error = "did not finish: " + program.toStdString();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.error = p.readAllStandardError().toStdString();
    const QByteArray out = p.readAllStandardOutput();
    for (const QByteArray &line : out.split('\n'))
        if (!line.isEmpty()) r.lines.push_back(line.toStdString());
    return r;
}

inline QString python()
{
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Every leaf of the file by the independent reading.
inline ProgramRun independentReading(const QString &file)
{
    return runProgram(python(), {QStringLiteral(NE_SOURCE_DIR "/tests/tools/xmlleaves.py"), file});
}

// The dump tool with the NF-e 4.00 layout; --all adds the leaves no member reads (as path?=value).
inline ProgramRun dumpTool(const QString &file, bool all)
{
    QStringList args{QStringLiteral("--layout"), QStringLiteral("nfe400"), file};
    if (all) args.prepend(QStringLiteral("--all"));
    return runProgram(QStringLiteral(NE_BINARY_DIR "/bin/xmldump"), args);
}

// path -> value of path=value lines (the first occurrence wins; paths are unique in these outputs).
inline std::map<std::string, std::string> byPath(const std::vector<std::string> &lines)
{
    std::map<std::string, std::string> m;
    for (const std::string &l : lines) {
        const size_t eq = l.find('=');
        m.emplace(l.substr(0, eq), l.substr(eq + 1));
    }
    return m;
}

// The leaves of a bound document by the generic walk, bound ones only, as path=value lines.
inline std::vector<std::string> boundLeaves(const nfe400::IXMLTNfeProc &root)
{
    std::vector<std::string> lines;
    xml::walkLeaves(root, nfe400::layout().rootType, [&](const xml::Leaf &l) {
        if (l.bound) lines.push_back(std::string(l.path) + "=" + xml::escapeLeafValue(l.value));
    });
    return lines;
}

} // namespace nfe400test
