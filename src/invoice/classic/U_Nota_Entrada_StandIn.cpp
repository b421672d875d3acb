/*
 * Builds a fixed-size, screen-centred form with one notice label and a query on Data_Base whose
 * SQL yields the columns SEQUENCIAL_NOTA_ENTRADA, CGC_FORNECEDOR and CODIGO_EMPRESA but no rows,
 * because its WHERE clause is 1 = 0. CreateComponents wires the create and close events. The
 * create handler opens that empty query, so callers can read its fields. The close handler frees
 * the form only when it was not run modally.
 */
#include "invoice/classic/U_Nota_Entrada_StandIn.h"

#include "db/Query.h"
#include "ui/StdCtrls.h"

rt::ComponentRef<TF_Nota_Entrada> F_Nota_Entrada;

void TF_Nota_Entrada::CreateComponents()
{
    setName(QStringLiteral("F_Nota_Entrada"));
    SetCaption(QStringLiteral("Nota Fiscal de Entrada"));
    SetClientWidth(640);
    SetClientHeight(200);
    SetPosition(ui::Position::ScreenCenter);
    L_Aviso = new ui::Label(this, this);
    L_Aviso->setName(QStringLiteral("L_Aviso"));
    L_Aviso->SetBounds(16, 16, 600, 40);
    L_Aviso->SetCaption(QStringLiteral("Tela clássica de notas de entrada (provisória)."));
    Q_Nota_Entrada = new db::Query(this);
    Q_Nota_Entrada->setName(QStringLiteral("Q_Nota_Entrada"));
    Q_Nota_Entrada->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Nota_Entrada->setSql(
        QStringLiteral("SELECT CAST(NULL AS NUMERIC) SEQUENCIAL_NOTA_ENTRADA, CAST(NULL AS VARCHAR(20)) CGC_FORNECEDOR,\n"
                       "       CAST(NULL AS NUMERIC) CODIGO_EMPRESA FROM DUAL WHERE 1 = 0"));
    OnCreate.bind(this, &TF_Nota_Entrada::FormCreate);
    OnClose.bind(this, &TF_Nota_Entrada::FormClose);
}

void TF_Nota_Entrada::FormCreate(rt::Component *)
{
    Q_Nota_Entrada->open();
}

void TF_Nota_Entrada::FormClose(rt::Component *, ui::CloseAction &action)
{
    // a modal run is freed by whoever showed it
    if (!Modal()) action = ui::CloseAction::Free;
}
