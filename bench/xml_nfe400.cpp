// Binding a 990-item NF-e 4.00 document and reading every item's product and tax values, against a raw
// pugixml parse and traversal of the same elements, in the same run. Both parse a fresh copy of the same
// text and free it every iteration, so the allocation pattern is the same. The ratio is printed at the end
// (goal: under 1.5); run with --benchmark_repetitions=5 for a steadier figure on a busy machine.
#include "bindings/nfe400/procNFe_v400.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

// One item whose values are all fixed except n, which appears in nItem, cProd, xProd, xPed and
// nItemPed. Among the ICMS alternatives only ICMS10 is present, so the other lookups find nothing.
std::string item(int n)
{
    const std::string v = std::to_string(n);
    return "<det nItem=\"" + v + "\"><prod><cProd>P" + v + "</cProd><cEAN>7891234567895</cEAN><xProd>PRODUTO " + v +
           " DE TESTE</xProd><NCM>22030000</NCM><CEST>0302100</CEST><CFOP>5405</CFOP><uCom>CX</uCom><qCom>12.0000</qCom>"
           "<vUnCom>10.5000000000</vUnCom><vProd>126.00</vProd><cEANTrib>7891234567895</cEANTrib><uTrib>UN</uTrib>"
           "<qTrib>144.0000</qTrib><vUnTrib>0.8750000000</vUnTrib><vFrete>1.50</vFrete><vDesc>0.50</vDesc>"
           "<vOutro>0.10</vOutro><indTot>1</indTot><xPed>PED" +
           v + "</xPed><nItemPed>" + v +
           "</nItemPed></prod>"
           "<imposto><vTotTrib>30.00</vTotTrib><ICMS><ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>126.00</vBC>"
           "<pICMS>18.00</pICMS><vICMS>22.68</vICMS><modBCST>4</modBCST><pMVAST>40.00</pMVAST><vBCST>176.40</vBCST>"
           "<pICMSST>18.00</pICMSST><vICMSST>9.07</vICMSST></ICMS10></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST>"
           "<vBC>126.00</vBC><pIPI>5.00</pIPI><vIPI>6.30</vIPI></IPITrib></IPI><PIS><PISAliq><CST>01</CST><vBC>126.00</vBC>"
           "<pPIS>1.65</pPIS><vPIS>2.08</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>126.00</vBC>"
           "<pCOFINS>7.60</pCOFINS><vCOFINS>9.58</vCOFINS></COFINSAliq></COFINS></imposto></det>\n";
}

// Built on first use and shared by all three benchmarks, so each parses the same bytes: a header,
// items 1 to 990, then the total.
const std::string &document()
{
    static const std::string doc = [] {
        std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                        "versao=\"4.00\"><NFe><infNFe versao=\"4.00\" Id=\"NFe35180800000000000191550010000000011000000019\">"
                        "<ide><cUF>35</cUF><mod>55</mod><serie>1</serie><nNF>1</nNF></ide>"
                        "<emit><CNPJ>00000000000191</CNPJ></emit><dest><CNPJ>00000000000272</CNPJ></dest>\n";
        for (int i = 1; i <= 990; ++i)
            s += item(i);
        s += "<total><ICMSTot><vNF>124740.00</vNF></ICMSTot></total></infNFe></NFe></nfeProc>";
        return s;
    }();
    return doc;
}

// The product and tax leaves that the import reads per item, plus the situation code of every ICMS
// alternative (how a reader finds the one present).
const char *const kProd[] = {"cProd", "cEAN",  "xProd", "NCM",     "CFOP",   "uCom",  "qCom",   "vUnCom",
                             "vProd", "uTrib", "qTrib", "vUnTrib", "vFrete", "vDesc", "vOutro", "xPed"};
// Since items carry only ICMS10, ten of these eleven lookups per item miss, which is how a reader
// tells which alternative is present.
const char *const kIcms[] = {"ICMS00", "ICMS10", "ICMS20", "ICMS30",   "ICMS40", "ICMS51",
                             "ICMS60", "ICMS70", "ICMS90", "ICMSPart", "ICMSST"};
