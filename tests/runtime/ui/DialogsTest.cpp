// Scripted dialogs and the exception hook: answers in order, records of what was shown, unexpected
// dialogs reported, Abort silent, other exceptions to the installed handler or an error box.
#include "UiTestSupport.h"
#include "ui/Dialogs.h"

#include <QMessageBox>
#include <QTimer>

using namespace uitest;

namespace {

using Dialogs = ScriptedUi;

// Answers are queued and each dialog takes the next one in order. The text given with an answer
// must appear in the dialog it answers, and "excluir" is in the first message. Each shown dialog
// is recorded with its kind, caption and text, so MB_ICONWARNING is recorded as kind Warning.
// Messages holds all four texts.
TEST_F(Dialogs, MessageDialogsReturnTheScriptedAnswersAndAreRecorded)
{
    ui::Application &app = ui::App();
    app.Answer(ui::mrYes, QStringLiteral("excluir"));
    app.Answer(ui::mrCancel);
    app.Answer(ui::IDNO);
    app.Answer(ui::mrOk);
    EXPECT_EQ(ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYesNo), ui::mrYes);
    EXPECT_EQ(ui::MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::MsgDlgType::Confirmation,
                             ui::mbYesNoCancel),
              ui::mrCancel);
    EXPECT_EQ(ui::MessageBox(QStringLiteral("Confirma?"), QStringLiteral(".:: Advertência ::."), ui::MB_YESNO | ui::MB_ICONWARNING),
              ui::IDNO);
    ui::ShowMessage(QStringLiteral("Processo concluído"));

    const auto &d = app.Dialogs();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].kind, QStringLiteral("Confirmation"));
    EXPECT_EQ(d[2].kind, QStringLiteral("Warning"));
    EXPECT_EQ(d[2].caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(d[3].text, QStringLiteral("Processo concluído"));
    EXPECT_EQ(app.Messages().size(), 4);
}

// With no answer queued, the handler gets the dialog text and a yes/no dialog returns mrNo. An
// answer whose text is absent from the dialog is also reported, quoting the expected text.
TEST_F(Dialogs, UnexpectedDialogIsReportedWithItsText)
{
    QStringList seen;
    ui::App().SetUnexpectedHandler([&](const QString &t) { seen << t; });
    EXPECT_EQ(ui::MessageDlg(QStringLiteral("Deseja sair?"), ui::MsgDlgType::Confirmation, ui::mbYesNo), ui::mrNo);
    ui::App().Answer(ui::mrOk, QStringLiteral("outro texto"));
    ui::MessageDlg(QStringLiteral("Registro gravado"), ui::MsgDlgType::Information, ui::mbOK);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].contains(QStringLiteral("Deseja sair?")));
    EXPECT_TRUE(seen[1].contains(QStringLiteral("outro texto")));
}

// Auto-acknowledge answers a plain OK box without a script. A yes/no question is still reported as
// unexpected.
TEST_F(Dialogs, AutoAcknowledgeAnswersOnlyOkBoxes)
{
    QStringList seen;
    ui::App().SetUnexpectedHandler([&](const QString &t) { seen << t; });
    ui::App().SetAutoAcknowledge(true);
    ui::ShowMessage(QStringLiteral("Aviso"));
    EXPECT_TRUE(seen.isEmpty());
    ui::MessageDlg(QStringLiteral("Confirma?"), ui::MsgDlgType::Confirmation, ui::mbYesNo);
    EXPECT_EQ(seen.size(), 1);
}

// Five answers are queued for five dialogs in order: text, cancel, text checked against the save
// title "Exportar", text, cancel. A cancelled InputBox returns its default "0". The first save
// name has no extension and gains the default one. The open dialog takes the final cancel and
// returns false.
TEST_F(Dialogs, InputAndFileDialogs)
{
    ui::Application &app = ui::App();
    app.AnswerText(QStringLiteral("12345"));
    app.AnswerCancel();
    app.AnswerText(QStringLiteral("/tmp/notas"), QStringLiteral("Exportar"));
    app.AnswerText(QStringLiteral("/tmp/notas.pdf"));
    app.AnswerCancel();

    EXPECT_EQ(ui::InputBox(QStringLiteral("Filtro"), QStringLiteral("Valor:"), QStringLiteral("0")), QStringLiteral("12345"));
    EXPECT_EQ(ui::InputBox(QStringLiteral("Filtro"), QStringLiteral("Valor:"), QStringLiteral("0")), QStringLiteral("0"));
    ui::SaveDialog save(nullptr);
    save.Title = QStringLiteral("Exportar");
    save.Filter = QStringLiteral("Planilha|*.xlsx|PDF|*.pdf");
    save.DefaultExt = QStringLiteral("xlsx");
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, QStringLiteral("/tmp/notas.xlsx"));
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, QStringLiteral("/tmp/notas.pdf")) << "a name with an extension keeps it";
    ui::OpenDialog open(nullptr);
    EXPECT_FALSE(open.Execute());
}

