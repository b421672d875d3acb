// Access key, CNPJ format, item ICMS and its apportionment.
#include "services/U_MORVO_Fiscal.h"

#include "ItemTributado.h"

#include "core/Exception.h"
#include "db/MemTable.h"
#include "ui/Form.h"
#include "ui/StdCtrls.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>

namespace {

// The same conversion to std::string, for readable gtest output.
std::string s(const QString &q) { return q.toStdString(); }

const QString cabecalho = QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: \n");
const QString fecho = QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
// The expected divergence message: the header, one indented line per wrong field in the order the
// routine reports them, then the closing line.
QString divergencia(const QStringList &linhas) { return cabecalho + linhas.join(QLatin1Char('\n')) + "\n" + fecho; }

// An invoice held in memory: what the apportionment reads of the other items.
class NotaEmMemoria : public TFonteDadosFiscais {
public:
    // What the apportionment needs of a stored item: its total value and the discount and expense
    // shares already given to it.
    struct Item { double valorTotal = 0, descontoNota = 0, despesas = 0; };
    std::map<double, Item> itens; // by item key
    // 55 is the default country; cases set 5860 to exercise the tax included in the price.
    int pais = 55;
    bool moedaNacional = false;
    // Codes absent from the map answer Null, like a missing row.
    std::map<QString, rt::Value> diferimento;
    // Mutable so that the const OperacaoStDief can record the type list it received, for the test
    // to inspect.
    mutable QStringList tiposPedidos;

    int CodigoPaisEmpresa() const override { return pais; }
    bool NotaEmMoedaNacional(double) const override { return moedaNacional; }
    // Answers as for a stored invoice: the item being computed is skipped, no other item gives
    // nullopt, otherwise the count, the sums of both shares and the largest total value among the
    // others.
    std::optional<TOutrosItensNota> OutrosItensNota(double, double chaveItem) const override
    {
        std::optional<TOutrosItensNota> r;
        for (const auto &[chave, item] : itens) {
            // Skipping the item's own key means that recomputing an item does not count its old
            // share.
            if (chave == chaveItem) continue;
            if (!r) r = TOutrosItensNota{};
            ++r->Quantidade;
            r->SomaDescontoNota += item.descontoNota;
            r->SomaDespesasAcessorias += item.despesas;
            r->MaiorValorTotal = std::max(r->MaiorValorTotal, item.valorTotal);
        }
        return r;
    }
    rt::Value DiferimentoSituacaoTributaria(const QString &codigo) const override
    {
        auto it = diferimento.find(codigo);
        return it == diferimento.end() ? rt::Value::null() : it->second;
    }
    // The nature code is ignored; "1.1" for zero tax and "1.2" otherwise shows which operation the
    // caller asked for.
    rt::Value OperacaoStDief(const QStringList &tipos, double valorImposto, double) const override
    {
        tiposPedidos = tipos;
        return valorImposto == 0 ? rt::Value("1.1") : rt::Value("1.2");
    }

