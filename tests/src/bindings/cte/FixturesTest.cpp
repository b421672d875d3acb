// The CT-e documents of the shared fixtures and of our own fixtures, bound and their leaves, as the dump tool
// prints them, compared with an independent reading (Python's xml.etree); the typed getters that the imports
// read compared with the same leaves. The shared documents of layouts 3.00 and 4.00 are unprocessed CTe
// files: as they stand they are refused, and they are read inside the cteProc the authorisation wraps them in.
// Leaves that no member reads must belong to elements the binding has no member for.
#include "CteSupport.h"

#include <QTemporaryDir>
#include <functional>
#include <regex>
#include <set>

using namespace ctetest;

namespace {

template <class Root> using Reads = std::vector<std::pair<std::string, std::function<xml::Text(const Root &)>>>;

// Leaves that the imports read through either binding, by path below cteProc: one table for both, since the
// member names agree.
template <class Root> Reads<Root> documentReads()
{
    auto inf = [](const Root &r) { return r.Get_CTe().Get_infCte(); };
    auto ide = [inf](const Root &r) { return inf(r).Get_ide(); };
    auto icms = [inf](const Root &r) { return inf(r).Get_imp().Get_ICMS(); };
    return {
        {"@versao", [](const Root &r) { return r.Get_versao(); }},
        {"CTe/infCte/@versao", [inf](const Root &r) { return inf(r).Get_versao(); }},
        {"CTe/infCte/@Id", [inf](const Root &r) { return inf(r).Get_Id(); }},
        {"CTe/infCte/ide/cUF", [ide](const Root &r) { return ide(r).Get_cUF(); }},
        {"CTe/infCte/ide/CFOP", [ide](const Root &r) { return ide(r).Get_CFOP(); }},
        {"CTe/infCte/ide/mod", [ide](const Root &r) { return ide(r).Get_mod(); }},
        {"CTe/infCte/ide/serie", [ide](const Root &r) { return ide(r).Get_serie(); }},
        {"CTe/infCte/ide/nCT", [ide](const Root &r) { return ide(r).Get_nCT(); }},
        {"CTe/infCte/ide/dhEmi", [ide](const Root &r) { return ide(r).Get_dhEmi(); }},
        {"CTe/infCte/ide/cMunIni", [ide](const Root &r) { return ide(r).Get_cMunIni(); }},
        {"CTe/infCte/ide/UFIni", [ide](const Root &r) { return ide(r).Get_UFIni(); }},
        {"CTe/infCte/ide/cMunFim", [ide](const Root &r) { return ide(r).Get_cMunFim(); }},
        {"CTe/infCte/ide/UFFim", [ide](const Root &r) { return ide(r).Get_UFFim(); }},
        {"CTe/infCte/ide/toma03/toma", [ide](const Root &r) { return ide(r).Get_toma03().Get_toma(); }},
        {"CTe/infCte/ide/toma4/toma", [ide](const Root &r) { return ide(r).Get_toma4().Get_toma(); }},
        {"CTe/infCte/ide/toma4/CNPJ", [ide](const Root &r) { return ide(r).Get_toma4().Get_CNPJ(); }},
        {"CTe/infCte/emit/CNPJ", [inf](const Root &r) { return inf(r).Get_emit().Get_CNPJ(); }},
        {"CTe/infCte/emit/enderEmit/fone", [inf](const Root &r) { return inf(r).Get_emit().Get_enderEmit().Get_fone(); }},
        {"CTe/infCte/rem/CNPJ", [inf](const Root &r) { return inf(r).Get_rem().Get_CNPJ(); }},
        {"CTe/infCte/exped/CNPJ", [inf](const Root &r) { return inf(r).Get_exped().Get_CNPJ(); }},
        {"CTe/infCte/receb/CNPJ", [inf](const Root &r) { return inf(r).Get_receb().Get_CNPJ(); }},
        {"CTe/infCte/dest/CNPJ", [inf](const Root &r) { return inf(r).Get_dest().Get_CNPJ(); }},
        {"CTe/infCte/dest/CPF", [inf](const Root &r) { return inf(r).Get_dest().Get_CPF(); }},
        {"CTe/infCte/vPrest/vTPrest", [inf](const Root &r) { return inf(r).Get_vPrest().Get_vTPrest(); }},
        {"CTe/infCte/imp/ICMS/ICMS00/CST", [icms](const Root &r) { return icms(r).Get_ICMS00().Get_CST(); }},
        {"CTe/infCte/imp/ICMS/ICMS00/vBC", [icms](const Root &r) { return icms(r).Get_ICMS00().Get_vBC(); }},
        {"CTe/infCte/imp/ICMS/ICMS00/pICMS", [icms](const Root &r) { return icms(r).Get_ICMS00().Get_pICMS(); }},
        {"CTe/infCte/imp/ICMS/ICMS00/vICMS", [icms](const Root &r) { return icms(r).Get_ICMS00().Get_vICMS(); }},
        {"CTe/infCte/imp/ICMS/ICMS20/CST", [icms](const Root &r) { return icms(r).Get_ICMS20().Get_CST(); }},
        {"CTe/infCte/imp/ICMS/ICMS20/pRedBC", [icms](const Root &r) { return icms(r).Get_ICMS20().Get_pRedBC(); }},
        {"CTe/infCte/imp/ICMS/ICMS45/CST", [icms](const Root &r) { return icms(r).Get_ICMS45().Get_CST(); }},
        {"CTe/infCte/imp/ICMS/ICMS60/CST", [icms](const Root &r) { return icms(r).Get_ICMS60().Get_CST(); }},
        {"CTe/infCte/imp/ICMS/ICMS60/vICMSSTRet", [icms](const Root &r) { return icms(r).Get_ICMS60().Get_vICMSSTRet(); }},
        {"CTe/infCte/imp/ICMS/ICMS90/CST", [icms](const Root &r) { return icms(r).Get_ICMS90().Get_CST(); }},
        {"CTe/infCte/imp/ICMS/ICMS90/vCred", [icms](const Root &r) { return icms(r).Get_ICMS90().Get_vCred(); }},
        {"CTe/infCte/imp/ICMS/ICMSOutraUF/vICMSOutraUF",
         [icms](const Root &r) { return icms(r).Get_ICMSOutraUF().Get_vICMSOutraUF(); }},
        {"CTe/infCte/imp/ICMS/ICMSSN/indSN", [icms](const Root &r) { return icms(r).Get_ICMSSN().Get_indSN(); }},
        {"CTe/infCte/infCTeNorm/infCarga/vCarga",
         [inf](const Root &r) { return inf(r).Get_infCTeNorm().Get_infCarga().Get_vCarga(); }},
        {"CTe/infCte/infCTeNorm/infModal/@versaoModal",
         [inf](const Root &r) { return inf(r).Get_infCTeNorm().Get_infModal().Get_versaoModal(); }},
        {"CTe/infCte/infCTeNorm/cobr/fat/vOrig",
         [inf](const Root &r) { return inf(r).Get_infCTeNorm().Get_cobr().Get_fat().Get_vOrig(); }},
        {"CTe/infCte/infCteAnu/chCte", [inf](const Root &r) { return inf(r).Get_infCteAnu().Get_chCte(); }},
        {"CTe/Signature/SignedInfo/Reference/@URI",
         [](const Root &r) { return r.Get_CTe().Get_Signature().Get_SignedInfo().Get_Reference().Get_URI(); }},
        {"CTe/Signature/SignedInfo/Reference/DigestValue",
         [](const Root &r) { return r.Get_CTe().Get_Signature().Get_SignedInfo().Get_Reference().Get_DigestValue(); }},
        {"protCTe/@versao", [](const Root &r) { return r.Get_protCTe().Get_versao(); }},
        {"protCTe/infProt/chCTe", [](const Root &r) { return r.Get_protCTe().Get_infProt().Get_chCTe(); }},
        {"protCTe/infProt/nProt", [](const Root &r) { return r.Get_protCTe().Get_infProt().Get_nProt(); }},
        {"protCTe/infProt/cStat", [](const Root &r) { return r.Get_protCTe().Get_infProt().Get_cStat(); }},
    };
}

std::string indexed(const std::string &path, int i, int n)
{
    return n > 1 ? path + "[" + std::to_string(i) + "]" : path;
}

// The repeated groups the imports walk: the service components, and the transported documents (below infDoc
// in 2.00, below rem in 1.04).
template <class Root>
void expectListReads(const Root &root, const std::map<std::string, std::string> &leaves, const char *docsParent)
{
    auto inf = root.Get_CTe().Get_infCte();
    auto comps = inf.Get_vPrest().Get_Comp();
    for (int i = 0; i < comps.GetCount(); ++i) {
        const std::string at = indexed("cteProc/CTe/infCte/vPrest/Comp", i, comps.GetCount());
        EXPECT_EQ(xml::escapeLeafValue(comps.Get_Item(i).Get_xNome()), valueAt(leaves, at + "/xNome")) << at;
        EXPECT_EQ(xml::escapeLeafValue(comps.Get_Item(i).Get_vComp()), valueAt(leaves, at + "/vComp")) << at;
    }
    auto docs = [&] {
        if constexpr (std::is_same_v<Root, cte200::IXMLCteProc>)
            return inf.Get_infCTeNorm().Get_infDoc();
        else
            return inf.Get_rem();
    }();
    const std::string base = std::string("cteProc/CTe/infCte/") + docsParent;
    for (int i = 0; i < docs.Get_infNF().GetCount(); ++i) {
        const std::string at = indexed(base + "/infNF", i, docs.Get_infNF().GetCount());
        EXPECT_EQ(xml::escapeLeafValue(docs.Get_infNF().Get_Item(i).Get_nDoc()), valueAt(leaves, at + "/nDoc")) << at;
        EXPECT_EQ(xml::escapeLeafValue(docs.Get_infNF().Get_Item(i).Get_vNF()), valueAt(leaves, at + "/vNF")) << at;
    }
    for (int i = 0; i < docs.Get_infNFe().GetCount(); ++i) {
        const std::string at = indexed(base + "/infNFe", i, docs.Get_infNFe().GetCount());
        EXPECT_EQ(xml::escapeLeafValue(docs.Get_infNFe().Get_Item(i).Get_chave()), valueAt(leaves, at + "/chave")) << at;
    }
}

// Elements a binding has no member for, as name or parent/name: added or renamed by later layouts, the modal's
// own group, the signature value (the element's own text), the 1.04 placement of documents for the 2.00
// binding. Single groups reach only their first element.
const std::vector<std::string> kWithoutMember200 = {
    "indGlobalizado", "indIEToma",      "toma3",       "emit/CPF",         "IEST",        "CRT",
    "vICMSDeson",     "cBenef",         "ICMSSN/CST",  "ICMSUFFim",        "vCargaAverb", "idDocAntEle/chCTe",
    "indAlteraToma",  "infGlobalizado", "infServVinc", "infCteComp/chCTe", "infRespTec",  "infSolicNFF",
    "infPAA",         "infCTeSupl",     "infModal",    "SignatureValue",   "rem/infNF",   "rem/infNFe",
    "rem/infOutros",  "contQt"};
const std::vector<std::string> kWithoutMember104 = {"infModal", "SignatureValue"};
const std::set<std::string> kSingleGroups = {"ObsCont", "ObsFisco", "autXML"};

// Why a leaf is not read by a member; empty when it should have been.
std::string whyUnbound(std::string path, const std::string &value, const std::vector<std::string> &withoutMember)
{
    static const std::regex later("/([A-Za-z0-9]+)\\[[1-9][0-9]*\\]");
    std::smatch m;
    if (std::regex_search(path, m, later) && kSingleGroups.count(m[1])) return "a later " + m[1].str();
    path = std::regex_replace(path, std::regex("\\[[0-9]+\\]"), "") + "/";
    for (const std::string &name : withoutMember)
        if (path.find("/" + name + "/") != std::string::npos) return name;
    if (value.empty() && path.find("/@") == std::string::npos) return "an empty group";
    return {};
}

template <class Root>
void compareWithIndependentReading(const char *layout, const QString &file, Root (*bind)(xml::Document &),
                                   const xml::NodeType &rootType, const std::vector<std::string> &withoutMember,
                                   const char *docsParent)
{
    SCOPED_TRACE(layout);
    const ProgramRun reference = independentReading(file);
    ASSERT_EQ(reference.exitCode, 0) << reference.error;
    const ProgramRun all = dumpTool(layout, file, true);
    ASSERT_EQ(all.exitCode, 0) << all.error;
    std::vector<std::string> normalised;
    for (std::string line : all.lines) {
        const size_t eq = line.find('=');
        if (eq > 0 && line[eq - 1] == '?') {
            line.erase(eq - 1, 1);
            EXPECT_NE(whyUnbound(line.substr(0, eq - 1), line.substr(eq), withoutMember), "") << "no member reads " << line;
        }
        normalised.push_back(line);
    }
    EXPECT_EQ(normalised, reference.lines);

    xml::Document doc = xml::Document::fromBytes(readFile(file));
    const std::string before = doc.toXml();
    const Root root = bind(doc);
    const ProgramRun plain = dumpTool(layout, file, false);
    EXPECT_EQ(plain.lines, boundLeaves(root, rootType));
    const auto leaves = byPath(plain.lines);
    for (const auto &[path, get] : documentReads<Root>())
        EXPECT_EQ(xml::escapeLeafValue(get(root)), valueAt(leaves, "cteProc/" + path)) << path;
    expectListReads(root, leaves, docsParent);
    EXPECT_EQ(doc.toXml(), before) << "reading changed the document";
}

QStringList files(const QString &dir)
{
    QStringList out;
    for (const QString &name : QDir(dir).entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files, QDir::Name))
        out << dir + QLatin1Char('/') + name;
    return out;
}

