// Every NF-e document of the shared fixtures and of our own fixtures: bound through GetnfeProc, its leaves as
// the dump tool prints them compared with an independent reading (Python's xml.etree), and the typed getters
// the import reads compared with the same leaves. Documents that are not processed NF-e 4.00 (an unsigned
// NFe root, layout 3.10) are refused with the binding's error.
#include "Nfe400Support.h"

#include <functional>

using namespace nfe400;
using namespace nfe400test;

namespace {

using DocGetter = std::function<xml::Text(const IXMLTNfeProc &)>;
using ItemGetter = std::function<xml::Text(const IXMLDet &)>;

// Leaves of the document that the import forms read, by path below nfeProc.
const std::vector<std::pair<std::string, DocGetter>> kDocReads = {
    {"@versao", [](auto &r) { return r.Get_versao(); }},
    {"NFe/infNFe/@Id", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_Id(); }},
    {"NFe/infNFe/ide/mod", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_ide().Get_mod(); }},
    {"NFe/infNFe/ide/serie", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_ide().Get_serie(); }},
    {"NFe/infNFe/ide/nNF", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_ide().Get_nNF(); }},
    {"NFe/infNFe/ide/dhEmi", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_ide().Get_dhEmi(); }},
    {"NFe/infNFe/ide/dhSaiEnt", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_ide().Get_dhSaiEnt(); }},
    {"NFe/infNFe/emit/CNPJ", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_emit().Get_CNPJ(); }},
    {"NFe/infNFe/emit/CPF", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_emit().Get_CPF(); }},
    {"NFe/infNFe/emit/enderEmit/UF", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_emit().Get_enderEmit().Get_UF(); }},
    {"NFe/infNFe/dest/CNPJ", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_dest().Get_CNPJ(); }},
    {"NFe/infNFe/dest/CPF", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_dest().Get_CPF(); }},
    {"NFe/infNFe/total/ICMSTot/vProd", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vProd(); }},
    {"NFe/infNFe/total/ICMSTot/vDesc", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vDesc(); }},
    {"NFe/infNFe/total/ICMSTot/vOutro", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vOutro(); }},
    {"NFe/infNFe/total/ICMSTot/vNF", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vNF(); }},
    {"NFe/infNFe/total/ICMSTot/vIPI", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vIPI(); }},
    {"NFe/infNFe/total/ICMSTot/vFrete", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vFrete(); }},
    {"NFe/infNFe/total/ICMSTot/vST", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_total().Get_ICMSTot().Get_vST(); }},
    {"NFe/infNFe/transp/modFrete", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_transp().Get_modFrete(); }},
    {"NFe/infNFe/transp/transporta/UF", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_transp().Get_transporta().Get_UF(); }},
    {"NFe/infNFe/transp/veicTransp/placa",
     [](auto &r) { return r.Get_NFe().Get_infNFe().Get_transp().Get_veicTransp().Get_placa(); }},
    {"NFe/infNFe/cobr/fat/nFat", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_cobr().Get_fat().Get_nFat(); }},
    {"NFe/infNFe/infAdic/infCpl", [](auto &r) { return r.Get_NFe().Get_infNFe().Get_infAdic().Get_infCpl(); }},
    {"NFe/Signature/SignedInfo/Reference/@URI",
     [](auto &r) { return r.Get_NFe().Get_Signature().Get_SignedInfo().Get_Reference().Get_URI(); }},
    {"NFe/Signature/SignedInfo/Reference/DigestValue",
     [](auto &r) { return r.Get_NFe().Get_Signature().Get_SignedInfo().Get_Reference().Get_DigestValue(); }},
    {"protNFe/infProt/chNFe", [](auto &r) { return r.Get_protNFe().Get_infProt().Get_chNFe(); }},
    {"protNFe/infProt/nProt", [](auto &r) { return r.Get_protNFe().Get_infProt().Get_nProt(); }},
    {"protNFe/infProt/cStat", [](auto &r) { return r.Get_protNFe().Get_infProt().Get_cStat(); }},
};

