#pragma once
// The runtime's own small icon set, drawn at run time: toolbar actions and message kinds.
#include <QIcon>
#include <QString>

namespace ui {

enum class IconKind {
    New, Edit, Delete, Save, Cancel, Search, Print, Preview, Close, First, Prior, Next, Last, Refresh,
    Ok, Filter, Export, Help, Warning, Error, Information, Confirmation
};

QIcon icon(IconKind kind, int size = 24);
// By name ("new", "save", "warning", ...); a null icon when unknown.
QIcon icon(const QString &name, int size = 24);

} // namespace ui
