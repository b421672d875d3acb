/*
 * Keeps a dispatcher's list of translators. On a language change, each translator reapplies its
 * stored texts through its applier callback, then its own and the dispatcher's OnChangeLanguage
 * events fire. Translators register through setDispatcher and unregister in their destructor; list
 * entries that test false are pruned or skipped. Texts are looked up by id without regard to case,
 * falling back to the first text.
 */
#include "core/Language.h"

#include <algorithm>

namespace rt {

LangDispatcher::LangDispatcher(Component *owner) : Component(owner) {}

void LangDispatcher::setActiveLanguage(int language)
{
    // Out-of-range or unchanged values are ignored and fire no event.
    if (language < 1 || language > languageCount() || language == m_active) return;
    m_active = language;
    std::erase_if(m_translators, [](const ComponentRef<LangTranslator> &r) { return !r; });
    // a translator's handler may free another form: walk a copy and skip the dead
    const auto translators = m_translators;
    for (const auto &t : translators)
        if (t) {
            t->translate();
            t->OnChangeLanguage(*t, m_active);
        }
    OnChangeLanguage(*this);
}

void LangDispatcher::addTranslator(LangTranslator *t)
{
    // Duplicate registrations are ignored.
    for (const auto &r : m_translators)
        if (r.get() == t) return;
    m_translators.emplace_back(t);
}

void LangDispatcher::removeTranslator(LangTranslator *t)
{
    std::erase_if(m_translators, [t](const ComponentRef<LangTranslator> &r) { return !r || r.get() == t; });
}

int LangDispatcher::translatorCount() const
{
    return int(std::count_if(m_translators.begin(), m_translators.end(), [](const auto &r) { return bool(r); }));
}

LangTranslator::LangTranslator(Component *owner) : Component(owner) {}

LangTranslator::~LangTranslator()
{
    if (LangDispatcher *d = m_dispatcher.get()) d->removeTranslator(this);
}

void LangTranslator::setDispatcher(LangDispatcher *d)
{
    // Leaves the old dispatcher first so the translator is not left in its list.
    if (LangDispatcher *old = m_dispatcher.get()) old->removeTranslator(this);
    m_dispatcher = d;
    if (d) {
        d->addTranslator(this);
        // Applies the dispatcher's current language right away.
        translate();
    }
}

// Without a dispatcher the first language is used.
int LangTranslator::activeLanguage() const { return m_dispatcher ? m_dispatcher->activeLanguage() : 1; }

QString LangTranslator::pick(const Texts &texts, int language)
{
    // Only languages 1 to 3 have slots; any other number, and any empty text, falls back to the
    // first text.
    const QString &t = (language >= 1 && language <= 3) ? texts[size_t(language - 1)] : texts[0];
    return t.isEmpty() ? texts[0] : t;
}

void LangTranslator::addString(const QString &id, const Texts &texts)
{
    // Ids compare without regard to case, and a repeated id replaces its texts.
    for (auto &s : m_strings)
        if (s.first.compare(id, Qt::CaseInsensitive) == 0) {
            s.second = texts;
            return;
        }
    m_strings.emplace_back(id, texts);
}

QString LangTranslator::getTextIn(const QString &id, int language) const
{
    for (const auto &s : m_strings)
        if (s.first.compare(id, Qt::CaseInsensitive) == 0) return pick(s.second, language);
    return {};
}

QString LangTranslator::getText(const QString &id) const { return getTextIn(id, activeLanguage()); }

void LangTranslator::addProperty(const QString &component, const QString &property, const Texts &texts)
{
    // No duplicate check, so a property added twice is applied twice.
    m_properties.push_back(Property{component, property, texts});
}

void LangTranslator::translate()
{
    // Nothing is applied until applier is set.
    if (!applier) return;
    const int lang = activeLanguage();
    for (const Property &p : m_properties) applier(p.component, p.property, pick(p.texts, lang));
}

} // namespace rt
