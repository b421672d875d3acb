// Header editor: tab switching and the enabling rules (state, identification lock, analysis lock,
// transport, energy and tax-authority key panels).
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo.h"

void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(rt::Component *) {}
void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool) {}
void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos() {}
void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior() {}
void TF_Nota_Entrada_Detalhe_Novo::HabilitaTelaAnalise(bool) {}
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAbaTransporte() {}
void TF_Nota_Entrada_Detalhe_Novo::BloqueiaCamposTransporte() {}
void TF_Nota_Entrada_Detalhe_Novo::LiberaCamposTransporte() {}
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAbaEnergia() {}
void TF_Nota_Entrada_Detalhe_Novo::ExibeConsultaChaveSefaz() {}
void TF_Nota_Entrada_Detalhe_Novo::ExibePlacaVeiculo(bool) {}
