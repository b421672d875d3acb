#pragma once
// Shared pieces of the user-interface suites: a scripted-mode fixture that fails the test on any
// unexpected dialog, and small helpers that type and click like a user.
#include "core/Exception.h"
#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/Form.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace uitest {

class ScriptedUi : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application &app = ui::App();
        app.ResetScript();
        app.SetScripted(true);
        app.OnException.clear();
        app.SetUnexpectedHandler([](const QString &text) { ADD_FAILURE() << "unexpected: " << text.toStdString(); });
    }
    void TearDown() override
    {
        ui::Application &app = ui::App();
        EXPECT_EQ(app.PendingAnswers(), 0u) << "scripted answers left over";
        for (ui::Form *f : m_forms)
            if (f) f->Free();
        m_forms.clear();
        app.ProcessMessages();
        app.ResetScript();
        app.SetUnexpectedHandler({});
        app.OnException.clear();
    }
    // Forms created here are freed after the test.
    template <class T>
    T *make()
    {
        T *f = ui::Form::Create<T>(nullptr);
        m_forms.push_back(f);
        return f;
    }
    std::vector<rt::ComponentRef<ui::Form>> m_forms;
};

// Types a key into the widget that has the focus (or the active window).
inline void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    QTest::keyClick(w, Qt::Key(key), mods);
}

// Clicks a control through the window, as the platform delivers a real click.
inline void clickAt(ui::Control *c, QPoint at = QPoint(4, 4))
{
    QWidget *w = c->Widget();
    QWidget *win = w->window();
    QTest::mouseClick(win->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(win, at));
}

inline ui::Control *focused() { return ui::Control::of(QApplication::focusWidget()); }

} // namespace uitest
