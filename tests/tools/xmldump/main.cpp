// xmldump [--all] [--layout NAME] FILE
// Binds FILE with the named layout (default: the first registered layout that accepts its root and version)
// and prints every leaf the binding reads as path=value lines in document order; with --all also the leaves
// that no member reads, as path?=value. Values are escaped as xml::escapeLeafValue says.
// Exit status: 0 done, 1 usage, 2 the document or the binding refused the input (message on stderr).
#include "Layouts.h"
#include "xml/Dump.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char **argv)
{
    bool all = false;
    std::string layoutName;
    const char *file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--all") == 0)
            all = true;
        else if (std::strcmp(argv[i], "--layout") == 0 && i + 1 < argc)
            layoutName = argv[++i];
        else if (argv[i][0] != '-' && !file)
            file = argv[i];
        else
            file = nullptr, i = argc;
    }
    if (!file) {
        std::fprintf(stderr, "usage: xmldump [--all] [--layout NAME] FILE\nlayouts:");
        for (const auto &l : tools::layouts())
            std::fprintf(stderr, " %s", l.name.c_str());
        std::fprintf(stderr, "\n");
        return 1;
    }
    try {
        xml::Document doc = xml::Document::fromFile(QString::fromLocal8Bit(file));
        QString refusal = QStringLiteral("no layout registered");
        for (const auto &l : tools::layouts()) {
            if (!layoutName.empty() && l.name != layoutName) continue;
            xml::Node root;
            try {
                root = xml::bindRoot(doc, l.layout());
            } catch (const xml::Error &e) {
                if (e.kind() != xml::Error::InterfaceCast && e.kind() != xml::Error::Version) throw;
                refusal = e.message();
                continue;
            }
            std::string out;
            xml::walkLeaves(root, l.layout().rootType, [&](const xml::Leaf &leaf) {
                if (!leaf.bound && !all) return;
                out.append(leaf.path);
                out.append(leaf.bound ? "=" : "?=");
                out.append(xml::escapeLeafValue(leaf.value));
                out.push_back('\n');
            });
            std::fwrite(out.data(), 1, out.size(), stdout);
            return 0;
        }
        std::fprintf(stderr, "xmldump: %s\n", refusal.toUtf8().constData());
        return 2;
    } catch (const xml::Error &e) {
        std::fprintf(stderr, "xmldump: %s\n", e.what());
        return 2;
    }
}
