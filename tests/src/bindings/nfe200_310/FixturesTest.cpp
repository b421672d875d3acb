// Documents bound and compared with an independent reading (Python's xml.etree): the NF-e 3.10 documents of
// the shared fixtures and our own complete 2.00 and 3.10 documents (fixtures/). The shared 3.10 documents are
// unprocessed NFe roots: the entry function refuses them as they are, and binds them once wrapped in the
// nfeProc of their version. The dump tool's output is compared with the independent reading, its plain output
// with the generic walk, and the typed getters the import forms read with the same leaves.
#include "Nfe200310Support.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

using namespace nfe200310test;

namespace {

using DocGetter = std::function<xml::Text(const nfe310::IXMLTNfeProc &)>;
using ItemGetter = std::function<xml::Text(const nfe310::IXMLDet &)>;

// Leaves of the document that the NF-e 3.10 import forms read, by path below nfeProc.
const std::vector<std::pair<std::string, DocGetter>> kDocReads = {
    {"@versao", [](auto &r) { return r.Get_versao(); }},
    {"NFe/infNFe/@Id", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_Id(); }},
    {"NFe/infNFe/ide/mod", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_ide().Get_mod(); }},
    {"NFe/infNFe/ide/serie", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_ide().Get_serie(); }},
    {"NFe/infNFe/ide/nNF", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_ide().Get_nNF(); }},
    {"NFe/infNFe/ide/dhEmi", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_ide().Get_dhEmi(); }},
    {"NFe/infNFe/emit/CNPJ", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_emit().Get_CNPJ(); }},
    {"NFe/infNFe/emit/CPF", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_emit().Get_CPF(); }},
    {"NFe/infNFe/dest/CNPJ", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_dest().Get_CNPJ(); }},
    {"NFe/infNFe/dest/CPF", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_dest().Get_CPF(); }},
    {"NFe/infNFe/total/ICMSTot/vProd", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vProd(); }},
    {"NFe/infNFe/total/ICMSTot/vFrete", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vFrete(); }},
    {"NFe/infNFe/total/ICMSTot/vDesc", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vDesc(); }},
    {"NFe/infNFe/total/ICMSTot/vIPI", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vIPI(); }},
    {"NFe/infNFe/total/ICMSTot/vOutro", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vOutro(); }},
    {"NFe/infNFe/total/ICMSTot/vNF", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vNF(); }},
    {"NFe/infNFe/total/ICMSTot/vST", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vST(); }},
    {"NFe/infNFe/transp/modFrete", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_transp().Get_modFrete(); }},
    {"NFe/infNFe/transp/transporta/UF", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_transp().Get_transporta().Get_UF(); }},
    {"NFe/infNFe/transp/veicTransp/placa",
     [](auto &r) { return r.Get_NFe().Get_infNFe().Get_transp().Get_veicTransp().Get_placa(); }},
};

// Leaves of each item that the import forms read, by path below det.
const std::vector<std::pair<std::string, ItemGetter>> kItemReads = {
    {"@nItem", [](auto &d) { return d.Get_nItem(); }},
    {"prod/cProd", [](auto &d) { return d.Get_prod().Get_cProd(); }},
    {"prod/xProd", [](auto &d) { return d.Get_prod().Get_xProd(); }},
    {"prod/CFOP", [](auto &d) { return d.Get_prod().Get_CFOP(); }},
    {"prod/uCom", [](auto &d) { return d.Get_prod().Get_uCom(); }},
    {"prod/qCom", [](auto &d) { return d.Get_prod().Get_qCom(); }},
    {"prod/vUnCom", [](auto &d) { return d.Get_prod().Get_vUnCom(); }},
    {"prod/vProd", [](auto &d) { return d.Get_prod().Get_vProd(); }},
    {"prod/vFrete", [](auto &d) { return d.Get_prod().Get_vFrete(); }},
    {"prod/vDesc", [](auto &d) { return d.Get_prod().Get_vDesc(); }},
    {"prod/vOutro", [](auto &d) { return d.Get_prod().Get_vOutro(); }},
    {"prod/xPed", [](auto &d) { return d.Get_prod().Get_xPed(); }},
    {"imposto/ICMS/ICMS00/CST", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS00().Get_CST(); }},
    {"imposto/ICMS/ICMS00/vBC", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS00().Get_vBC(); }},
    {"imposto/ICMS/ICMS00/pICMS", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS00().Get_pICMS(); }},
    {"imposto/ICMS/ICMS00/vICMS", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS00().Get_vICMS(); }},
    {"imposto/ICMS/ICMS40/CST", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS40().Get_CST(); }},
    {"imposto/ICMS/ICMSSN102/CSOSN", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMSSN102().Get_CSOSN(); }},
    {"imposto/IPI/cEnq", [](auto &d) { return d.Get_imposto().Get_IPI().Get_cEnq(); }},
    {"imposto/IPI/IPITrib/CST", [](auto &d) { return d.Get_imposto().Get_IPI().Get_IPITrib().Get_CST(); }},
    {"imposto/IPI/IPINT/CST", [](auto &d) { return d.Get_imposto().Get_IPI().Get_IPINT().Get_CST(); }},
    {"imposto/PIS/PISAliq/CST", [](auto &d) { return d.Get_imposto().Get_PIS().Get_PISAliq().Get_CST(); }},
    {"imposto/PIS/PISAliq/vPIS", [](auto &d) { return d.Get_imposto().Get_PIS().Get_PISAliq().Get_vPIS(); }},
    {"imposto/PIS/PISNT/CST", [](auto &d) { return d.Get_imposto().Get_PIS().Get_PISNT().Get_CST(); }},
    {"imposto/COFINS/COFINSAliq/CST", [](auto &d) { return d.Get_imposto().Get_COFINS().Get_COFINSAliq().Get_CST(); }},
    {"imposto/COFINS/COFINSAliq/vCOFINS", [](auto &d) { return d.Get_imposto().Get_COFINS().Get_COFINSAliq().Get_vCOFINS(); }},
    {"imposto/COFINS/COFINSNT/CST", [](auto &d) { return d.Get_imposto().Get_COFINS().Get_COFINSNT().Get_CST(); }},
};

