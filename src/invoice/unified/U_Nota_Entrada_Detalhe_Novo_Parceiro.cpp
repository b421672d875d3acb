#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Parceiro.h"

#include "core/Exception.h"
#include "db/Field.h"
#include "db/Query.h"
#include "services/U_MORVO.h"
#include "ui/Application.h"

namespace {

rt::Value coluna(db::Query &q, const char *nome)
{
    db::Field *f = q.fieldByName(QString::fromLatin1(nome));
    return f ? f->value() : rt::Value::null();
}

} // namespace

void CarregaFornecedor(TRegistroCabecalho &r, bool porCnpj, const TEscolheFornecedorPorCnpj &escolhe)
{
    for (const char *c :
         {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
          "UF_CLIENTE_FORNECEDOR", "ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"})
        r.Define(QString::fromLatin1(c), rt::Value::null());

    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral(" SELECT /*PRG #1754*/ codigo_fornecedor, Razao_Social, CGC, UF, ID_ENTIDADE FROM "
                            "MORVO_MAT.FORNECEDOR  WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR     OR CGC = :CGC_FORNECEDOR "));
    const rt::Value cnpj = r.Valor(QStringLiteral("CGC_FORNECEDOR"));
    const rt::Value codigo = r.Valor(QStringLiteral("CODIGO_FORNECEDOR"));
    q.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(porCnpj || codigo.isBlank() ? rt::Value(0.0) : codigo);
    q.paramByName(QStringLiteral("CGC_FORNECEDOR")).setValue(porCnpj ? cnpj : rt::Value::null());
    q.open();

    for (const char *c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
                          "UF_CLIENTE_FORNECEDOR", "CGC_FORNECEDOR"})
        r.Define(QString::fromLatin1(c), rt::Value::null());
    if (q.isEmpty()) return;

    const bool varios = q.recordCount() > 1;
    if (varios) {
        // several suppliers of one CNPJ: the user chooses (its entity is checked when the header is saved)
        rt::Value escolhido;
        escolhido = escolhe ? escolhe(coluna(q, "CGC").toString()) : rt::Value::null();
        if (escolhido.isBlank()) return; // cancelled: the supplier stays empty
        if (!q.locate(QStringLiteral("CODIGO_FORNECEDOR"), escolhido)) return;
    }
    if (!varios && EntidadeAtiva(coluna(q, "ID_ENTIDADE").isBlank() ? 0 : coluna(q, "ID_ENTIDADE").toDouble()) == 0) {
        ui::MessageDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro "
                                      "de Entidades! "),
                       ui::MsgDlgType::Error, ui::mbOK);
        throw rt::Abort();
    }
    r.Define(QStringLiteral("CODIGO_FORNECEDOR"), coluna(q, "CODIGO_FORNECEDOR"));
    r.Define(QStringLiteral("CODIGO_CLIENTE_FORNECEDOR"), coluna(q, "CODIGO_FORNECEDOR"));
    r.Define(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), coluna(q, "RAZAO_SOCIAL"));
    r.Define(QStringLiteral("NOME_CLIENTE_FORNECEDOR"), coluna(q, "RAZAO_SOCIAL"));
    r.Define(QStringLiteral("UF_CLIENTE_FORNECEDOR"), coluna(q, "UF"));
    r.Define(QStringLiteral("CGC_FORNECEDOR"), coluna(q, "CGC"));
}