// Leaves of each item that the import reads, by path below det.
const std::vector<std::pair<std::string, ItemGetter>> kItemReads = {
    {"@nItem", [](auto &d) { return d.Get_nItem(); }},
    {"prod/cProd", [](auto &d) { return d.Get_prod().Get_cProd(); }},
    {"prod/xProd", [](auto &d) { return d.Get_prod().Get_xProd(); }},
    {"prod/NCM", [](auto &d) { return d.Get_prod().Get_NCM(); }},
    {"prod/CFOP", [](auto &d) { return d.Get_prod().Get_CFOP(); }},
    {"prod/uCom", [](auto &d) { return d.Get_prod().Get_uCom(); }},
    {"prod/qCom", [](auto &d) { return d.Get_prod().Get_qCom(); }},
    {"prod/vUnCom", [](auto &d) { return d.Get_prod().Get_vUnCom(); }},
    {"prod/vProd", [](auto &d) { return d.Get_prod().Get_vProd(); }},
    {"prod/vFrete", [](auto &d) { return d.Get_prod().Get_vFrete(); }},
    {"prod/vDesc", [](auto &d) { return d.Get_prod().Get_vDesc(); }},
    {"prod/vOutro", [](auto &d) { return d.Get_prod().Get_vOutro(); }},
    {"prod/xPed", [](auto &d) { return d.Get_prod().Get_xPed(); }},
    {"imposto/vTotTrib", [](auto &d) { return d.Get_imposto().Get_vTotTrib(); }},
    {"imposto/ICMS/ICMS00/CST", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS00().Get_CST(); }},
    {"imposto/ICMS/ICMS00/vBC", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS00().Get_vBC(); }},
    {"imposto/ICMS/ICMS00/pICMS", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS00().Get_pICMS(); }},
    {"imposto/ICMS/ICMS00/vICMS", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS00().Get_vICMS(); }},
    {"imposto/ICMS/ICMS10/CST", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS10().Get_CST(); }},
    {"imposto/ICMS/ICMS10/vICMSST", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS10().Get_vICMSST(); }},
    {"imposto/ICMS/ICMS20/pRedBC", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS20().Get_pRedBC(); }},
    {"imposto/ICMS/ICMS40/CST", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS40().Get_CST(); }},
    {"imposto/ICMS/ICMS60/vICMSSTRet", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS60().Get_vICMSSTRet(); }},
    {"imposto/ICMS/ICMS90/CST", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMS90().Get_CST(); }},
    {"imposto/ICMS/ICMSSN101/CSOSN", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMSSN101().Get_CSOSN(); }},
    {"imposto/ICMS/ICMSSN102/CSOSN", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMSSN102().Get_CSOSN(); }},
    {"imposto/ICMS/ICMSSN500/CSOSN", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMSSN500().Get_CSOSN(); }},
    {"imposto/ICMS/ICMSSN900/CSOSN", [](auto &d) { return d.Get_imposto().Get_ICMS().Get_ICMSSN900().Get_CSOSN(); }},
    {"imposto/IPI/cEnq", [](auto &d) { return d.Get_imposto().Get_IPI().Get_cEnq(); }},
    {"imposto/IPI/IPITrib/CST", [](auto &d) { return d.Get_imposto().Get_IPI().Get_IPITrib().Get_CST(); }},
    {"imposto/IPI/IPITrib/vIPI", [](auto &d) { return d.Get_imposto().Get_IPI().Get_IPITrib().Get_vIPI(); }},
    {"imposto/IPI/IPINT/CST", [](auto &d) { return d.Get_imposto().Get_IPI().Get_IPINT().Get_CST(); }},
    {"imposto/PIS/PISAliq/CST", [](auto &d) { return d.Get_imposto().Get_PIS().Get_PISAliq().Get_CST(); }},
    {"imposto/PIS/PISAliq/vPIS", [](auto &d) { return d.Get_imposto().Get_PIS().Get_PISAliq().Get_vPIS(); }},
    {"imposto/PIS/PISNT/CST", [](auto &d) { return d.Get_imposto().Get_PIS().Get_PISNT().Get_CST(); }},
    {"imposto/PIS/PISOutr/CST", [](auto &d) { return d.Get_imposto().Get_PIS().Get_PISOutr().Get_CST(); }},
    {"imposto/COFINS/COFINSAliq/CST", [](auto &d) { return d.Get_imposto().Get_COFINS().Get_COFINSAliq().Get_CST(); }},
    {"imposto/COFINS/COFINSAliq/vCOFINS", [](auto &d) { return d.Get_imposto().Get_COFINS().Get_COFINSAliq().Get_vCOFINS(); }},
    {"imposto/COFINS/COFINSOutr/CST", [](auto &d) { return d.Get_imposto().Get_COFINS().Get_COFINSOutr().Get_CST(); }},
};