    // Computes one item as the item editor does and stores its shares.
    TCalculoICMSItemEntrada calcula(double chave, double valor, double totalNota, double descontos, double despesas)
    {
        // Invoice 1 at rate 18; the item is computed against the others before its own shares are
        // stored.
        TCalculoICMSItemEntrada item = itemTributado(1, chave, valor, totalNota, descontos, despesas, 18);
        CalculaICMSItemEntrada(item, *this);
        // Stored, or replaced on recompute, so that later items see this share.
        itens[chave] = {valor, item.DescontoNota, item.DespesasAcessorias};
        return item;
    }
    // Sums of the stored shares, used to check that they add up to the invoice totals.
    double somaDescontos() const
    {
        double soma = 0;
        for (const auto &[chave, item] : itens) soma += item.descontoNota;
        return soma;
    }
    double somaDespesas() const
    {
        double soma = 0;
        for (const auto &[chave, item] : itens) soma += item.despesas;
        return soma;
    }
};

// Fields of a published NF-e, read back to be compared with its access key.
struct DocumentoNFe {
    QString arquivo, chave, cnpjCpf;
    int uf = 0, modelo = 0, serie = 0, numero = 0;
    rt::DateTime emissao;
};

// Loads an NF-e file; answers nullopt when it does not parse or lacks infNFe, its ide or its emit
// element.
std::optional<DocumentoNFe> leDocumento(const QString &caminho)
{
    pugi::xml_document xml;
    if (!xml.load_file(caminho.toLocal8Bit().constData())) return std::nullopt;
    // local-name() matches the element with or without a namespace prefix, anywhere in the
    // document.
    const pugi::xml_node inf = xml.select_node("//*[local-name()='infNFe']").node();
    const pugi::xml_node ide = inf.select_node("*[local-name()='ide']").node();
    const pugi::xml_node emitente = inf.select_node("*[local-name()='emit']").node();
    if (!inf || !ide || !emitente) return std::nullopt;
    // Returns the text of the first child whose name, after any prefix, is nome; empty when there
    // is none.
    auto texto = [](pugi::xml_node pai, const char *nome) {
        for (pugi::xml_node n : pai.children())
            if (QString::fromUtf8(n.name()).section(QLatin1Char(':'), -1) == QLatin1String(nome))
                return QString::fromUtf8(n.child_value());
        return QString();
    };
    DocumentoNFe d;
    d.arquivo = QFileInfo(caminho).fileName();
    // The Id attribute minus its first three characters; documents whose remainder is not 44
    // characters long are skipped later.
    d.chave = QString::fromUtf8(inf.attribute("Id").value()).mid(3);
    // CNPJ when the issuer has one, else CPF.
    d.cnpjCpf = texto(emitente, "CNPJ").isEmpty() ? texto(emitente, "CPF") : texto(emitente, "CNPJ");
    d.uf = texto(ide, "cUF").toInt();
    d.modelo = texto(ide, "mod").toInt();
    d.serie = texto(ide, "serie").toInt();
    d.numero = texto(ide, "nNF").toInt();
    // dhEmi when present, else dEmi; only the first ten characters are parsed as an ISO date, so
    // any time part is dropped.
    QString data = texto(ide, "dhEmi").isEmpty() ? texto(ide, "dEmi") : texto(ide, "dhEmi");
    d.emissao = rt::DateTime::fromQDate(QDate::fromString(data.left(10), Qt::ISODate));
    return d;
}

} // namespace

TEST(ChaveAcesso, RealDocumentsOfTheFixtures)
{
    // the public documents stand beside the project; NE_FIXTURES_DIR may point elsewhere
    const QDir pasta(qEnvironmentVariable("NE_FIXTURES_DIR", QStringLiteral(NE_SOURCE_DIR "/../shared/fixtures")) + "/nfe");
    if (!pasta.exists()) GTEST_SKIP() << "public NF-e documents not found beside the project (../shared/fixtures/nfe)";

    // What each published document's key says against the document's own data.
    const std::map<QString, QString> esperado = {
        // the key's check digit does not match (a published sample with an edited key)
        {"nfe_4.0.xml", "Chave de Acesso Inválida!\n"},
        // the key was kept from another document: issue date and issuer differ
        {"nfe_reforma_tributaria.xml", divergencia({"   Mês Inválido", "   Ano Inválido", "   CNPJ/CPF inválido"})},
    };
    int conferidos = 0;
    // Sorted by name, so the files are checked and reported in a fixed order.
    for (const QFileInfo &arquivo : pasta.entryInfoList({"*.xml"}, QDir::Files, QDir::Name)) {
        const std::optional<DocumentoNFe> d = leDocumento(arquivo.absoluteFilePath());
        // Unreadable documents and keys not 44 long are neither checked nor counted.
        if (!d || d->chave.size() != 44) continue;
        auto it = esperado.find(d->arquivo);
        const QString resposta =
            ConfereChaveAcesso(d->chave, d->uf, d->cnpjCpf, d->emissao, d->modelo, d->serie, d->numero, QString());
        // A document absent from esperado must agree with its own key: an empty answer.
        EXPECT_EQ(s(resposta), s(it == esperado.end() ? QString() : it->second)) << s(d->arquivo);
        ++conferidos;

        // The listed documents already disagree, so the checks below could not isolate a single
        // fault for them.
        if (it != esperado.end()) continue;
        // the same agreeing document typed with a wrong number, or a key with one digit changed
        EXPECT_EQ(s(ConfereChaveAcesso(d->chave, d->uf, d->cnpjCpf, d->emissao, d->modelo, d->serie, d->numero + 1, {})),
                  s(divergencia({"   Número inválido"})))
            << s(d->arquivo);
        QString alterada = d->chave;
        // One digit is raised by one, 9 wrapping to 0; the check digit then fails, and that is
        // reported alone, without field lines.
        alterada[30] = QChar('0' + (alterada[30].unicode() - '0' + 1) % 10);
        EXPECT_EQ(s(ConfereChaveAcesso(alterada, d->uf, d->cnpjCpf, d->emissao, d->modelo, d->serie, d->numero, {})),
                  "Chave de Acesso Inválida!\n")
            << s(d->arquivo);
    }
    // At least ten documents must be checked, so an emptied folder does not pass unnoticed.
    EXPECT_GE(conferidos, 10);
}

