#pragma once
// The unified screen's suite database with scripted dialogs, and the header row's values as text.
#include "../invoice_unified/BaseDados.h"
#include "invoice/unified/U_Nota_Entrada_Novo_Verificacoes.h"
#include "ui/Application.h"

#include <string>

class BaseCampos : public BaseDadosTest {
  protected:
    void SetUp() override
    {
        ui::App().ResetScript();
        ui::App().SetScripted(true);
        ui::App().SetAutoAcknowledge(true);
    }
    // Value of a column as text ("-" for Null), whole numbers without decimals.
    static std::string txt(const TRegistroCabecalho &r, const char *coluna)
    {
        const rt::Value v = r.Valor(QString::fromLatin1(coluna));
        if (v.isBlank()) return "-";
        if (v.isNumeric() && v.toDouble() == double(qint64(v.toDouble()))) return std::to_string(qint64(v.toDouble()));
        return v.toString().toStdString();
    }
};
