/*
 * Lists the accounting inconsistencies recorded by the current database session and prints them.
 * CreateComponents adds a print button, the query with its data source, and then a report built in
 * code against that query. FormCreate works out the company name and the period text once. Before
 * each print, the report copies those strings into its header labels. Printing skips the dialog
 * and goes straight to output.
 */
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include "core/Format.h"
#include "report/Output.h"
#include "services/U_MORVO.h"

namespace framework {

void TF_ProcessarContabilizacaoInconsistencia::CreateComponents()
{
    TF_Single_Form5::CreateComponents();
    setName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    SetClientWidth(760);
    SetClientHeight(420);

    B_Imprime = CriaBotao(this, ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir o relatório"), 65, 26, true);
    B_Imprime->OnClick.bind(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    // only the rows the current session recorded
    Q_Inconsistencia = new db::Query(this);
    Q_Inconsistencia->setName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setDatabaseName(QStringLiteral("Data_Base"));
    // pg_backend_pid() is the server process of this connection, so only rows written through the
    // same connection appear. DESCRICAO keeps the first 250 characters of the error text.
    Q_Inconsistencia->setSql(QStringLiteral("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO\n"
                                            "  FROM MORVO_FIS.INCONSISTENCIA_CONTABILIZACAO I\n"
                                            " WHERE I.SESSAO = pg_backend_pid()\n"
                                            " ORDER BY I.DATA, I.ESPECIE"));
    DS_Inconsistencia = new db::DataSource(this);
    DS_Inconsistencia->setName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->setDataSet(Q_Inconsistencia);
    CriaRelatorio();
}

void TF_ProcessarContabilizacaoInconsistencia::CriaRelatorio()
{
    Relatorio = new report::Report(this);
    Relatorio->setName(QStringLiteral("Relatorio"));
    Relatorio->setData(Q_Inconsistencia);
    Relatorio->beforePrint.bind(this, &TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint);
    // Every width below that must reach the right margin is derived from this printable width.
    const double w = Relatorio->printableWidthPx();
    QFont negrito;
    negrito.setPointSize(8);
    negrito.setBold(true);

    report::Band *cab = Relatorio->addBand(report::BandKind::PageHeader, 80);
    auto *titulo = cab->add<report::Label>(QStringLiteral("Relação Inconsistências Contabilização"));
    titulo->setBounds(0, 0, w, 22);
    titulo->alignment = report::Align::Center;
    titulo->font.setPointSize(12);
    titulo->font.setBold(true);
    cab->add<report::Label>(QStringLiteral("Empresa:"))->setBounds(0, 28, 70, 16);
    pplbEmpresa = cab->add<report::Label>();
    pplbEmpresa->setBounds(72, 28, w - 72, 16);
    cab->add<report::Label>(QStringLiteral("Período:"))->setBounds(0, 46, 70, 16);
    pplbPeriodo = cab->add<report::Label>();
    pplbPeriodo->setBounds(72, 46, w - 72, 16);

    // column titles and the detail share the same columns
    struct Coluna {
        const char *titulo;
        const char *campo;
        double largura;
        const char *formato;
    };
    // Each column gives a title, the field it shows, a width and a display format. Width 0 means
    // "whatever is left". The fixed widths sum to 390, so on a 700-pixel page the description
    // column gets 310.
    const Coluna colunas[] = {{"Empresa", "CODIGO_EMPRESA", 60, ""}, {"Espécie", "ESPECIE", 70, ""},
                              {"Documento", "DOCUMENTO", 90, ""},     {"Descrição", "DESCRICAO_ERRO", 0, ""},
                              {"Data", "DATA", 80, "dd/mm/yyyy"},     {"Chave", "CHAVE", 90, ""}};
    double fixas = 0;
    for (const Coluna &c : colunas) fixas += c.largura;
    report::Band *titulos = Relatorio->addBand(report::BandKind::ColumnHeader, 20);
    titulos->lineOnTop = true;
    report::Band *det = Relatorio->addBand(report::BandKind::Detail, 16);
    double x = 0;
    for (const Coluna &c : colunas) {
        // Each label and field is 4 pixels narrower than its column, which leaves a gap before the
        // next one. x advances by the full column width, so titles and detail cells line up.
        const double lw = c.largura > 0 ? c.largura : w - fixas;
        auto *t = titulos->add<report::Label>(QString::fromUtf8(c.titulo));
        t->setBounds(x, 2, lw - 4, 16);
        t->font = negrito;
        // The error description is bound as a Memo through fieldName, while every other column is
        // a DataField with its own display format.
        if (QLatin1String(c.campo) == QLatin1String("DESCRICAO_ERRO")) {
            auto *m = det->add<report::Memo>();
            m->fieldName = QString::fromLatin1(c.campo);
            m->setBounds(x, 0, lw - 4, 16);
        } else {
            auto *f = det->add<report::DataField>(QString::fromLatin1(c.campo));
            f->displayFormat = QString::fromLatin1(c.formato);
            f->setBounds(x, 0, lw - 4, 16);
        }
        x += lw;
    }

    report::Band *rodape = Relatorio->addBand(report::BandKind::PageFooter, 20);
    rodape->lineOnTop = true;
    rodape->add<report::Label>(QStringLiteral("MORVO Sistemas"))->setBounds(0, 2, 200, 16);
    auto *emissao = rodape->add<report::SystemData>(report::SystemData::Date);
    emissao->prefix = QStringLiteral("Emissão: ");
    emissao->format = QStringLiteral("dd/mm/yyyy");
    // A 160-wide box starting 80 left of the middle centres the issue date. The page number fills
    // the last 100 pixels, right-aligned.
    emissao->setBounds(w / 2 - 80, 2, 160, 16);
    auto *pagina = rodape->add<report::SystemData>(report::SystemData::PageNumber);
    pagina->prefix = QStringLiteral("Pag.: ");
    pagina->alignment = report::Align::Right;
    pagina->setBounds(w - 100, 2, 100, 16);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(rt::Component *sender)
{
    TF_Single_Form5::FormCreate(sender);
    PreencheCabecalho();
}

// A blank current company leaves the company name empty instead of looking it up. The period is
// the server's current date on both sides, as "dd/MM/yyyy a dd/MM/yyyy". It is computed only when
// the form is created.
void TF_ProcessarContabilizacaoInconsistencia::PreencheCabecalho()
{
    const rt::Value empresa = EmpresaAtual();
    sEmpresaContabil = empresa.isBlank() ? QString() : RazaoSocialEmpresa(empresa.toDouble());
    const QString hoje = DataHoraServidor().toQDate().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(rt::Component *)
{
    // showDialog is false, so the report is printed without asking the user. The report is
    // invalidated before each print.
    report::PrintOptions opcoes;
    opcoes.showDialog = false;
    Relatorio->invalidate();
    report::print(*Relatorio, opcoes);
}

// The header labels take their text here, at print time, from the strings that PreencheCabecalho
// filled in.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report &)
{
    pplbEmpresa->caption = sEmpresaContabil;
    pplbPeriodo->caption = sPeriodoContabil;
}

} // namespace framework