TEST(ChaveAcesso, Rules)
{
    // A key whose fields agree with UF 35, agosto2018, CNPJ 34128745000152, model 55, series 1 and
    // number 47428, as the first case shows.
    const QString chave = QStringLiteral("35180834128745000152550010000474281920007498");
    const QString cnpj = QStringLiteral("34128745000152");
    const rt::DateTime agosto2018 = rt::DateTime::encodeDate(2018, 8, 7);
    const rt::DateTime setembro2019 = rt::DateTime::encodeDate(2019, 9, 7);
    struct Case {
        const char *nome;
        QString chave;
        int uf;
        QString cnpjCpf;
        rt::DateTime emissao;
        int modelo, serie, numero;
        // cnpjEmpresa is the company's own CNPJ; when the key carries it, a different issuer is
        // not reported, as the two "every field wrong" cases show.
        QString cnpjEmpresa, esperado;
    };
    // Length is checked first and reported alone, then the check digit and non-digit characters,
    // then the fields; an empty issuer skips the field comparison. In "all zeros" every field
    // matches zeros (year 00 against 2000, CPF "0" padded) except month 00, which is invalid.
    const Case cases[] = {
        {"agrees", chave, 35, cnpj, agosto2018, 55, 1, 47428, {}, {}},
        {"formatted issuer CNPJ", chave, 35, "34.128.745/0001-52", agosto2018, 55, 1, 47428, {}, {}},
        {"43 digits", chave.left(43), 41, "1", setembro2019, 57, 2, 1, {}, "Chave de Acesso deve possuir 44 dígitos\n"},
        {"45 digits", chave + "0", 35, cnpj, agosto2018, 55, 1, 47428, {}, "Chave de Acesso deve possuir 44 dígitos\n"},
        {"wrong check digit and month", chave.left(43) + "7", 35, cnpj, setembro2019, 55, 1, 47428, {},
         "Chave de Acesso Inválida!\n"},
        {"letters in the key", chave.left(20) + "AB" + chave.mid(22), 35, cnpj, agosto2018, 55, 1, 47428, {},
         "Chave de Acesso Inválida!\n"},
        {"issuer not given: no field checked", chave, 41, "", setembro2019, 57, 2, 1, {}, {}},
        {"every field wrong", chave, 41, "11222333000181", setembro2019, 57, 2, 1, {},
         divergencia({"   Estado inválido", "   Mês Inválido", "   Ano Inválido", "   CNPJ/CPF inválido",
                      "   Modelo inválido", "   Série inválida", "   Número inválido"})},
        {"every field wrong, the company's own CNPJ in the key", chave, 41, "11222333000181", setembro2019, 57, 2, 1,
         cnpj, divergencia({"   Estado inválido", "   Mês Inválido", "   Ano Inválido", "   Modelo inválido",
                            "   Série inválida", "   Número inválido"})},
        {"another issuer, another company", chave, 35, "11222333000181", agosto2018, 55, 1, 47428, "11444777000161",
         divergencia({"   CNPJ/CPF inválido"})},
        // the tax authority's own series 890-899 (a published key of series 890) carry another document
        {"series 890", "41180678393592000146558900000006041028190697", 41, "11222333000181",
         rt::DateTime::encodeDate(2018, 6, 1), 55, 890, 604, "11444777000161", {}},
        {"series 890, number typed wrong", "41180678393592000146558900000006041028190697", 41, "11222333000181",
         rt::DateTime::encodeDate(2018, 6, 1), 55, 890, 605, {}, divergencia({"   Número inválido"})},
        // a person issuing: the CPF stands in the key padded to 14 digits
        {"issuer CPF", "35180800012345678909550010000474281920007499", 35, "123.456.789-09", agosto2018, 55, 1, 47428,
         {}, {}},
        {"another CPF", "35180800012345678909550010000474281920007499", 35, "98765432100", agosto2018, 55, 1, 47428, {},
         divergencia({"   CNPJ/CPF inválido"})},
        // a published CT-e key (model 57, series 4)
        {"CT-e key", "35190602427026001207570040000522031000522035", 35, "02427026001207",
         rt::DateTime::encodeDate(2019, 6, 14), 57, 4, 52203, {}, {}},
        {"CT-e key typed as an NF-e", "35190602427026001207570040000522031000522035", 35, "02427026001207",
         rt::DateTime::encodeDate(2019, 6, 14), 55, 4, 52203, {}, divergencia({"   Modelo inválido"})},
        {"all zeros", QString(44, QLatin1Char('0')), 0, "0", rt::DateTime::encodeDate(2000, 1, 1), 0, 0, 0, {},
         divergencia({"   Mês Inválido"})},
    };
    // Comparing std::string prints both whole messages on a mismatch.
    for (const Case &c : cases)
        EXPECT_EQ(s(ConfereChaveAcesso(c.chave, c.uf, c.cnpjCpf, c.emissao, c.modelo, c.serie, c.numero, c.cnpjEmpresa)),
                  s(c.esperado))
            << c.nome;
}