// Shared fixtures come first, then our own, each directory sorted by name and filtered for both
// extension cases. Full paths are returned, so SCOPED_TRACE names the file on failure.
QStringList fixtureFiles()
{
    QStringList files;
    for (const QString &dir : {sharedFixtures(), ownFixtures()})
        for (const QString &name :
             QDir(dir).entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files, QDir::Name))
            files << dir + QLatin1Char('/') + name;
    return files;
}

// Returns an empty string when the path is absent. An absent leaf and an empty one therefore
// compare alike, just as the typed getters return an empty text for an absent element.
std::string valueAt(const std::map<std::string, std::string> &leaves, const std::string &path)
{
    auto it = leaves.find(path);
    return it == leaves.end() ? std::string() : it->second;
}

TEST(Nfe400Fixtures, BoundLeavesMatchAnIndependentReading)
{
    // Both tests need the shared fixtures. Without them the fixture list would hold only our own
    // documents and could not reach the count checked at the end.
    if (!QDir(sharedFixtures()).exists()) GTEST_SKIP() << "shared fixtures not found at " << sharedFixtures().toStdString();
    // The independent reading runs as a python3 program, so no reference exists without it.
    if (python().isEmpty()) GTEST_SKIP() << "python3 not found: no independent reading";
    // Counts the documents that bound, for the floor of ten checked after the loop.
    int bound = 0;
    for (const QString &file : fixtureFiles()) {
        SCOPED_TRACE(file.toStdString());
        // Each file is read first by the independent reading, which decides whether the binding
        // should accept it at all.
        const ProgramRun reference = independentReading(file);
        ASSERT_EQ(reference.exitCode, 0) << reference.error;
        ASSERT_FALSE(reference.lines.empty());
        const auto refLeaves = byPath(reference.lines);
        // The root element's name is the first line's path up to its first '/' or '='. For
        // example, "nfeProc/@versao=4.00" gives "nfeProc", and an unsigned document's "NFe/..."
        // gives "NFe".
        const std::string rootName = reference.lines.front().substr(0, reference.lines.front().find_first_of("/="));
        const std::string version = valueAt(refLeaves, rootName + "/@versao");
        // An nfeProc without versao counts as 4.00. One with versao "3.10" is expected to be
        // refused, like any other root.
        const bool processed400 = rootName == "nfeProc" && (version.empty() || version == "4.00");

        const ProgramRun all = dumpTool(file, true);
        // The document is parsed once and used both for the refusal check and for binding.
        xml::Document doc = xml::Document::fromBytes(readFile(file));
        // A refused document must make the dump tool exit with 2 and make GetnfeProc throw one of
        // the two binding errors. Returning normally is a failure.
        if (!processed400) {
            EXPECT_EQ(all.exitCode, 2);
            try {
                GetnfeProc(doc);
                ADD_FAILURE() << "bound a document that is not a processed NF-e 4.00";
            } catch (const xml::Error &e) {
                EXPECT_TRUE(e.kind() == xml::Error::InterfaceCast || e.kind() == xml::Error::Version) << e.what();
            }
            // Skips the leaf comparisons, which only make sense for a bound document.
            continue;
        }
        ++bound;
        // ASSERT ends the whole test at the first processed document the tool could not dump.
        ASSERT_EQ(all.exitCode, 0) << all.error;
        // every leaf, read by a member or not, where the independent reading finds it
        std::vector<std::string> normalised;
        // With --all the tool marks leaves no member reads as "path?=value". Dropping the '?' just
        // before '=' turns "a/b?=x" into "a/b=x", the reference's form. The eq > 0 guard keeps
        // line[eq - 1] inside the string when a line starts with '='.
        for (std::string line : all.lines) {
            const size_t eq = line.find('=');
            if (eq > 0 && line[eq - 1] == '?') line.erase(eq - 1, 1);
            normalised.push_back(line);
        }
        // The vectors are compared element by element, so the tool must print every leaf in the
        // same order as the independent reading, not only the same set.
        EXPECT_EQ(normalised, reference.lines);

        // the tool's plain output is the bound leaves, and the typed getters read the same values
        const ProgramRun plain = dumpTool(file, false);
        IXMLTNfeProc root = GetnfeProc(doc);
        // The in-process walk over the bound root must give exactly the plain dump's lines, so the
        // tool and the library agree on which leaves are bound.
        EXPECT_EQ(plain.lines, boundLeaves(root));
        const auto leaves = byPath(plain.lines);
        for (const auto &[path, get] : kDocReads)
            EXPECT_EQ(xml::escapeLeafValue(get(root)), valueAt(leaves, "nfeProc/" + path)) << path;
        IXMLDetList dets = root.Get_NFe().Get_infNFe().Get_det();
        // Every processed fixture must hold at least one item, so the item reads below are
        // exercised.
        ASSERT_GT(dets.GetCount(), 0);
        for (int i = 0; i < dets.GetCount(); ++i) {
            // The det path is indexed only when there are several items, counting from 0. Three
            // items give det[0], det[1] and det[2]; a single item gives "det/".
            const std::string prefix =
                "nfeProc/NFe/infNFe/det" + (dets.GetCount() > 1 ? "[" + std::to_string(i) + "]" : std::string()) + "/";
            for (const auto &[path, get] : kItemReads)
                EXPECT_EQ(xml::escapeLeafValue(get(dets.Get_Item(i))), valueAt(leaves, prefix + path)) << prefix << path;
        }
    }
    // A floor on bound documents keeps the test from passing when most fixtures are refused or the
    // directories are empty.
    EXPECT_GE(bound, 10) << "the fixtures hold at least ten processed NF-e 4.00 documents";
}

