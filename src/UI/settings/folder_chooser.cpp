#include "UI/settings/folder_chooser.h"

#include <QFileDialog>

namespace settings_v2 {
namespace {
FolderChooser g_chooser;  // GUI thread only
}

void setFolderChooser(FolderChooser chooser) { g_chooser = std::move(chooser); }

QString chooseFolder(QWidget *parent, const QString &title, const QString &startFolder) {
  if (g_chooser) return g_chooser(parent, title, startFolder);
  return QFileDialog::getExistingDirectory(parent, title, startFolder,
                                           QFileDialog::ShowDirsOnly);
}

}  // namespace settings_v2
