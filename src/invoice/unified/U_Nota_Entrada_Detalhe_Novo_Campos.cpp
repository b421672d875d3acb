// Header editor: partner (supplier or customer) and company fields; category, document model, series
// and dates.
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo.h"

// ---------------------------------------------------------------- partner and company

void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Change(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1KeyDown(rt::Component *, int &, Qt::KeyboardModifiers) {}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::DBEdtCNPJPessoaExit(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteEnter(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::edtCNPJTransparenteEnter(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteExit(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit5KeyDown(rt::Component *, int &, Qt::KeyboardModifiers) {}

void TF_Nota_Entrada_Detalhe_Novo::CarregaFornecedor() {}

void TF_Nota_Entrada_Detalhe_Novo::CarregaCliente() {}

void TF_Nota_Entrada_Detalhe_Novo::EscolheFornecedorPorCnpj(const QString &, rt::Value &, rt::Value &, rt::Value &) {}

void TF_Nota_Entrada_Detalhe_Novo::VerificaTransportadoraParceiro() {}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeParceiro() {}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int) {}

// ---------------------------------------------------------------- category, model, series, dates

void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit28KeyDown(rt::Component *, int &, Qt::KeyboardModifiers) {}

void TF_Nota_Entrada_Detalhe_Novo::DBEdtModeloDocumentoExit(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::Q_EspecieSerieBeforeOpen(db::DataSet &) {}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Enter(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::dbDataEmissaoEnter(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Exit(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1PropertiesCloseUp(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Novo::ExibeCamposFornecedor() {}

void TF_Nota_Entrada_Detalhe_Novo::ExibePropriedadeRural(bool) {}
