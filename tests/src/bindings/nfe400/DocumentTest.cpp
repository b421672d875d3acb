// The groups of the NF-e 4.00 binding outside the item taxes, on our own complete document
// (fixtures/nfe400-completa.xml): references, parties, products, totals, transport, billing, payment,
// additional groups, supplement, signature and the authorisation protocol.
#include "Nfe400Support.h"

using namespace nfe400;
using namespace nfe400test;

namespace {

// Each test loads the fixture afresh. TearDown compares the serialised document with the text
// taken right after loading, so a getter that created elements on an absent path fails the test in
// which it ran.
class Complete : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc = xml::Document::fromFile(ownFixtures() + QStringLiteral("/nfe400-completa.xml"));
        // Captured before GetnfeProc, so binding itself must also leave the document unchanged.
        before = doc.toXml();
        proc = GetnfeProc(doc);
        inf = proc.Get_NFe().Get_infNFe();
    }
    void TearDown() override { EXPECT_EQ(doc.toXml(), before) << "reading changed the document"; }

    xml::Document doc;
    std::string before;
    IXMLTNfeProc proc;
    IXMLInfNFe inf;
};

TEST_F(Complete, ReferencedDocumentsOfEveryKind)
{
    // Each of the five references fills one alternative; the getters of the others give empty
    // text.
    IXMLNFrefList refs = inf.Get_ide().Get_NFref();
    ASSERT_EQ(refs.GetCount(), 5);
    EXPECT_EQ(refs.Get_Item(0).Get_refNFe(), "35231200000000000191550010000000011000000015");
    EXPECT_EQ(refs.Get_Item(0).Get_refNF().Get_nNF(), "");
    EXPECT_EQ(refs.Get_Item(0).Get_refNFP().Get_CPF(), "");
    EXPECT_EQ(refs.Get_Item(0).Get_refECF().Get_nCOO(), "");
    EXPECT_EQ(refs.Get_Item(0).Get_refCTe(), "");
    EXPECT_EQ(refs.Get_Item(1).Get_refNF().Get_AAMM(), "2312");
    EXPECT_EQ(refs.Get_Item(1).Get_refNF().Get_mod(), "01");
    EXPECT_EQ(refs.Get_Item(2).Get_refNFP().Get_CNPJ(), "");
    EXPECT_EQ(refs.Get_Item(2).Get_refNFP().Get_CPF(), "12345678909");
    EXPECT_EQ(refs.Get_Item(2).Get_refNFP().Get_IE(), "ISENTO");
    EXPECT_EQ(refs.Get_Item(3).Get_refCTe(), "35231200000000000272570010000000021000000024");
    EXPECT_EQ(refs.Get_Item(4).Get_refECF().Get_nECF(), "001");
    EXPECT_EQ(inf.Get_ide().Get_procEmi(), "0") << "indIntermed before it has no member and is left alone";
}

TEST_F(Complete, PartiesAndPlaces)
{
    EXPECT_EQ(inf.Get_emit().Get_CNPJ(), "00000000000191");
    EXPECT_EQ(inf.Get_emit().Get_CPF(), "");
    EXPECT_EQ(inf.Get_emit().Get_enderEmit().Get_xMun(), "São Paulo");
    // Compared both as the raw UTF-8 text and through toQString, so the decoding to QString is
    // checked too.
    EXPECT_EQ(inf.Get_emit().Get_enderEmit().Get_xMun().toQString(), QStringLiteral("São Paulo"));
    EXPECT_EQ(inf.Get_emit().Get_CRT(), "3");
    EXPECT_EQ(inf.Get_avulsa().Get_nDAR(), "555");
    IXMLDest dest = inf.Get_dest();
    EXPECT_EQ(dest.Get_CNPJ(), "");
    EXPECT_EQ(dest.Get_CPF(), "");
    EXPECT_EQ(dest.Get_idEstrangeiro(), "AR-30123456");
    EXPECT_EQ(dest.Get_xNome().toQString(), QStringLiteral("Importadora Ñandú S.A."));
    EXPECT_EQ(dest.Get_enderDest().Get_cPais(), "0639");
    EXPECT_EQ(inf.Get_retirada().Get_CNPJ(), "00000000000434");
    EXPECT_EQ(inf.Get_entrega().Get_CPF(), "98765432100");
    EXPECT_EQ(inf.Get_entrega().Get_UF(), "RJ");
    EXPECT_EQ(inf.Get_autXML().Get_CNPJ(), "00000000000515") << "the first autXML";
    // Get_autXML gives only the first autXML; the second is reached by the generic nextSibling.
    // The later leaf test lists autXML[1] among the unbound paths.
    EXPECT_EQ(inf.Get_autXML().nextSibling().child("CPF").text(), "11144477735");
}