// Reading must not change the document: getters on absent elements return empty values without
// creating those elements. This runs over every fixture, the refused ones included, and needs no
// python.
TEST(Nfe400Fixtures, ReadingEveryMemberLeavesTheDocumentAsLoaded)
{
    if (!QDir(sharedFixtures()).exists()) GTEST_SKIP() << "shared fixtures not found at " << sharedFixtures().toStdString();
    for (const QString &file : fixtureFiles()) {
        SCOPED_TRACE(file.toStdString());
        xml::Document doc = xml::Document::fromBytes(readFile(file));
        // Serialised before any binding, as the baseline for the comparison at the end.
        const std::string before = doc.toXml();
        try {
            IXMLTNfeProc root = GetnfeProc(doc);
            // The generic walk, the document table and every item's table together touch every
            // member the layout knows.
            boundLeaves(root);
            for (const auto &entry : kDocReads)
                entry.second(root);
            for (IXMLDet det : root.Get_NFe().Get_infNFe().Get_det())
                for (const auto &entry : kItemReads)
                    entry.second(det);
        } catch (const xml::Error &e) {
            // Only the two refusal kinds are accepted. Any other exception escapes the catch and
            // fails the test.
            EXPECT_TRUE(e.kind() == xml::Error::InterfaceCast || e.kind() == xml::Error::Version) << e.what();
        }
        // Checked on both paths, so even a refused bind must leave the document as loaded.
        EXPECT_EQ(doc.toXml(), before);
    }
}

} // namespace

namespace {

TEST(DumpTool, ExitStatusAndMessages)
{
    const QString tool = QStringLiteral(NE_BINARY_DIR "/bin/xmldump");
    // Without arguments the tool exits with 1, apart from the exit 2 used for a file it cannot
    // load.
    EXPECT_EQ(runProgram(tool, {}).exitCode, 1) << "usage";
    const ProgramRun missing =
        runProgram(tool, {QStringLiteral("--layout"), QStringLiteral("nfe400"), QStringLiteral("/nonexistent.xml")});
    // A file that cannot be opened exits with 2, the same status as a refused document in the
    // fixtures test, and names the problem on stderr.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.error.find("Cannot open XML file"), std::string::npos) << missing.error;
    const ProgramRun ok = dumpTool(ownFixtures() + QStringLiteral("/nfe400-completa.xml"), false);
    ASSERT_EQ(ok.exitCode, 0) << ok.error;
    // The first line is the root's version attribute and the last is the protocol's reason text,
    // so output follows document order from nfeProc down to protNFe.
    EXPECT_EQ(ok.lines.front(), "nfeProc/@versao=4.00");
    EXPECT_EQ(ok.lines.back(), "nfeProc/protNFe/infProt/xMotivo=Autorizado o uso da NF-e");
}

} // namespace