template <class Bind> void expectRefused(const std::string &bytes, Bind bind)
{
    xml::Document doc = xml::Document::fromBytes(bytes);
    try {
        bind(doc);
        ADD_FAILURE() << "bound a document whose root is not cteProc";
    } catch (const xml::Error &e) {
        EXPECT_EQ(e.kind(), xml::Error::InterfaceCast) << e.what();
        EXPECT_EQ(e.message(), "Interface not supported");
    }
}

// The CTe element's text without BOM and XML declaration, inside a cteProc of the infCte's layout.
std::string processed(const std::string &bytes, const std::string &infCteVersion)
{
    std::string text = bytes.substr(bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
    if (size_t decl = text.find("?>"); text.find("<?xml") < text.find('<') + 1 && decl != std::string::npos)
        text.erase(0, decl + 2);
    const bool known = infCteVersion == "2.00" || infCteVersion == "3.00" || infCteVersion == "4.00";
    return cteProc(known ? infCteVersion : "4.00", text);
}

void writeFile(const QString &path, const std::string &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

TEST(CteFixtures, SharedDocumentsMatchAnIndependentReading)
{
    if (!QDir(sharedFixtures()).exists()) GTEST_SKIP() << "shared fixtures not found at " << sharedFixtures().toStdString();
    if (python().isEmpty()) GTEST_SKIP() << "python3 not found: no independent reading";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    int processedRead = 0, laterLayouts = 0;
    for (const QString &file : files(sharedFixtures())) {
        SCOPED_TRACE(file.toStdString());
        const ProgramRun reference = independentReading(file);
        ASSERT_EQ(reference.exitCode, 0) << reference.error;
        const auto refLeaves = byPath(reference.lines);
        const std::string rootName = reference.lines.front().substr(0, reference.lines.front().find_first_of("/="));
        const std::string bytes = readFile(file);
        if (rootName == "cteProc") {
            ++processedRead;
            compareWithIndependentReading("cte200", file, &cte200::GetcteProc, cte200::layout().rootType, kWithoutMember200,
                                          "infCTeNorm/infDoc");
            if (valueAt(refLeaves, "cteProc/@versao") == "1.04")
                compareWithIndependentReading("cte104", file, &cte104::GetcteProc, cte104::layout().rootType, kWithoutMember104,
                                              "rem");
            continue;
        }
        // an unprocessed CT-e, a CT-e OS or an event: no cteProc root, refused by both bindings and the tool
        expectRefused(bytes, cte200::GetcteProc);
        expectRefused(bytes, cte104::GetcteProc);
        EXPECT_EQ(dumpTool("cte200", file, false).exitCode, 2);
        if (rootName != "CTe") continue;
        ++laterLayouts;
        const QString wrapped = tmp.filePath(QFileInfo(file).fileName());
        writeFile(wrapped, processed(bytes, valueAt(refLeaves, "CTe/infCte/@versao")));
        compareWithIndependentReading("cte200", wrapped, &cte200::GetcteProc, cte200::layout().rootType, kWithoutMember200,
                                      "infCTeNorm/infDoc");
    }
    EXPECT_GE(processedRead, 1) << "the fixtures hold a processed CT-e 1.04";
    EXPECT_GE(laterLayouts, 3) << "the fixtures hold CT-e documents of layouts 3.00 and 4.00";
}

TEST(CteFixtures, OwnDocumentsAreReadWhole)
{
    if (python().isEmpty()) GTEST_SKIP() << "python3 not found: no independent reading";
    const QString dir = ownFixtures();
    // our documents carry every group of their layout: only the modal's group, the signature value and the
    // later elements of single groups stay without member
    const std::vector<std::string> own = {"infModal", "SignatureValue"};
    compareWithIndependentReading("cte200", dir + "/cte200-completa.xml", &cte200::GetcteProc, cte200::layout().rootType, own,
                                  "infCTeNorm/infDoc");
    compareWithIndependentReading("cte104", dir + "/cte104-completa.xml", &cte104::GetcteProc, cte104::layout().rootType, own,
                                  "rem");
    // and each binding reads the other layout where the two agree
    compareWithIndependentReading("cte200", dir + "/cte104-completa.xml", &cte200::GetcteProc, cte200::layout().rootType,
                                  kWithoutMember200, "infCTeNorm/infDoc");
}

} // namespace