std::string valueAt(const std::map<std::string, std::string> &leaves, const std::string &path)
{
    auto it = leaves.find(path);
    return it == leaves.end() ? std::string() : it->second;
}

// The dump tool's --all lines with the "?" of the leaves no member reads taken out, as the independent
// reading writes every leaf.
std::vector<std::string> withoutMarks(std::vector<std::string> lines)
{
    for (std::string &line : lines) {
        const size_t eq = line.find('=');
        if (eq > 0 && line[eq - 1] == '?') line.erase(eq - 1, 1);
    }
    return lines;
}

// The shared documents of layout 3.10, whatever their root.
QStringList sharedDocuments310()
{
    QStringList files;
    for (const QString &name :
         QDir(sharedFixtures()).entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files, QDir::Name)) {
        const QString file = sharedFixtures() + QLatin1Char('/') + name;
        if (QString::fromStdString(readFile(file)).contains(QRegularExpression(QStringLiteral("<infNFe[^>]*versao=\"3\\.10\""))))
            files << file;
    }
    return files;
}

// An unprocessed NFe wrapped in the nfeProc of its version, as a processed document of that version holds it.
std::string wrapped(const std::string &unprocessed, const std::string &version)
{
    const size_t nfe = unprocessed.find("<NFe");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + processed(version, unprocessed.substr(nfe));
}

TEST(Nfe310Fixtures, SharedDocumentsBoundAndComparedWithAnIndependentReading)
{
    if (!QDir(sharedFixtures()).exists()) GTEST_SKIP() << "shared fixtures not found at " << sharedFixtures().toStdString();
    if (python().isEmpty()) GTEST_SKIP() << "python3 not found: no independent reading";
    const QStringList files = sharedDocuments310();
    EXPECT_GE(files.size(), 2) << "the shared fixtures hold 2017nfe_antiga_v310.xml and NFe.xml";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const std::string text = readFile(file);
        xml::Document unprocessed = xml::Document::fromBytes(text);
        try {
            nfe310::GetnfeProc(unprocessed);
            ADD_FAILURE() << "bound an NFe root";
        } catch (const xml::Error &e) {
            EXPECT_EQ(e.kind(), xml::Error::InterfaceCast);
        }

        const QString proc = tmp.filePath(QFileInfo(file).fileName());
        {
            QFile out(proc);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(QByteArray::fromStdString(wrapped(text, "3.10")));
        }
        const ProgramRun reference = independentReading(proc);
        ASSERT_EQ(reference.exitCode, 0) << reference.error;
        const ProgramRun all = dumpTool(proc, "nfe310", true);
        ASSERT_EQ(all.exitCode, 0) << all.error;
        EXPECT_EQ(withoutMarks(all.lines), reference.lines);

        xml::Document doc = xml::Document::fromFile(proc);
        const std::string before = doc.toXml();
        nfe310::IXMLTNfeProc root = nfe310::GetnfeProc(doc);
        const ProgramRun plain = dumpTool(proc, "nfe310", false);
        EXPECT_EQ(plain.lines, leavesOf(root, nfe310::layout().rootType));
        const auto leaves = byPath(plain.lines);
        for (const auto &[path, get] : kDocReads)
            EXPECT_EQ(xml::escapeLeafValue(get(root)), valueAt(leaves, "nfeProc/" + path)) << path;
        nfe310::IXMLDetList dets = root.Get_NFe().Get_infNFe().Get_det();
        ASSERT_GT(dets.GetCount(), 0);
        for (int i = 0; i < dets.GetCount(); ++i) {
            const std::string prefix =
                "nfeProc/NFe/infNFe/det" + (dets.GetCount() > 1 ? "[" + std::to_string(i) + "]" : std::string()) + "/";
            for (const auto &[path, get] : kItemReads)
                EXPECT_EQ(xml::escapeLeafValue(get(dets.Get_Item(i))), valueAt(leaves, prefix + path)) << prefix << path;
        }
        nfe310::IXMLVolList vols = root.Get_NFe().Get_infNFe().Get_transp().Get_vol();
        for (int i = 0; i < vols.GetCount(); ++i) {
            const std::string prefix =
                "nfeProc/NFe/infNFe/transp/vol" + (vols.GetCount() > 1 ? "[" + std::to_string(i) + "]" : std::string()) + "/";
            EXPECT_EQ(vols.Get_Item(i).Get_esp(), valueAt(leaves, prefix + "esp"));
            EXPECT_EQ(vols.Get_Item(i).Get_pesoB(), valueAt(leaves, prefix + "pesoB"));
        }
        EXPECT_EQ(doc.toXml(), before) << "reading changed the document";
    }
}