// Every leaf of the ICMS10 element the items carry.
const char *const kIcms10[] = {"orig",    "CST",    "modBC", "vBC",     "pICMS",  "vICMS",
                               "modBCST", "pMVAST", "vBCST", "pICMSST", "vICMSST"};
// Leaves of PISAliq; the COFINS and IPI lists below follow the same shape with their own rate and
// value names.
const char *const kAliq[] = {"CST", "vBC", "pPIS", "vPIS"};
const char *const kAliqCofins[] = {"CST", "vBC", "pCOFINS", "vCOFINS"};
const char *const kIpiTrib[] = {"CST", "vBC", "pIPI", "vIPI"};

// The reference parses as a reader using pugixml directly would (its default options); the second reference
// parses with the binding's own options (the text of a text-only element kept in the element itself, which
// makes the tree smaller), to show what the typed layer alone costs.
const unsigned kDefaultOptions = pugi::parse_default;
// The extra flags keep a whitespace-only text node and embed the text of a text-only element in
// the element itself, which gives a smaller tree than the defaults.
const unsigned kBindingOptions =
    pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

// The parse options are a template argument, so both references share one traversal and differ
// only in how they parse.
template <unsigned kParseOptions>
void rawPugixml(benchmark::State &state)
{
    const std::string &text = document();
    for (auto _ : state) {
        pugi::xml_document doc;
        // load_buffer parses its own copy, so the shared text stays unchanged for every iteration.
        doc.load_buffer(text.data(), text.size(), kParseOptions);
        // Summing string lengths makes every read value count for DoNotOptimize; the sums of the
        // three benchmarks are not compared.
        size_t sum = 0;
        pugi::xml_node inf = doc.child("nfeProc").child("NFe").child("infNFe");
        for (pugi::xml_node det = inf.child("det"); det; det = det.next_sibling("det")) {
            pugi::xml_node prod = det.child("prod");
            for (const char *n : kProd)
                sum += std::strlen(prod.child_value(n));
            pugi::xml_node imp = det.child("imposto");
            sum += std::strlen(imp.child_value("vTotTrib"));
            pugi::xml_node icms = imp.child("ICMS");
            for (const char *a : kIcms)
                sum += std::strlen(icms.child(a).child_value("CST"));
            for (const char *n : kIcms10)
                sum += std::strlen(icms.child("ICMS10").child_value(n));
            pugi::xml_node ipi = imp.child("IPI");
            sum += std::strlen(ipi.child_value("cEnq"));
            for (const char *n : kIpiTrib)
                sum += std::strlen(ipi.child("IPITrib").child_value(n));
            for (const char *n : kAliq)
                sum += std::strlen(imp.child("PIS").child("PISAliq").child_value(n));
            for (const char *n : kAliqCofins)
                sum += std::strlen(imp.child("COFINS").child("COFINSAliq").child_value(n));
        }
        benchmark::DoNotOptimize(sum);
    }
}

