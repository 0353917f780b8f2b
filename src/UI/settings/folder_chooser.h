// The folder chooser of the settings pages: the system's folder dialog, replaceable in tests.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace settings_v2 {

// The chosen folder, or an empty text when the user cancelled.
using FolderChooser =
    std::function<QString(QWidget *parent, const QString &title, const QString &startFolder)>;

// Replaces the chooser; an empty one restores the system's folder dialog. GUI thread.
void setFolderChooser(FolderChooser chooser);
QString chooseFolder(QWidget *parent, const QString &title, const QString &startFolder);

}  // namespace settings_v2