TEST(CNPJ, FormataCNPJ)
{
    struct Case { const char *entrada, *esperado; };
    // Digits are kept and padded with leading zeros to 14, or extra leading zeros dropped, then
    // masked; "06.929.383/0001-6" has 13 digits, so the zero goes in front and every digit shifts
    // one place in the mask.
    const Case cases[] = {
        {"34128745000152", "34.128.745/0001-52"},
        {"34.128.745/0001-52", "34.128.745/0001-52"},
        {"6929383000163", "06.929.383/0001-63"},     // lost its leading zero
        {"06.929.383/0001-6", "00.692.938/3000-16"}, // lost its last digit: a zero goes in front
        {"0034128745000152", "34.128.745/0001-52"},
        {" 1 ", "00.000.000/0000-01"},
    };
    for (const Case &c : cases) {
        QString cnpj = QString::fromUtf8(c.entrada), formatado;
        FormataCNPJ(cnpj, formatado);
        EXPECT_EQ(s(formatado), c.esperado) << c.entrada;
        // The input variable receives the formatted text too.
        EXPECT_EQ(s(cnpj), c.esperado) << c.entrada;
    }
    // No digits at all, or 15 digits not starting with zero, raise rt::ConvertError.
    for (const char *invalido : {"", "sem digitos", "123456789012345"}) {
        QString cnpj = QString::fromUtf8(invalido), formatado = QStringLiteral("antes");
        EXPECT_THROW(FormataCNPJ(cnpj, formatado), rt::ConvertError) << invalido;
        // After a failure the input is left as it was.
        EXPECT_EQ(s(cnpj), invalido);
    }
}