// Each pipe-separated name and pattern pair becomes "name (patterns)", with ; between patterns
// turned into spaces and pairs joined by ;;. The default extension gets a dot if it lacks one, and
// a name that already has an extension keeps it.
TEST(FileDialogHelpers, FilterAndDefaultExtension)
{
    EXPECT_EQ(ui::OpenDialog::toQtFilter(QStringLiteral("Planilha|*.xls;*.xlsx|Todos|*.*")),
              QStringLiteral("Planilha (*.xls *.xlsx);;Todos (*.*)"));
    EXPECT_EQ(ui::OpenDialog::withDefaultExt(QStringLiteral("a"), QStringLiteral(".txt")), QStringLiteral("a.txt"));
    EXPECT_EQ(ui::OpenDialog::withDefaultExt(QStringLiteral("a.csv"), QStringLiteral("txt")), QStringLiteral("a.csv"));
}

// A message box opened directly through Qt, bypassing the runtime's dialog functions, still
// reaches the unexpected handler with its text and is closed, so the call returns.
TEST_F(Dialogs, StrayQtDialogIsRecordedAndDismissed)
{
    QStringList seen;
    ui::App().SetUnexpectedHandler([&](const QString &t) { seen << t; });
    QMessageBox::warning(nullptr, QStringLiteral("Atenção"), QStringLiteral("caixa direta"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].contains(QStringLiteral("caixa direta")));
}

// One exception row: what the code throws, whether an OnException handler is set, the texts the
// handler should see, and the texts of the error boxes expected.
struct HookCase {
    const char *name;
    std::function<void()> fails;
    bool withHandler;
    QStringList expectHandled;
    QStringList expectMessages;
};

class HookCases : public ScriptedUi, public ::testing::WithParamInterface<HookCase> {};

// One OK answer is queued per expected box so that boxes are answered, not reported. Run sets the
// hourglass and then throws. It must return false with the cursor back at Default.
TEST_P(HookCases, ExceptionHook)
{
    const HookCase &c = GetParam();
    ui::Application &app = ui::App();
    QStringList handled;
    if (c.withHandler)
        app.OnException.set([&](rt::Component *, const std::exception &e) { handled << QString::fromUtf8(e.what()); });
    for (int i = 0; i < c.expectMessages.size(); ++i) app.Answer(ui::mrOk);
    app.SetScreenCursor(ui::Cursor::Default);
    const bool ok = app.Run([&] {
        ui::App().SetScreenCursor(ui::Cursor::HourGlass);
        c.fails();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(app.ScreenCursor(), ui::Cursor::Default) << "cursor restored";
    EXPECT_EQ(handled, c.expectHandled);
    EXPECT_EQ(app.Messages(), c.expectMessages);
}

// Abort is silent with or without a handler. Runtime, database and standard exceptions reach the
// handler with their what() text. Without a handler, the text appears in an error box instead.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HookCases,
    ::testing::Values(HookCase{"abort", [] { throw rt::Abort(); }, true, {}, {}},
                      HookCase{"abort_no_handler", [] { throw rt::Abort(); }, false, {}, {}},
                      HookCase{"exception", [] { throw rt::Exception(QStringLiteral("Falha")); }, true, {"Falha"}, {}},
                      HookCase{"database", [] { throw rt::DatabaseError(QStringLiteral("ORA")); }, true, {"ORA"}, {}},
                      HookCase{"std", [] { throw std::runtime_error("std falha"); }, true, {"std falha"}, {}},
                      HookCase{"no_handler_box", [] { throw rt::Exception(QStringLiteral("Falha")); }, false, {}, {"Falha"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The handler itself throws, so the box shows the first exception's text, not "handler broke".
TEST_F(Dialogs, HandlerThatFailsFallsBackToTheBox)
{
    ui::Application &app = ui::App();
    app.OnException.set([](rt::Component *, const std::exception &) { throw std::runtime_error("handler broke"); });
    app.Answer(ui::mrOk, QStringLiteral("original"));
    app.HandleException(rt::Exception(QStringLiteral("original")));
    EXPECT_EQ(app.Messages(), QStringList{"original"});
}

} // namespace