TEST_F(Complete, ProductGroups)
{
    IXMLDetList dets = inf.Get_det();
    ASSERT_EQ(dets.GetCount(), 2);
    IXMLProd prod = dets.Get_Item(0).Get_prod();
    EXPECT_EQ(dets.Get_Item(0).Get_nItem(), "1");
    EXPECT_EQ(dets.Get_Item(0).Get_infAdProd(), "Lote conforme pedido");
    ASSERT_EQ(prod.Get_NVE().GetCount(), 2);
    EXPECT_EQ(prod.Get_NVE().Get_Item(1), "AB0002");
    // The DI and adi getters read the first occurrence; their repeats appear as DI[1] and adi[1]
    // among the unbound leaves.
    EXPECT_EQ(prod.Get_DI().Get_nDI(), "2400001") << "the first DI";
    EXPECT_EQ(prod.Get_DI().Get_adi().Get_cFabricante(), "FAB-1") << "its first adi";
    EXPECT_EQ(prod.Get_DI().Get_vAFRMM(), "25.00");
    ASSERT_EQ(prod.Get_detExport().GetCount(), 2);
    EXPECT_EQ(prod.Get_detExport().Get_Item(0).Get_exportInd().Get_nRE(), "123456789012");
    // The second detExport has no exportInd, so its nRE reads empty.
    EXPECT_EQ(prod.Get_detExport().Get_Item(1).Get_exportInd().Get_nRE(), "");
    ASSERT_EQ(prod.Get_rastro().GetCount(), 3);
    EXPECT_EQ(prod.Get_rastro().Get_Item(2).Get_nLote(), "L3");
    EXPECT_EQ(prod.Get_rastro().Get_Item(2).Get_qLote(), "700.000");
    EXPECT_EQ(prod.Get_rastro().Get_Item(0).Get_cAgreg(), "AG1");
    EXPECT_EQ(prod.Get_veicProd().Get_chassi(), "9BWZZZ377VT004251");
    EXPECT_EQ(prod.Get_med().Get_cProdANVISA(), "1234567890123");
    EXPECT_EQ(prod.Get_med().Get_vPMC(), "99.90");
    ASSERT_EQ(prod.Get_arma().GetCount(), 2);
    EXPECT_EQ(prod.Get_arma().Get_Item(1).Get_descr(), "Arma de teste dois");
    EXPECT_EQ(prod.Get_comb().Get_CIDE().Get_vCIDE(), "50.00");
    EXPECT_EQ(prod.Get_comb().Get_encerrante().Get_vEncFin(), "2000.000");
    EXPECT_EQ(prod.Get_nRECOPI(), "20240115123456789012");
    EXPECT_EQ(dets.Get_Item(0).Get_impostoDevol().Get_pDevol(), "100.00");

    // The service item lacks these groups: absent text reads empty and absent repeated groups
    // count 0.
    IXMLProd service = dets.Get_Item(1).Get_prod();
    EXPECT_EQ(service.Get_cEAN(), "");
    EXPECT_EQ(service.Get_comb().Get_CIDE().Get_vCIDE(), "");
    EXPECT_EQ(service.Get_arma().GetCount(), 0);
    EXPECT_EQ(service.Get_NVE().GetCount(), 0);
}