TEST(ICMS, CalculaICMSItemEntrada)
{
    // Expected values after the call: rate, base reduction, base, discount share, expense share
    // and ICMS.
    struct Case {
        const char *nome;
        TCalculoICMSItemEntrada entrada;
        int pais;
        bool moedaNacional;
        double aliquota, reducao, base, desconto, despesas, icms;
    };
    // A taxed item (type 1) whose ICMS value is computed.
    auto item = [](double valor, double total, double aliquota) {
        TCalculoICMSItemEntrada i;
        i.ValorMercadoria = valor;
        i.TotalNota = total;
        i.AliquotaICMS = aliquota;
        i.CodigoTipoTributacao = 1;
        i.CalculaValor = 1;
        return i;
    };
    // Applies the adjustment to a copy, so each case builds its own item.
    auto com = [](TCalculoICMSItemEntrada i, auto ajuste) { ajuste(i); return i; };

    // Shares are value / invoice total of each amount: 1000 of 2000 gets 50 of a 100 discount,
    // base 950, 18 % gives 171; a 10 % reduction after that gives 855 and 153.9; expenses 50 × 300
    // / 1000 = 15, base 300 + 15 + freight 20 + IPI 30 = 365, ICMS 43.8; deferral 40 % leaves 180
    // × 0.6 = 108.
    const Case cases[] = {
        {"plain item", item(1000, 1000, 18), 55, false, 18, 0, 1000, 0, 0, 180},
        {"discount deducted from the base", com(item(1000, 2000, 18), [](auto &i) { i.DescontosNota = 100; }), 55, false,
         18, 0, 950, 50, 0, 171},
        {"discount not deducted", com(item(1000, 2000, 18), [](auto &i) { i.DescontosNota = 100; i.NaoConsideraDesconto = 1; }),
         55, false, 18, 0, 1000, 50, 0, 180},
        {"base reduction after the discount", com(item(1000, 2000, 18), [](auto &i) { i.DescontosNota = 100; i.ReducaoBase = 10; }),
         55, false, 18, 10, 855, 50, 0, 153.9},
        {"reduction on the gross without discount",
         com(item(1000, 2000, 18), [](auto &i) { i.DescontosNota = 100; i.ReducaoBase = 10; i.NaoConsideraDesconto = 1; }),
         55, false, 18, 10, 900, 50, 0, 162},
        {"expenses, freight and IPI in the base",
         com(item(300, 1000, 12), [](auto &i) { i.DespesasNota = 50; i.ValorFrete = 20; i.ValorIPIBase = 30; }), 55, false,
         12, 0, 365, 0, 15, 43.8},
        {"share halves go to the even cent", com(item(1, 8, 0), [](auto &i) { i.DescontosNota = 1; i.DespesasNota = 3; }),
         55, false, 0, 0, 1.26, 0.12, 0.38, 0}, // 0.125 -> 0.12, 0.375 -> 0.38; 1 + 0.38 - 0.12
        {"negative discount and expenses are not apportioned",
         com(item(500, 1000, 10), [](auto &i) { i.DescontosNota = -20; i.DespesasNota = -8; }), 55, false, 10, 0, 500, 0, 0, 50},
        {"invoice without total: no shares", com(item(500, 0, 10), [](auto &i) { i.DescontosNota = 20; i.DespesasNota = 8; }),
         55, false, 10, 0, 500, 0, 0, 50},
        {"typed base kept", com(item(1000, 1000, 18), [](auto &i) { i.BaseICMS = 400; }), 55, false, 18, 0, 400, 0, 0, 72},
        {"typed base recomputed", com(item(1000, 1000, 18), [](auto &i) { i.BaseICMS = 400; i.RecalculaBase = 1; }), 55,
         false, 18, 0, 1000, 0, 0, 180},
        {"value not computed", com(item(1000, 1000, 18), [](auto &i) { i.CalculaValor = 0; i.ValorICMS = 7; }), 55, false,
         18, 0, 1000, 0, 0, 7},
        {"no goods value: base not computed", item(0, 1000, 18), 55, false, 18, 0, 0, 0, 0, 0},
        {"deferral 40 %", com(item(1000, 1000, 18), [](auto &i) { i.PercentualDiferido = 40; }), 55, false, 18, 0, 1000, 0, 0,
         108},
        {"deferral 100 %", com(item(1000, 1000, 18), [](auto &i) { i.PercentualDiferido = 100; }), 55, false, 18, 0, 1000, 0,
         0, 0},
        {"not taxed: rate and reduction cleared",
         com(item(1000, 2000, 18), [](auto &i) { i.CodigoTipoTributacao = 2; i.ReducaoBase = 30; i.DescontosNota = 100; i.ValorICMS = 5; }),
         55, false, 0, 0, 950, 50, 0, 0},
        {"not taxed, value flag off keeps the value",
         com(item(1000, 1000, 18), [](auto &i) { i.CodigoTipoTributacao = 2; i.CalculaValor = 0; i.ValorICMS = 5; i.BaseICMS = 300; }),
         55, false, 0, 0, 300, 0, 0, 5},
        {"special 090 over the typed base",
         com(item(1000, 1000, 12), [](auto &i) { i.CodigoTipoTributacao = 2; i.Especial090 = 1; i.BaseICMS = 500; i.PercentualDiferido = 50; }),
         55, false, 12, 0, 500, 0, 0, 30},
        {"tax in the price, national currency", com(item(1100, 1100, 10), [](auto &i) { i.BaseICMS = 1100; }), 5860, true,
         10, 0, 1000, 0, 0, 100},
        {"tax in the price, foreign currency", com(item(1000.55, 1000.55, 10), [](auto &i) { i.BaseICMS = 1000.55; }), 5860,
         false, 10, 0, 909.59, 0, 0, 90.96},
        {"tax in the price, national currency rounds to units",
         com(item(1000.6, 1000.6, 10), [](auto &i) { i.BaseICMS = 1000.6; }), 5860, true, 10, 0, 910, 0, 0, 91},
        {"tax in the price, rate 0", com(item(1000, 1000, 0), [](auto &i) { i.BaseICMS = 1000; }), 5860, true, 0, 0, 1000, 0,
         0, 0},
    };
    for (const Case &c : cases) {
        // A fresh source per case carries that case's country and currency.
        NotaEmMemoria nota;
        nota.pais = c.pais;
        nota.moedaNacional = c.moedaNacional;
        TCalculoICMSItemEntrada i = c.entrada;
        // Country 5860 takes the tax out of the price: 1000.55 / 1.1 = 909.59 and ICMS 90.96 in
        // foreign currency; in national currency the base rounds to units, 1000.6 / 1.1 = 909.64 →
        // 910 and ICMS 91; rate 0 leaves 1000. The special 090 case keeps its typed base 500 and
        // rate 12: 60 deferred by half is 30.
        CalculaICMSItemEntrada(i, nota);
        EXPECT_DOUBLE_EQ(i.AliquotaICMS, c.aliquota) << c.nome;
        // For items not taxed, rate and reduction come back as 0 while base and shares are still
        // computed (950 and 50); with the value flag off the typed base 300 and value 5 stay.
        EXPECT_DOUBLE_EQ(i.ReducaoBase, c.reducao) << c.nome;
        // Base and ICMS come from products and quotients in floating point, hence the tolerance.
        EXPECT_NEAR(i.BaseICMS, c.base, 1e-9) << c.nome;
        EXPECT_DOUBLE_EQ(i.DescontoNota, c.desconto) << c.nome;
        EXPECT_DOUBLE_EQ(i.DespesasAcessorias, c.despesas) << c.nome;
        EXPECT_NEAR(i.ValorICMS, c.icms, 1e-9) << c.nome;
    }
}

