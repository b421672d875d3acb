#pragma once
// The header editor's partner, company, category, model, series and date fields: their handlers are
// members of the editor (U_Nota_Entrada_Detalhe_Novo_Campos.cpp); this binds them to the controls' and
// datasets' events.
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo.h"

// Binds enter, exit, change, key and close-up events of the partner, company, category, model, series
// and date controls and Q_EspecieSerie's BeforeOpen to the editor's handlers. Call once after creation.
void LigaEventosCampos(TF_Nota_Entrada_Detalhe_Novo &form);
