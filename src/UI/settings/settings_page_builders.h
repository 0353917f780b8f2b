// The building blocks every settings page is made of: titles, text labels, check cards,
// buttons and the path box, each created with the given parent in the pages' shared look.
#pragma once

#include <QSize>
#include <QString>

class QCardCheckBox;
class QComboBoxEx;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace settings_v2 {

QLabel *createPageTitle(QWidget *parent, const QString &text);
QLabel *createSectionTitle(QWidget *parent, const QString &text);
QLabel *createTextLabel(QWidget *parent, const QString &text);
// A card of the box type (0 square mark, 1 round mark) in the plain look.
QCardCheckBox *createCheckCard(QWidget *parent, const QString &title, const QSize &size,
                               int boxType);
// A 64 x 24 "DialogSettingBtn" button.
QPushButton *createPageButton(QWidget *parent, const QString &text);
// A "DialogSettingCombox" combo box of that size with the tick delegate and no context menu
// on its list.
QComboBoxEx *createSettingsComboBox(QWidget *parent, const QSize &size);
// A label showing the path elided at the right to its width.
QLabel *createPathLabel(QWidget *parent, const QString &path);
// The bordered box around a path label.
QWidget *createPathFrame(QWidget *parent, QLabel *label);
// The thin line between two sections.
QLabel *createSeparator(QWidget *parent);
// The folder rows of a page: "<caption>" with the folder's path box, and below them the
// change and open buttons (texts from the page, in its translation context).
struct FolderRows {
  QLabel *path = nullptr;
  QPushButton *change = nullptr;
  QPushButton *open = nullptr;
};
FolderRows addFolderRows(QWidget *page, QVBoxLayout *layout, const QString &caption,
                         const QString &folder, const QString &changeText,
                         const QString &openText);
// Opens the folder with the desktop's file manager. A local-file address keeps '#', '?' and
// '%' in the name as part of the path.
void openFolderOnDesktop(const QString &folder);
// Shows the path elided at the right to the label's width; nothing without a label.
void setElidedPath(QLabel *label, const QString &path);

}  // namespace settings_v2