TEST(ICMS, ArgumentOrderOfTheItemEditors)
{
    NotaEmMemoria nota;
    // Outputs are seeded with -1 so that each one shows it was written.
    double aliquota = 18, reducao = 10, base = 0, desconto = -1, despesas = -1, icms = -1;
    // Results come back through the reference parameters and the other items through the source
    // given last; the expectations pin each position through its effect on the shares, base and
    // ICMS.
    CalculaICMSItemEntrada(aliquota, reducao, base, 100, 1000, 2000, 40, 10, 5, 1, 0, desconto, despesas, icms, 1, 1, 1, 2,
                           0, 0, 50, nota);
    // shares 50 and 20; gross 1000 + 5 + 20 + 10 = 1035; reduction 10 % of 985 = 98.5; base 886.5
    EXPECT_DOUBLE_EQ(desconto, 50);
    EXPECT_DOUBLE_EQ(despesas, 20);
    EXPECT_DOUBLE_EQ(base, 886.5);
    EXPECT_DOUBLE_EQ(aliquota, 18);
    EXPECT_DOUBLE_EQ(reducao, 10);
    EXPECT_DOUBLE_EQ(icms, 79.785); // 159.57 deferred by half
}

TEST(Rateio, RemainderLandsOnTheLargestItem)
{
    // discount 10.00 over three items of nearly equal value: 3.333.. each rounds to 3.33
    NotaEmMemoria nota;
    EXPECT_DOUBLE_EQ(nota.calcula(1, 33.33, 100, 10, 0).DescontoNota, 3.33); // alone: no other item yet
    // as large as the first, but the third item's share is still missing: that is no rounding remainder
    EXPECT_DOUBLE_EQ(nota.calcula(2, 33.33, 100, 10, 0).DescontoNota, 3.33);
    EXPECT_DOUBLE_EQ(nota.calcula(3, 33.34, 100, 10, 0).DescontoNota, 3.34); // the largest absorbs the cent
    EXPECT_NEAR(nota.somaDescontos(), 10.00, 1e-9);
    // computing a smaller item again changes nothing of the others
    EXPECT_DOUBLE_EQ(nota.calcula(1, 33.33, 100, 10, 0).DescontoNota, 3.33);
    // Item 1's old share is skipped when it is recomputed, so the total stays 10.00.
    EXPECT_NEAR(nota.somaDescontos(), 10.00, 1e-9);
}

