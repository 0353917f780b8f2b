// The dialogs the settings pages open over the settings dialog, made through one factory
// that tests replace.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace settings_v2 {

enum class ChildDialog {
  Login,           // CDialogLogin
  ChangePhone,     // CDialogSettingsChangePhoneVerify
  ChangePassword,  // CDialogSettingsChangeLoginPassword
  WeixinBind,      // CDialogWeixinQrBind
  DeleteAccount,   // CDialogDeleteAccount, `text` is its title
  Feedback,        // CDialogFeedback
  CheckUpdate,     // CDialogCheckUpdate
  UpdateLog,       // CDialogUpdateLog, `text` is the update's configuration text
  Watermark,       // CDialogWatermark of the global watermark
};

struct ChildDialogRequest {
  ChildDialog kind;
  QWidget *parent = nullptr;
  QString text;
};

using ChildDialogFactory = std::function<std::unique_ptr<QDialog>(const ChildDialogRequest &)>;

// Replaces the factory; an empty one restores the program's dialogs. GUI thread.
void setChildDialogFactory(ChildDialogFactory factory);
std::unique_ptr<QDialog> createChildDialog(const ChildDialogRequest &request);
// Creates the dialog, runs it modally and destroys it; its result.
int execChildDialog(const ChildDialogRequest &request);

}  // namespace settings_v2
