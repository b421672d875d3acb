// The language switch: string tables per form and every live form told at once.
#include "core/Language.h"

#include <gtest/gtest.h>

#include <map>

using namespace rt;

namespace {

// The test takes one dispatcher through start-up, a language switch, the loss of a form and a set
// of refused language numbers.
TEST(LanguageTest, SwitchReachesLiveForms)
{
    LangDispatcher dispatcher;
    // Languages are numbered from 1 in the order of langNames, so 1 is Portuguese, 2 Spanish and 3
    // English, and the dispatcher starts on 1.
    EXPECT_EQ(dispatcher.activeLanguage(), 1);
    EXPECT_EQ(dispatcher.langNames().lines(), QStringList({"Portuguese", "Spanish", "English"}));

    // formA lives on the stack and formB on the heap, so that deleting formB can show its
    // translator leaving the dispatcher.
    Component formA, *formB = new Component;
    auto *tA = new LangTranslator(&formA);
    auto *tB = new LangTranslator(formB);
    std::map<QString, QString> captions;
    tA->applier = [&](const QString &c, const QString &p, const QString &text) { captions[c + "." + p] = text; };
    tA->addProperty("B_Novo", "Caption", {"&Novo", "&Nuevo", "&New"});
    tA->addString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    tA->addString("IDS_1", {"Listagem ", "", "Report"});
    // Attaching to the dispatcher applies the active language at once, which is why the caption
    // reads the Portuguese text before any switch.
    tA->setDispatcher(&dispatcher);
    tB->setDispatcher(&dispatcher);
    EXPECT_EQ(captions["B_Novo.Caption"], "&Novo");
    int heardB = 0;
    tB->OnChangeLanguage = [&](LangTranslator &, int lang) { heardB = lang; };

    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(captions["B_Novo.Caption"], "&Nuevo");
    EXPECT_EQ(tA->getText("IDS_0"), "Desea borrar el registro?");
    // Keys are matched ignoring case, so ids_1 finds IDS_1.
    EXPECT_EQ(tA->getText("ids_1"), "Listagem "); // no Spanish text: the Portuguese one
    // An unknown key gives an empty string rather than throwing.
    EXPECT_EQ(tA->getText("IDS_9"), "");
    EXPECT_EQ(heardB, 2);

    delete formB; // its translator goes with it and drops out
    EXPECT_EQ(dispatcher.translatorCount(), 1);
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(captions["B_Novo.Caption"], "&New");
    // 0, 4 and -1 all fall outside 1..3, so each is ignored and language 3 stays active.
    for (int bad : {0, 4, -1}) {
        dispatcher.setActiveLanguage(bad);
        EXPECT_EQ(dispatcher.activeLanguage(), 3);
    }
}

} // namespace