TEST(Rateio, ExpensesAndBothRemainders)
{
    // seven items of one seventh each; discount 1.00 and expenses 0.50
    NotaEmMemoria nota;
    // Each of six items gets 14.28 % of 1.00 = 0.1428 → 0.14 and of 0.50 = 0.0714 → 0.07, holding
    // 0.84 and 0.42 together.
    for (int k = 1; k <= 6; ++k) nota.calcula(k, 14.28, 100, 1, 0.5);
    // The last item is the largest and takes both remainders: 1.00 − 0.84 = 0.16 and 0.50 − 0.42 =
    // 0.08.
    const TCalculoICMSItemEntrada maior = nota.calcula(7, 14.32, 100, 1, 0.5);
    EXPECT_NEAR(nota.somaDescontos(), 1.00, 1e-9);
    EXPECT_NEAR(nota.somaDespesas(), 0.50, 1e-9);
    EXPECT_DOUBLE_EQ(maior.DescontoNota, 0.16);
    EXPECT_DOUBLE_EQ(maior.DespesasAcessorias, 0.08);
}

TEST(Rateio, AjustaRateioNotaCases)
{
    NotaEmMemoria nota;
    // Items 1 and 2 already hold 9.00 of discount and 4.50 of expenses; the larger of them is
    // worth 60.
    nota.itens[1] = {60, 6.00, 3.00};
    nota.itens[2] = {30, 3.00, 1.50};
    struct Case {
        const char *nome;
        double desconto, despesas, valorItem, descontosNota, despesasNota;
        double esperadoDesconto, esperadoDespesas;
    };
    // The item computed is key 3; with 0.99 the three discount shares add up to 9.99, one cent
    // short of 10, and the item takes that cent only when its value is at least 60, the largest
    // other; a 1.01 surplus goes back to 1.00; with a 20 discount the gap 20 − 9.99 is left alone.
    const Case cases[] = {
        {"as large as the largest: takes both differences", 0.99, 0.49, 60, 10, 5, 1.00, 0.50},
        {"larger than every other", 0.99, 0.49, 61, 10, 5, 1.00, 0.50},
        {"not the largest", 0.99, 0.49, 59.99, 10, 5, 0.99, 0.49},
        {"nothing to adjust", 1.00, 0.50, 100, 10, 5, 1.00, 0.50},
        {"no discount nor expenses", 0.99, 0.49, 100, 0, 0, 0.99, 0.49},
        {"a surplus is taken back", 1.01, 0.51, 100, 10, 5, 1.00, 0.50},
        {"only the discount differs", 0.99, 0.50, 100, 10, 5, 1.00, 0.50},
        {"the share of a missing item is no remainder", 0.99, 0.49, 100, 20, 5, 0.99, 0.49},
    };
    for (const Case &c : cases) {
        double desconto = c.desconto, despesas = c.despesas;
        // Both shares are adjusted in place.
        AjustaRateioNota(desconto, despesas, c.valorItem, c.descontosNota, c.despesasNota, 3, 1, nota);
        EXPECT_DOUBLE_EQ(desconto, c.esperadoDesconto) << c.nome;
        EXPECT_DOUBLE_EQ(despesas, c.esperadoDespesas) << c.nome;
    }
    // an invoice whose only item is this one: no other row, nothing changes
    NotaEmMemoria sozinho;
    sozinho.itens[3] = {100, 0, 0};
    double desconto = 9.99, despesas = 0;
    // Item 3's own row is skipped, so the source finds no other item and 9.99 stays.
    AjustaRateioNota(desconto, despesas, 100, 10, 0, 3, 1, sozinho);
    EXPECT_DOUBLE_EQ(desconto, 9.99);
}

TEST(Diferimento, FlagDiferimentoICMS)
{
    NotaEmMemoria fonte;
    fonte.diferimento[QStringLiteral("051")] = 1;
    fonte.diferimento[QStringLiteral("000")] = 0;
    fonte.diferimento[QStringLiteral("090")] = rt::Value::null();
    EXPECT_EQ(FlagDiferimentoICMS("051", -1, fonte), 1);
    EXPECT_EQ(FlagDiferimentoICMS("000", -1, fonte), 0);
    EXPECT_EQ(FlagDiferimentoICMS("090", -1, fonte), 0) << "Null counts as no deferral";
    EXPECT_EQ(FlagDiferimentoICMS("999", -1, fonte), 0) << "unknown situation";
    // An empty code returns the flag passed in, here -1.
    EXPECT_EQ(FlagDiferimentoICMS("", -1, fonte), -1);
    EXPECT_EQ(FlagDiferimentoICMS("000", 1, fonte), 1) << "a given flag stands";
}