TEST_F(Complete, TotalsTransportBillingAndPayment)
{
    EXPECT_EQ(inf.Get_total().Get_ICMSTot().Get_vNF(), "6549.50");
    EXPECT_EQ(inf.Get_total().Get_ISSQNtot().Get_dCompet(), "2024-01-15");
    EXPECT_EQ(inf.Get_total().Get_retTrib().Get_vRetPrev(), "33.00");

    IXMLTransp transp = inf.Get_transp();
    EXPECT_EQ(transp.Get_transporta().Get_xNome(), "Transportes Rápidos");
    EXPECT_EQ(transp.Get_transporta().Get_CPF(), "");
    EXPECT_EQ(transp.Get_retTransp().Get_vICMSRet(), "12.00");
    EXPECT_EQ(transp.Get_veicTransp().Get_placa(), "ABC1D23");
    // The reboque list counts only reboque elements, so the veicTransp before them is not an item.
    ASSERT_EQ(transp.Get_reboque().GetCount(), 2) << "veicTransp is no item of the trailers";
    EXPECT_EQ(transp.Get_reboque().Get_Item(1).Get_RNTC(), "87654321");
    EXPECT_EQ(transp.Get_vagao(), "");
    EXPECT_EQ(transp.Get_balsa(), "");
    ASSERT_EQ(transp.Get_vol().GetCount(), 2);
    EXPECT_EQ(transp.Get_vol().Get_Item(0).Get_lacres().GetCount(), 0);
    ASSERT_EQ(transp.Get_vol().Get_Item(1).Get_lacres().GetCount(), 3);
    EXPECT_EQ(transp.Get_vol().Get_Item(1).Get_lacres().Get_Item(2).Get_nLacre(), "LAC-3");
    EXPECT_EQ(transp.Get_vol().Get_Item(1).Get_pesoB(), "900.000");

    // the dup member is the first instalment; the readers walk the others as siblings
    IXMLDup dup = inf.Get_cobr().Get_dup();
    EXPECT_EQ(dup.Get_nDup(), "001");
    std::vector<std::string> all;
    // The walk stops at the end of the siblings or at the first sibling not named dup.
    for (xml::Node n = dup; n.exists() && n.localName() == "dup"; n = n.nextSibling())
        all.push_back(n.child("vDup").text().str());
    EXPECT_EQ(all, (std::vector<std::string>{"2183.17", "2183.17", "2183.16"}));
    EXPECT_EQ(inf.Get_cobr().Get_fat().Get_vLiq(), "6549.50");

    // Only the first detPag is bound; detPag[1] is among the unbound leaves.
    IXMLDetPag first = inf.Get_pag().Get_detPag();
    EXPECT_EQ(first.Get_tPag(), "01");
    EXPECT_EQ(first.Get_card().Get_cAut(), "") << "the first form of payment is cash";
    EXPECT_EQ(inf.Get_pag().Get_vTroco(), "0.00");
}

TEST_F(Complete, AdditionalExportPurchaseAndSugarCane)
{
    IXMLInfAdic adic = inf.Get_infAdic();
    // The newline and tab inside infCpl are kept as written.
    EXPECT_EQ(adic.Get_infCpl(), "Linha um\nLinha dois\tcom tab");
    EXPECT_EQ(adic.Get_obsCont().Get_xCampo(), "Pedido");
    EXPECT_EQ(adic.Get_obsCont().Get_xTexto(), "PC-4455");
    EXPECT_EQ(adic.Get_obsFisco().Get_xTexto(), "Especial");
    EXPECT_EQ(adic.Get_procRef().Get_nProc(), "PROC-A");
    EXPECT_EQ(inf.Get_exporta().Get_xLocExporta(), "Porto de Santos");
    EXPECT_EQ(inf.Get_compra().Get_xCont(), "CT-9");
    IXMLCana cana = inf.Get_cana();
    // The fixture has 31 forDia, so index 30 is day 31.
    ASSERT_EQ(cana.Get_forDia().GetCount(), 31);
    EXPECT_EQ(cana.Get_forDia().Get_Item(30).Get_dia(), "31");
    EXPECT_EQ(cana.Get_forDia().Get_Item(30).Get_qtde(), "310.0000000000");
    EXPECT_EQ(cana.Get_deduc().Get_xDed(), "Taxa A");
    EXPECT_EQ(cana.Get_vLiqFor(), "49970.00");
}