void binding(benchmark::State &state)
{
    using namespace nfe400;
    const std::string &text = document();
    for (auto _ : state) {
        // The typed document is rebuilt from the text on every iteration, as the raw parse is.
        xml::Document doc = xml::Document::fromBytes(text);
        size_t sum = 0;
        IXMLInfNFe inf = GetnfeProc(doc).Get_NFe().Get_infNFe();
        for (IXMLDet det : inf.Get_det()) {
            IXMLProd p = det.Get_prod();
            sum += p.Get_cProd().size() + p.Get_cEAN().size() + p.Get_xProd().size() + p.Get_NCM().size() + p.Get_CFOP().size() +
                   p.Get_uCom().size() + p.Get_qCom().size() + p.Get_vUnCom().size() + p.Get_vProd().size() +
                   p.Get_uTrib().size() + p.Get_qTrib().size() + p.Get_vUnTrib().size() + p.Get_vFrete().size() +
                   p.Get_vDesc().size() + p.Get_vOutro().size() + p.Get_xPed().size();
            IXMLImposto imp = det.Get_imposto();
            sum += imp.Get_vTotTrib().size();
            IXMLICMS icms = imp.Get_ICMS();
            // The same eleven CST lookups as the kIcms loop in the raw traversal.
            sum += icms.Get_ICMS00().Get_CST().size() + icms.Get_ICMS10().Get_CST().size() + icms.Get_ICMS20().Get_CST().size() +
                   icms.Get_ICMS30().Get_CST().size() + icms.Get_ICMS40().Get_CST().size() + icms.Get_ICMS51().Get_CST().size() +
                   icms.Get_ICMS60().Get_CST().size() + icms.Get_ICMS70().Get_CST().size() + icms.Get_ICMS90().Get_CST().size() +
                   icms.Get_ICMSPart().Get_CST().size() + icms.Get_ICMSST().Get_CST().size();
            IXMLICMS10 i10 = icms.Get_ICMS10();
            sum += i10.Get_orig().size() + i10.Get_CST().size() + i10.Get_modBC().size() + i10.Get_vBC().size() +
                   i10.Get_pICMS().size() + i10.Get_vICMS().size() + i10.Get_modBCST().size() + i10.Get_pMVAST().size() +
                   i10.Get_vBCST().size() + i10.Get_pICMSST().size() + i10.Get_vICMSST().size();
            IXMLTIpi ipi = imp.Get_IPI();
            IXMLIPITrib t = ipi.Get_IPITrib();
            sum += ipi.Get_cEnq().size() + t.Get_CST().size() + t.Get_vBC().size() + t.Get_pIPI().size() + t.Get_vIPI().size();
            IXMLPISAliq pis = imp.Get_PIS().Get_PISAliq();
            sum += pis.Get_CST().size() + pis.Get_vBC().size() + pis.Get_pPIS().size() + pis.Get_vPIS().size();
            IXMLCOFINSAliq cof = imp.Get_COFINS().Get_COFINSAliq();
            sum += cof.Get_CST().size() + cof.Get_vBC().size() + cof.Get_pCOFINS().size() + cof.Get_vCOFINS().size();
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Name gives each template instance a plain name, so main finds the two references as "rawPugixml"
// and "rawPugixmlBindingOptions".
BENCHMARK(rawPugixml<kDefaultOptions>)->Name("rawPugixml")->Unit(benchmark::kMillisecond);
BENCHMARK(rawPugixml<kBindingOptions>)->Name("rawPugixmlBindingOptions")->Unit(benchmark::kMillisecond);
BENCHMARK(binding)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // the median of repetitions when there are any (--benchmark_repetitions=N), else the single run
        for (const Run &r : runs) {
            // A plain iteration run is recorded only until that function has a median. With
            // --benchmark_repetitions=N the repetitions overwrite each other until the median
            // aggregate replaces them, and median then keeps later runs of that function from
            // overwriting it.
            if (r.run_type == Run::RT_Iteration && !median.count(r.run_name.function_name))
                times[r.run_name.function_name] = r.GetAdjustedCPUTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                times[r.run_name.function_name] = r.GetAdjustedCPUTime();
                median.insert(r.run_name.function_name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    // Functions whose time already comes from a median aggregate.
    std::set<std::string> median;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto &t = reporter.times;
    // Each ratio is printed only when both of its runs were reported, e.g. not when a filter flag
    // excluded one of them.
    if (t.count("rawPugixml") && t.count("binding"))
        std::printf("binding / raw pugixml (CPU time): %.2fx (goal < 1.5x)\n", t["binding"] / t["rawPugixml"]);
    if (t.count("rawPugixmlBindingOptions") && t.count("binding"))
        std::printf("binding / raw pugixml with the binding's parse options: %.2fx\n",
                    t["binding"] / t["rawPugixmlBindingOptions"]);
    // Runs after the ratios are printed; main then returns 0 implicitly.
    benchmark::Shutdown();
}
