// The shortcuts page: one key-capture field per cast-window function, refusing a combination
// another function already holds, and a button that restores the default keys.
#pragma once

#include <QList>
#include <QString>

#include <map>
#include <vector>

#include "UI/settings/dialog_settings_page_view.h"
#include "config/shortcut_key_setting.h"
#include "controlUI/short_cut_key_edit_validator.h"

class QHBoxLayout;
class QPushButton;
class QShortCutKeyEdit;
class Settings;

namespace settings_v2 {

class ShortcutSettingsView : public CDialogSettingsPageView, public QShortCutKeyEditValidator {
  Q_OBJECT

 public:
  struct ShortcutItem {
    QString name;
    QString (Settings::*getter)() const;
    void (Settings::*setter)(const QString &);
    int usageId;
    QString ShortcutKeySetting::*member;
  };

  explicit ShortcutSettingsView(CDialogSettingsV2 *dialog);

  std::vector<ShortcutItem> shortcutItems() const;
  QHBoxLayout *createShortcutRow(const ShortcutItem &item);
  // True when no other field holds the combination; otherwise tells the user and refuses.
  bool validate(QShortCutKeyEdit *edit, const QKeySequence &sequence) override;
  void restoreDefaultShortcuts();

  const QList<QShortCutKeyEdit *> &keyEdits() const { return edits; }
  QPushButton *restoreButton() const { return restore; }

 protected:
  void build() override;

 private:
  QList<QShortCutKeyEdit *> edits;
  std::map<QShortCutKeyEdit *, QString ShortcutKeySetting::*> members;
  QPushButton *restore = nullptr;
};

}  // namespace settings_v2