TEST_F(Complete, SupplementSignatureAndProtocol)
{
    IXMLTNFe nfe = proc.Get_NFe();
    EXPECT_EQ(nfe.Get_infNFeSupl().Get_qrCode(),
              "https://www.example.com/qrcode?p=35240100000000000191550010000012341000012346|2|2|1|ABC&x=1");
    EXPECT_EQ(nfe.Get_infNFeSupl().Get_urlChave(), "https://www.example.com/consulta");

    IXMLSignatureType sig = nfe.Get_Signature();
    // The Signature element lies inside NFe but in the XML signature namespace, and the binding
    // reads it there.
    EXPECT_EQ(sig.namespaceURI(), xml::kSignatureNamespace);
    IXMLReferenceType ref = sig.Get_SignedInfo().Get_Reference();
    EXPECT_EQ(ref.Get_URI(), "#" + inf.Get_Id().str());
    EXPECT_EQ(ref.Get_DigestValue(), "q1w2e3r4t5y6u7i8o9p0asdfghj=");
    EXPECT_EQ(ref.Get_DigestMethod().Get_Algorithm(), "http://www.w3.org/2000/09/xmldsig#sha1");
    IXMLTransformsType transforms = ref.Get_Transforms();
    ASSERT_EQ(transforms.GetCount(), 2);
    EXPECT_EQ(transforms.Get_Transform(0).Get_Algorithm(), "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
    // The second Transform has no child elements, so its count is 0.
    EXPECT_EQ(transforms.Get_Transform(1).GetCount(), 0);
    EXPECT_EQ(sig.Get_SignedInfo().Get_CanonicalizationMethod().Get_Algorithm(),
              "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    // SignatureValue has no Id attribute, so it reads empty; its text is read by the generic
    // text().
    EXPECT_EQ(sig.Get_SignatureValue().Get_Id(), "");
    EXPECT_EQ(sig.Get_SignatureValue().text(), "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo=");
    EXPECT_EQ(sig.Get_KeyInfo().Get_X509Data().Get_X509Certificate(), "TUlJQ0VEQ0NBWG1n\nQXdJQkFnSUJBVEFO");

    IXMLTProtNFe prot = proc.Get_protNFe();
    EXPECT_EQ(prot.Get_versao(), "4.00");
    IXMLInfProt info = prot.Get_infProt();
    EXPECT_EQ(info.Get_Id(), "ID135240000012345");
    EXPECT_EQ(info.Get_chNFe(), "35240100000000000191550010000012341000012346");
    EXPECT_EQ(info.Get_nProt(), "135240000012345");
    EXPECT_EQ(info.Get_dhRecbto(), "2024-01-15T10:31:02-03:00");
    EXPECT_EQ(info.Get_cStat(), "100");
    EXPECT_EQ(info.Get_xMotivo(), "Autorizado o uso da NF-e");
    // protNFe has no Signature. Reading through it still gives empty text, and TearDown checks
    // that nothing was created.
    EXPECT_FALSE(prot.Get_Signature().exists());
    EXPECT_EQ(prot.Get_Signature().Get_SignedInfo().Get_Reference().Get_URI(), "");
}

TEST_F(Complete, EveryLeafWithoutAMemberIsOneTheBindingLeavesOut)
{
    // what the tables deliberately do not read: later additions, and the repeats of single groups
    std::vector<std::string> unbound;
    // Collects every leaf no member reads. Each path must contain one of the listed fragments, and
    // the total is pinned at 47, so a new unbound leaf shows even when it matches a fragment.
    xml::walkLeaves(proc, layout().rootType, [&](const xml::Leaf &l) {
        if (!l.bound) unbound.push_back(std::string(l.path));
    });
    for (const std::string &path : unbound) {
        const bool expected = path.find("indIntermed") != std::string::npos || path.find("infRespTec") != std::string::npos ||
                              path.find("xMotivoIsencao") != std::string::npos ||
                              path.find("retirada/xNome") != std::string::npos || path.find("autXML[1]") != std::string::npos ||
                              path.find("DI[1]") != std::string::npos || path.find("adi[1]") != std::string::npos ||
                              path.find("dup[1]") != std::string::npos || path.find("dup[2]") != std::string::npos ||
                              path.find("detPag[1]") != std::string::npos || path.find("obsCont[1]") != std::string::npos ||
                              path.find("procRef[1]") != std::string::npos || path.find("deduc[1]") != std::string::npos ||
                              path.find("/Signature/") != std::string::npos;
        EXPECT_TRUE(expected) << path;
    }
    EXPECT_EQ(unbound.size(), 47u);
}

TEST(Nfe400Writes, NewDocumentAndSetters)
{
    xml::Document doc;
    // Binding an empty document gives readable handles: getters give empty text until the setters
    // create the root and elements.
    IXMLTNfeProc proc = GetnfeProc(doc);
    EXPECT_EQ(proc.Get_NFe().Get_infNFe().Get_ide().Get_cUF(), "");
    proc.Set_versao("4.00");
    proc.Get_NFe().Get_infNFe().Set_versao("4.00");
    proc.Get_NFe().Get_infNFe().Get_ide().Set_cUF("35");
    proc.Get_NFe().Get_infNFe().Get_det().Add().Get_prod().Set_cProd("A");
    proc.Get_NFe().Get_infNFe().Get_infAdic().Get_obsCont().Set_xCampo("Campo");
    // The output has elements in the order of the calls, with the namespace on the root. xCampo is
    // written as an attribute of obsCont, and the new det has no nItem because none was set.
    EXPECT_EQ(doc.toXml(), "<?xml version=\"1.0\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                           "<NFe><infNFe versao=\"4.00\"><ide><cUF>35</cUF></ide><det><prod><cProd>A</cProd></prod></det>"
                           "<infAdic><obsCont xCampo=\"Campo\"/></infAdic></infNFe></NFe></nfeProc>");
    // Parsing the written text and reading cProd back shows that the output is a document the
    // binding accepts.
    xml::Document again = xml::Document::fromBytes(doc.toXml());
    EXPECT_EQ(GetnfeProc(again).Get_NFe().Get_infNFe().Get_det().Get_Item(0).Get_prod().Get_cProd(), "A");
}

} // namespace
