#pragma once
// TF_PesquisaGlobal5: the fifth-generation lookup. As the second generation, plus an initial order
// column, hidden ROWID columns, the search button B_Localiza (enabled while the search edit holds text)
// and the acceptance of a search that finds exactly one row.
#include "framework/U_PesquisaGlobal2.h"

class TF_PesquisaGlobal5 : public TF_PesquisaGlobal2 {
    RT_CLASS("TF_PesquisaGlobal5", TF_PesquisaGlobal2)
public:
    using TF_PesquisaGlobal2::TF_PesquisaGlobal2;

    // The search button of this generation (the base's B_Pesquisa, named B_Localiza).
    ui::SpeedButton *B_Localiza = nullptr;

    rt::Value Open(const ParametrosPesquisaGlobal &p) override;
    void B_PesquisaClick(rt::Component *) override;
    void QueryAfterOpen(db::DataSet &);
    void Word_SearchChange(rt::Component *);
    void FormShow5(rt::Component *);

protected:
    void CreateComponents() override;
    QStringList Operadores() const override { return pesquisa::OperadoresGeracao5(); }
    // The one-row / several-rows rule after a search.
    void aceitaUnico();
};
