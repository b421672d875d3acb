// Components and handler slots: ownership, lookup by name, original class names, guarded references,
// and slots that are read, swapped, compared and restored as the base forms do.
#include "core/Component.h"
#include "core/Event.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

class Button : public Component {
    RT_CLASS("TSpeedButton", Component)
public:
    using Component::Component;
    ~Button() override { ++destroyed; }
    static inline int destroyed = 0;
};

class Form : public Component {
    RT_CLASS("TF_Base", Component)
public:
    using Component::Component;
    int clicks = 0;
    void click() { ++clicks; }
    void other() { clicks += 10; }
};

class DerivedForm : public Form {
    RT_CLASS("TF_Derived", Form)
public:
    using Form::Form;
};

TEST(ComponentTest, OwnershipNamesAndClasses)
{
    Button::destroyed = 0;
    auto *form = new DerivedForm;
    auto *a = new Button(form);
    a->setName("B_Novo");
    auto *b = new Button(form);
    b->setName("B_Grava");
    EXPECT_EQ(form->componentCount(), 2);
    EXPECT_EQ(form->component(0), a); // creation order
    EXPECT_EQ(form->findComponent("b_grava"), b);
    EXPECT_EQ(form->findComponent("B_Nada"), nullptr);
    EXPECT_EQ(form->find<Button>("B_NOVO"), a);
    EXPECT_EQ(form->className(), "TF_Derived");
    EXPECT_TRUE(form->inheritsFrom("TF_Base"));
    EXPECT_TRUE(form->inheritsFrom("TComponent"));
    EXPECT_FALSE(form->inheritsFrom("TSpeedButton"));

    ComponentRef<Form> ref(form);
    ComponentRef<Button> refB(b);
    delete b; // leaves its owner's list by itself
    EXPECT_EQ(form->componentCount(), 1);
    EXPECT_FALSE(refB);
    delete form;
    EXPECT_EQ(Button::destroyed, 2);
    EXPECT_FALSE(ref);
}

TEST(EventTest, SlotsReadSwappedAndRestored)
{
    Form f;
    Event<void()> onClick;
    onClick(); // an empty slot does nothing
    EXPECT_FALSE(onClick);
    onClick.bind(&f, &Form::click);
    Event<void()> same;
    same.bind(&f, &Form::click);
    EXPECT_TRUE(onClick == same);
    Event<void()> saved = onClick; // take the handler away, put another behind a guard, give it back
    onClick.bind(&f, &Form::other);
    EXPECT_FALSE(onClick == saved);
    onClick();
    onClick = saved;
    onClick();
    EXPECT_EQ(f.clicks, 11);
    onClick.clear();
    EXPECT_FALSE(onClick == saved);
    Event<int(int)> twice = [](int x) { return 2 * x; };
    EXPECT_EQ(twice(4), 8);
    EXPECT_EQ(Event<int(int)>()(4), 0);
}

} // namespace
