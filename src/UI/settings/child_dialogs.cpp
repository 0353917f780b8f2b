#include "UI/settings/child_dialogs.h"

#include "UI/account/dialog_delete_account.h"
#include "UI/account/dialog_login.h"
#include "UI/account/dialog_settings_change_login_password.h"
#include "UI/account/dialog_settings_change_phone_verify.h"
#include "UI/account/dialog_weixin_qr_bind.h"
#include "UI/feedback/dialog_feedback.h"
#include "UI/watermark/dialog_watermark.h"
#include "network/dialog_check_update.h"
#include "network/dialog_update_log.h"

namespace settings_v2 {
namespace {

ChildDialogFactory g_factory;  // GUI thread only

std::unique_ptr<QDialog> createProgramDialog(const ChildDialogRequest &request) {
  switch (request.kind) {
    case ChildDialog::Login:
      return std::make_unique<CDialogLogin>(request.parent);
    case ChildDialog::ChangePhone:
      return std::make_unique<CDialogSettingsChangePhoneVerify>(request.parent);
    case ChildDialog::ChangePassword:
      return std::make_unique<CDialogSettingsChangeLoginPassword>(request.parent);
    case ChildDialog::WeixinBind:
      return std::make_unique<CDialogWeixinQrBind>(request.parent);
    case ChildDialog::DeleteAccount:
      return std::make_unique<CDialogDeleteAccount>(request.text, request.parent);
    case ChildDialog::Feedback:
      return std::make_unique<CDialogFeedback>(request.parent);
    case ChildDialog::CheckUpdate:
      return std::make_unique<CDialogCheckUpdate>(request.parent);
    case ChildDialog::UpdateLog:
      return std::make_unique<CDialogUpdateLog>(request.parent, request.text);
    case ChildDialog::Watermark:
      return std::make_unique<CDialogWatermark>(request.parent, QString(), QString());
  }
  return nullptr;
}

}  // namespace

void setChildDialogFactory(ChildDialogFactory factory) { g_factory = std::move(factory); }

std::unique_ptr<QDialog> createChildDialog(const ChildDialogRequest &request) {
  return g_factory ? g_factory(request) : createProgramDialog(request);
}

int execChildDialog(const ChildDialogRequest &request) {
  const std::unique_ptr<QDialog> dialog = createChildDialog(request);
  return dialog ? dialog->exec() : QDialog::Rejected;
}

}  // namespace settings_v2