struct Own {
    const char *file;
    const char *layoutName;
    const xml::Layout &(*layout)();
    std::vector<std::string> unreadLeaves; // leaves on purpose without a member, beside later repetitions
};

class OwnDocument : public ::testing::TestWithParam<Own> {};

// Our documents hold every group of their layout: each leaf is read by a member, but for the later
// occurrences of an element the binding reads once (a [1], [2] ... in the path), elements that carry only
// attributes (their empty text) and the leaves named by the case.
TEST_P(OwnDocument, EveryLeafBoundAndComparedWithAnIndependentReading)
{
    if (python().isEmpty()) GTEST_SKIP() << "python3 not found: no independent reading";
    const Own &own = GetParam();
    const QString file = ownFixtures() + QLatin1Char('/') + QLatin1String(own.file);
    const ProgramRun reference = independentReading(file);
    ASSERT_EQ(reference.exitCode, 0) << reference.error;
    const ProgramRun all = dumpTool(file, own.layoutName, true);
    ASSERT_EQ(all.exitCode, 0) << all.error;
    EXPECT_EQ(withoutMarks(all.lines), reference.lines);

    const QRegularExpression laterOccurrence(QStringLiteral("\\[[1-9][0-9]*\\]"));
    std::vector<std::string> unread;
    for (const std::string &line : all.lines) {
        const size_t eq = line.find("?=");
        if (eq == std::string::npos || eq + 2 == line.size()) continue;
        if (!QString::fromStdString(line.substr(0, eq)).contains(laterOccurrence)) unread.push_back(line.substr(0, eq));
    }
    EXPECT_EQ(unread, own.unreadLeaves);

    xml::Document doc = xml::Document::fromFile(file);
    const std::string before = doc.toXml();
    const xml::Node root = xml::bindRoot(doc, own.layout());
    const ProgramRun plain = dumpTool(file, own.layoutName, false);
    EXPECT_EQ(plain.lines, leavesOf(root, own.layout().rootType));
    EXPECT_EQ(doc.toXml(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Nfe200310, OwnDocument,
    ::testing::Values(Own{"nfe310-completa.xml", "nfe310", &nfe310::layout, {"nfeProc/NFe/Signature/SignatureValue"}},
                      Own{"nfe200-completa.xml", "nfe200", &nfe200::layout, {"nfeProc/NFe/Signature/SignatureValue"}}),
    [](const auto &info) { return std::string(info.param.layoutName); });

TEST(Nfe200310Fixtures, TheDumpToolTakesTheLayoutOfTheDocumentsVersion)
{
    for (const auto &[file, first] :
         {std::pair{"nfe310-completa.xml", "nfeProc/@versao=3.10"}, {"nfe200-completa.xml", "nfeProc/@versao=2.00"}}) {
        const ProgramRun run =
            runProgram(QStringLiteral(NE_BINARY_DIR "/bin/xmldump"), {ownFixtures() + QLatin1Char('/') + QLatin1String(file)});
        ASSERT_EQ(run.exitCode, 0) << run.error;
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines.front(), first);
    }
    // the bindings read any versao, the tool names the layout of the version it is told
    const ProgramRun wrong = dumpTool(ownFixtures() + QStringLiteral("/nfe310-completa.xml"), "nfe200", false);
    EXPECT_EQ(wrong.exitCode, 2);
}

} // namespace
