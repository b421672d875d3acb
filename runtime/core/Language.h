#pragma once
// Translation of form texts: one LangDispatcher holds the active language (1 Portuguese, 2 Spanish,
// 3 English) for the whole module; each translated form owns a LangTranslator bound to it, with the
// form's string table (ids such as "IDS_0" with one text per language) and its translated properties
// (component name, property, one text per language). Switching the dispatcher's language reaches every
// live translator at once: each hands its properties to its applier (the form sets captions and hints)
// and raises OnChangeLanguage. A destroyed translator simply drops out of the dispatcher.
#include "core/Component.h"
#include "core/Event.h"
#include "core/StringList.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace rt {

enum Language { LangPortuguese = 1, LangSpanish = 2, LangEnglish = 3 };

class LangTranslator;

class LangDispatcher : public Component {
    RT_CLASS("TLangDispatcher", Component)

public:
    explicit LangDispatcher(Component *owner = nullptr);

    const StringList &langNames() const { return m_langNames; }
    int languageCount() const { return m_langNames.count(); }
    int activeLanguage() const { return m_active; }
    // A number outside 1..languageCount() leaves the language as it is.
    void setActiveLanguage(int language);

    // Called by LangTranslator::setDispatcher.
    void addTranslator(LangTranslator *t);
    void removeTranslator(LangTranslator *t);
    int translatorCount() const;

    Event<void(LangDispatcher &)> OnChangeLanguage;

private:
    StringList m_langNames{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    int m_active = 1;
    std::vector<ComponentRef<LangTranslator>> m_translators;
};

class LangTranslator : public Component {
    RT_CLASS("TLangTranslator", Component)

public:
    using Texts = std::array<QString, 3>; // Portuguese, Spanish, English

    explicit LangTranslator(Component *owner = nullptr);
    ~LangTranslator() override;

    LangDispatcher *dispatcher() const { return m_dispatcher.get(); }
    // Binds to the shared dispatcher and applies its current language.
    void setDispatcher(LangDispatcher *d);
    // The dispatcher's language, or 1 without a dispatcher.
    int activeLanguage() const;

    // String table: "IDS_0" -> texts. getText() gives the active language's text, the Portuguese one
    // when that is empty, "" for an unknown id.
    void addString(const QString &id, const Texts &texts);
    QString getText(const QString &id) const;
    QString getTextIn(const QString &id, int language) const;

    // Translated properties of the form's components ("B_Novo", "Caption").
    struct Property {
        QString component;
        QString property;
        Texts texts;
    };
    void addProperty(const QString &component, const QString &property, const Texts &texts);
    const std::vector<Property> &properties() const { return m_properties; }
    // Sets one property to a text; installed by the form layer.
    std::function<void(const QString &component, const QString &property, const QString &text)> applier;
    // Hands every property to the applier in the active language.
    void translate();

    Event<void(LangTranslator &, int language)> OnChangeLanguage;

private:
    static QString pick(const Texts &texts, int language);
    ComponentRef<LangDispatcher> m_dispatcher;
    std::vector<std::pair<QString, Texts>> m_strings;
    std::vector<Property> m_properties;
};

} // namespace rt
