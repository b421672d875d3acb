#pragma once
// File and print dialogs as components (title, filter "Text|*.txt|All|*.*", default extension, file
// name). Execute() shows the dialog (scripted: takes the next answer's path; a cancel answer is false).
#include "ui/Types.h"

#include <QStringList>

namespace ui {

class OpenDialog : public rt::Component {
    RT_CLASS("TOpenDialog", rt::Component)
public:
    explicit OpenDialog(rt::Component *owner) : rt::Component(owner) {}
    QString Title;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString FileName;
    QString InitialDir;
    virtual bool Execute();

    // Qt filter text for the original's "description|pattern|..." pairs.
    static QString toQtFilter(const QString &filter);
    // The name with the default extension added when it has none.
    static QString withDefaultExt(const QString &name, const QString &ext);

protected:
    bool execute(bool save);
};

class SaveDialog : public OpenDialog {
    RT_CLASS("TSaveDialog", OpenDialog)
public:
    using OpenDialog::OpenDialog;
    bool Execute() override { return execute(true); }
};

class PrintDialog : public rt::Component {
    RT_CLASS("TPrintDialog", rt::Component)
public:
    explicit PrintDialog(rt::Component *owner) : rt::Component(owner) {}
    int MinPage = 1;
    int MaxPage = 1;
    int FromPage = 1;
    int ToPage = 1;
    int Copies = 1;
    bool AllPages = true;
    QString PrinterName;
    // Scripted: the answer's text may carry "from-to" to choose a page range.
    bool Execute();
};

} // namespace ui