namespace {
// A data-aware edit as the item editors have it: a runtime edit bound to a field.
class EdicaoDiferido : public ui::Edit {
public:
    // The edit is created on the form and keeps the field it is bound to.
    EdicaoDiferido(ui::Form *form, db::Field *campo) : ui::Edit(form, form), m_campo(campo) {}
    // The same field the test reads, so what HabilitaDiferimentoICMS writes through the edit shows
    // up in campo.
    db::Field *Field() const { return m_campo; }

private:
    db::Field *m_campo;
};
} // namespace

TEST(Diferimento, HabilitaDiferimentoICMS)
{
    NotaEmMemoria fonte;
    fonte.diferimento[QStringLiteral("051")] = 1;
    fonte.diferimento[QStringLiteral("000")] = 0;
    ui::Form form;
    db::MemTable item;
    // A one-record in-memory table holding the deferral percentage.
    db::Field *campo = item.addField(QStringLiteral("ICMS_DIFERIDO"), db::FieldType::Float);
    item.open();
    item.append();
    campo->setAsFloat(33.33);
    EdicaoDiferido edicao(&form, campo);

    // Deferral allowed: enabled, white, and the value kept.
    HabilitaDiferimentoICMS("051", edicao, -1, fonte);
    EXPECT_TRUE(edicao.Enabled());
    EXPECT_EQ(edicao.GetColor(), ui::clWhite);
    EXPECT_DOUBLE_EQ(campo->asFloat(), 33.33) << "an allowed deferral keeps its percentage";

    // Deferral not allowed: disabled, menu color, and the percentage set to zero.
    HabilitaDiferimentoICMS("000", edicao, -1, fonte);
    EXPECT_FALSE(edicao.Enabled());
    EXPECT_EQ(edicao.GetColor(), ui::clMenu);
    EXPECT_DOUBLE_EQ(campo->asFloat(), 0);

    campo->setAsFloat(10);
    // Flag 1 enables the edit despite "000" and leaves 10 in place.
    HabilitaDiferimentoICMS("000", edicao, 1, fonte);
    EXPECT_TRUE(edicao.Enabled()) << "a given flag stands";
    EXPECT_DOUBLE_EQ(campo->asFloat(), 10);
    HabilitaDiferimentoICMS("", edicao, -1, fonte);
    EXPECT_FALSE(edicao.Enabled()) << "no tax situation: locked";
    EXPECT_DOUBLE_EQ(campo->asFloat(), 0);
}

TEST(OperacaoStDief, TypeListIsParsedAndBound)
{
    struct Case { const char *lista; QStringList tipos; };
    // Spaces around the items are allowed, a doubled quote stands for one quote, and a comma
    // inside quotes stays in the literal.
    const Case cases[] = {
        {"'DE','FE'", {"DE", "FE"}},
        {" 'DE' , 'FE' ", {"DE", "FE"}},
        {"'X'", {"X"}},
        {"'O''Neil'", {"O'Neil"}},
        {"'a,b'", {"a,b"}},
    };
    // Each list comes back as its literal values without the quotes.
    for (const Case &c : cases) EXPECT_EQ(LiteraisListaSQL(c.lista), c.tipos) << c.lista;
    // Refused: an empty text, unquoted items, a trailing comma, extra words after a literal, and
    // unterminated literals ("'DE''" ends inside the literal after the doubled quote).
    for (const char *recusada : {"", "DE", "'DE',", "'DE' OR 1=1", "'DE') OR (1=1", "'DE", "'DE''", "'DE',FE"})
        EXPECT_THROW(LiteraisListaSQL(recusada), rt::Exception) << recusada;

    NotaEmMemoria fonte;
    rt::Value resultado;
    // The source receives the parsed list, not the raw text, and the zero tax selects the untaxed
    // answer.
    BuscaOperacaoStDief("'DE','FE'", resultado, 0, 1102, fonte);
    EXPECT_EQ(s(resultado.toString()), "1.1");
    EXPECT_EQ(fonte.tiposPedidos, QStringList({"DE", "FE"}));
    BuscaOperacaoStDief("'DE','FE'", resultado, 12.5, 1102, fonte);
    EXPECT_EQ(s(resultado.toString()), "1.2");
}
