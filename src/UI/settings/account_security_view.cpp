#include "UI/settings/account_security_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "UI/mainWindow/main_window.h"
#include "UI/settings/child_dialogs.h"
#include "UI/settings/dialog_settings_v2.h"
#include "UI/settings/settings_page_builders.h"
#include "config/settings.h"
#include "controlUI/card_check_box.h"
#include "controlUI/card_check_box_group.h"
#include "controlUI/message_box_exs.h"
#include "controlUI/message_tip.h"
#include "logger/WebLogger/log_worker.h"
#include "qtessella/QSvgLabelSc.h"
#include "task/get_user_account_info_task.h"
#include "task/user_logout_task.h"
#include "task/user_unbind_wechat_task.h"
#include "user/current_user.h"

namespace settings_v2 {
namespace {

const char *const kPhoneWechatStrip = ":/Img/res/image_phone_wechat_16x16@2x2.svg";
constexpr int kGreyRow = 0;
constexpr int kColouredRow = 1;
constexpr int kPhoneColumn = 0;
constexpr int kWechatColumn = 1;
const char *const kNoValue = "---";

constexpr int kUsageLogin = 11702;
constexpr int kUsageChangePhone = 11703;
constexpr int kUsageBindWechat = 11704;
constexpr int kUsageUnbindWechat = 11705;
constexpr int kUsageChangePassword = 11706;
constexpr int kUsageLoginManagement = 11707;
constexpr int kUsageDeleteAccount = 11708;
constexpr int kUsageLogout = 11709;
constexpr int kUsageFirstMode = 11710;

constexpr unsigned kOkCode = 1;
constexpr int kTipMilliseconds = 3000;

// Only an integer "code" of 0 is success: a missing, non-numeric or fractional code (a
// garbled reply) counts as a failure, so it never clears the local binding.
bool isSuccessReply(const QJsonObject &reply) {
  const QJsonValue code = reply.value(QStringLiteral("code"));
  return code.isDouble() && code.toDouble() == 0.0;
}

void startAccountInfoRefresh() {
  auto *task = new QTaskGetUserAccountInfo(currentUserSnapshot());
  if (MainWindow *window = MainWindow::getMainWindow()) {
    QObject::connect(task, &QTaskGetUserAccountInfo::signalGetUserAccountInfo, window,
                     &MainWindow::slot_get_user_account_info);
  }
  QObject::connect(task, &QThread::finished, task, &QObject::deleteLater);
  task->start(QThread::InheritPriority);
}

}  // namespace

AccountSecurityView::AccountSecurityView(CDialogSettingsV2 *dialog)
    : CDialogSettingsPageView(dialog) {
  build();
}

void AccountSecurityView::build() {
  createRootLayout();
  rootLayout->addWidget(createPageTitle(this, tr("账号安全")));
  addAccountBindSection();
  addAccountSafeSection();
  addScreenProjectionPrivacySection();
  rootLayout->addSpacing(10);
  rootLayout->addStretch();
  refresh();
}

QPushButton *AccountSecurityView::createSettingButton(QWidget *parent, const QString &text,
                                                      bool enabled) {
  QPushButton *button = createPageButton(parent, text);
  button->setEnabled(enabled);
  return button;
}

QHBoxLayout *AccountSecurityView::createBindRow(QSvgLabelSc *&icon, int column,
                                               const QString &name, int nameSpacing,
                                               QLabel *&value, QPushButton *&button,
                                               const QString &buttonText) {
  icon = new QSvgLabelSc(this);
  icon->setFixedSize(16, 16);
  icon->setSvg(QString::fromLatin1(kPhoneWechatStrip), 2, 2, kGreyRow, column);
  value = createTextLabel(this, QString::fromLatin1(kNoValue));
  button = createSettingButton(this, buttonText, true);
  auto *row = new QHBoxLayout;
  row->setSpacing(0);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(icon);
  row->addSpacing(8);
  row->addWidget(createTextLabel(this, name));
  row->addSpacing(nameSpacing);
  row->addWidget(value);
  row->addStretch();
  row->addWidget(button);
  row->addSpacing(60);
  return row;
}

void AccountSecurityView::addAccountBindSection() {
  rootLayout->addSpacing(16);
  rootLayout->addWidget(createSectionTitle(this, tr("绑定的账号：")));
  rootLayout->addSpacing(8);
  rootLayout->addLayout(createBindRow(phoneIcon, kPhoneColumn, tr("手机号："), 8, phoneValue,
                                      phoneButton, tr("立即登录")));
  rootLayout->addSpacing(8);
  rootLayout->addLayout(createBindRow(wechatIcon, kWechatColumn, tr("微信："), 20, wechatValue,
                                      wechatButton, tr("立即绑定")));
  rootLayout->addSpacing(16);
  rootLayout->addWidget(createSeparator(this));

  connect(phoneButton, &QPushButton::clicked, this, [this] { requestLoginOrChangePhone(); });
  connect(wechatButton, &QPushButton::clicked, this, [this] { requestBindOrUnbindWechat(); });
}

void AccountSecurityView::addActionRow(const QString &text, QPushButton *button) {
  auto *row = new QHBoxLayout;
  row->setSpacing(0);
  row->setContentsMargins(0, 0, 0, 0);
  QLabel *description = createTextLabel(this, text);
  description->setFixedSize(342, 16);
  row->addWidget(description);
  row->addStretch();
  row->addWidget(button);
  row->addSpacing(60);
  rootLayout->addLayout(row);
}

void AccountSecurityView::addAccountSafeSection() {
  rootLayout->addSpacing(16);
  rootLayout->addWidget(createSectionTitle(this, tr("安全设置：")));
  rootLayout->addSpacing(8);
  changePasswordButton = createSettingButton(this, tr("修改密码"), false);
  loginManagementButton = createSettingButton(this, tr("登录管理"), false);
  deleteAccountButton = createSettingButton(this, tr("注销账号"), false);
  logoutButton = createSettingButton(this, tr("退出登录"), false);
  addActionRow(tr("密码修改后，您需要重新登录"), changePasswordButton);
  rootLayout->addSpacing(8);
  addActionRow(tr("您可对登录过该账号的所有设备进行管理"), loginManagementButton);
  rootLayout->addSpacing(8);
  addActionRow(tr("注销账号不可恢复，所有数据将被删除"), deleteAccountButton);
  rootLayout->addSpacing(8);
  addActionRow(tr("退出当前登录账号"), logoutButton);
  rootLayout->addSpacing(16);
  rootLayout->addWidget(createSeparator(this));

  connect(changePasswordButton, &QPushButton::clicked, this,
          [this] { requestChangePassword(); });
  connect(loginManagementButton, &QPushButton::clicked, this,
          [this] { openLoginDeviceManagement(); });
  connect(deleteAccountButton, &QPushButton::clicked, this, [this] { requestDeleteAccount(); });
  connect(logoutButton, &QPushButton::clicked, this, [this] { logout(); });
}

void AccountSecurityView::addScreenProjectionPrivacySection() {
  rootLayout->addSpacing(16);
  privacyTitle = createSectionTitle(this, tr("投屏隐私："));
  rootLayout->addWidget(privacyTitle);
  rootLayout->addSpacing(16);
  auto *description = new QLabel(tr("请根据您的使用情况，选择投屏隐私模式"), this);
  description->setFixedHeight(16);
  description->setStyleSheet(QStringLiteral("QLabel {color:#7882A0; font-size:12px;}"));
  rootLayout->addWidget(description);
  rootLayout->addSpacing(12);

  QCardCheckBox *authorised =
      createCheckCard(this, tr("授权投屏模式"), QSize(400, 74), QCardCheckBox::BoxRadio);
  authorised->setContentText(tr("投屏画面至本机时需要本机同意（iOS设备无需同意即可投屏）"));
  authorised->setNoteText(tr("注：信任的账号投屏本机时无需本机同意"));

  QCardCheckBox *freeLan =
      createCheckCard(this, tr("局域网内自由投屏"), QSize(400, 52), QCardCheckBox::BoxRadio);
  freeLan->setContentText(tr("局域网内设备可自由投屏本机，无需本机同意"));
  freeLan->setTitleExtraText(tr("谨慎开启"), 56, 16);
  freeLan->setTitleExtraStyle(QColor("#FFFFFF"), 11, 8, 6, QColor("#FF953B"));

  networkOffCard =
      createCheckCard(this, tr("关闭网络投屏功能"), QSize(400, 74), QCardCheckBox::BoxRadio);
  networkOffCard->setContentText(
      tr("本机作为投出画面设备，不接受任何网络投屏请求，除移动设备使用USB数据线投屏本机"));
  networkOffCard->installEventFilter(this);

  privacyGroup = new QCardCheckBoxGroup(this, 8);
  privacyGroup->addCardCheckBox(authorised, AuthorisedCast, false);
  privacyGroup->addCardCheckBox(freeLan, FreeLanCast, false);
  privacyGroup->addCardCheckBox(networkOffCard, NetworkCastOff, false);
  // Selected before the handler is connected, so building the page stores nothing.
  privacyGroup->setChecked(screenProjectionMode());
  connect(privacyGroup, &QCardCheckBoxGroup::sig_checkChanged, this,
          [this](int mode) { setScreenProjectionMode(mode); });
  rootLayout->addWidget(privacyGroup);
}

bool AccountSecurityView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == networkOffCard && event->type() == QEvent::MouseButtonRelease &&
      choosesCard(static_cast<QMouseEvent *>(event)) && !confirmNetworkCastOff()) {
    // The card saw the press; without the release it would stay drawn as pressed.
    networkOffCard->setDown(false);
    return true;
  }
  return CDialogSettingsPageView::eventFilter(watched, event);
}

bool AccountSecurityView::choosesCard(const QMouseEvent *release) const {
  // Only the left-button release over the pressed card clicks it; any other release (another
  // button, or one dragged off the card) changes nothing, so there is nothing to confirm.
  return release->button() == Qt::LeftButton && networkOffCard->isDown() &&
         networkOffCard->rect().contains(release->position().toPoint());
}

bool AccountSecurityView::confirmNetworkCastOff() {
  if (screenProjectionMode() == NetworkCastOff || !switchModeTip()) return true;
  const unsigned result = QMessageBoxExs::create(
      owner,
      tr("是否确定关闭网络投屏功能？") + QLatin1Char('\n') +
          tr("关闭后，本机不接受任何网络投屏请求，除移动设备使用USB数据线投屏本机"),
      tr("提示"), tr("下次不再询问"), 0x50000001, 0x20000201, tr("确定"), tr("取消"),
      QString(), -1, false);
  if ((result & QMessageBoxExs::kResultChecked) != 0) setSwitchModeTip(false);
  return (result & 0xFF) == kOkCode;
}

void AccountSecurityView::setScreenProjectionMode(int mode) {
  if (mode >= AuthorisedCast && mode <= NetworkCastOff) {
    QLogWorker::sendRoreRezovLog(kUsageFirstMode + mode);
  }
  Settings::instance()->setAccountSecurityScreenProjectionMode(mode);
  emit Settings::instance()->signalSettingChanged(0);
}

int AccountSecurityView::screenProjectionMode() const {
  return Settings::instance()->getAccountSecurityScreenProjectionMode();
}

bool AccountSecurityView::switchModeTip() const {
  return Settings::instance()->getAccountSecuritySwitchModeTip();
}

void AccountSecurityView::setSwitchModeTip(bool ask) {
  Settings::instance()->setAccountSecuritySwitchModeTip(ask);
}

AccountUserInfo AccountSecurityView::currentUser() const {
  return {currentUserLoggedIn(), currentUserPhone(), currentUserWechatId(),
          currentUserWechatNickname()};
}

AccountSecurityState AccountSecurityView::accountSecurityState() const {
  const AccountUserInfo user = currentUser();
  AccountSecurityState state;
  state.loggedIn = user.loggedIn;
  state.maskedPhone = maskPhoneNumber(user.phone);
  state.wechatBound = !user.wechatId.isEmpty();
  if (state.wechatBound) {
    state.wechatName =
        user.wechatNickname.isEmpty() ? QString::fromLatin1(kNoValue) : user.wechatNickname;
  }
  return state;
}

QString AccountSecurityView::maskPhoneNumber(const QString &phone) {
  if (phone.size() <= 6) return phone;
  return phone.left(3) + QStringLiteral("****") + phone.right(4);
}

QList<QPushButton *> AccountSecurityView::accountActionButtons() const {
  return {changePasswordButton, loginManagementButton, deleteAccountButton, logoutButton};
}

void AccountSecurityView::refresh() {
  const AccountSecurityState state = accountSecurityState();
  const QString strip = QString::fromLatin1(kPhoneWechatStrip);
  const QString noValue = QString::fromLatin1(kNoValue);
  if (state.loggedIn) {
    phoneValue->setText(state.maskedPhone);
    phoneIcon->setSvg(strip, 2, 2, kColouredRow, kPhoneColumn);
    phoneButton->setText(tr("更换"));
    wechatButton->setText(state.wechatBound ? tr("解绑") : tr("立即绑定"));
    wechatValue->setText(state.wechatBound ? state.wechatName : noValue);
    wechatIcon->setSvg(strip, 2, 2, state.wechatBound ? kColouredRow : kGreyRow, kWechatColumn);
    wechatButton->show();
  } else {
    phoneButton->setText(tr("立即登录"));
    phoneValue->setText(noValue);
    phoneIcon->setSvg(strip, 2, 2, kGreyRow, kPhoneColumn);
    wechatButton->hide();
    wechatValue->setText(noValue);
    wechatIcon->setSvg(strip, 2, 2, kGreyRow, kWechatColumn);
  }
  for (QPushButton *button : accountActionButtons()) button->setEnabled(state.loggedIn);
}

void AccountSecurityView::requestLoginOrChangePhone() {
  if (currentUserLoggedIn()) {
    QLogWorker::sendRoreRezovLog(kUsageChangePhone);
    execChildDialog({ChildDialog::ChangePhone, owner, {}});
  } else {
    QLogWorker::sendRoreRezovLog(kUsageLogin);
    execChildDialog({ChildDialog::Login, owner, {}});
  }
  refresh();
}

void AccountSecurityView::requestBindOrUnbindWechat() {
  if (!currentUserLoggedIn()) {
    requestLoginOrChangePhone();
    return;
  }
  if (currentUserWechatId().isEmpty()) {
    QLogWorker::sendRoreRezovLog(kUsageBindWechat);
    execChildDialog({ChildDialog::WeixinBind, owner, {}});
    refresh();
    return;
  }
  const unsigned answer =
      QMessageBoxExs::create(owner, tr("确定要解除微信绑定？"), tr("解除绑定"), 0x20000001,
                             0x201, tr("确定"), tr("取消"), QString(), -1, false);
  if ((answer & 0xFF) != kOkCode) return;
  QLogWorker::sendRoreRezovLog(kUsageUnbindWechat);
  startWechatUnbind();
}

void AccountSecurityView::startWechatUnbind() {
  auto *task = new QTaskUserUnbindWechat;
  connect(task, &QThread::finished, task, &QObject::deleteLater);
  connect(task, &QTaskUserUnbindWechat::signalUnbindWechatResult, this,
          [this](int, const QString &json) { onWechatUnbindResult(json); });
  task->start(QThread::InheritPriority);
}

void AccountSecurityView::onWechatUnbindResult(const QString &json) {
  const QJsonObject reply = QJsonDocument::fromJson(json.toUtf8()).object();
  if (isSuccessReply(reply)) {
    UserAccount account = currentUserAccountInfo();
    account.m_strWeixin.clear();
    account.m_strWeixinNickname.clear();
    updateCurrentUserAccountInfo(account);
    startAccountInfoRefresh();
  } else {
    QString text = reply.value(QStringLiteral("message")).toString();
    if (text.isEmpty()) text = reply.value(QStringLiteral("msg")).toString();
    MessageTip::showMessage(text, QString(), kTipMilliseconds, nullptr, owner, false);
  }
  refresh();
}

void AccountSecurityView::requestChangePassword() {
  QLogWorker::sendRoreRezovLog(kUsageChangePassword);
  execChildDialog({currentUserLoggedIn() ? ChildDialog::ChangePassword : ChildDialog::Login,
                   owner,
                   {}});
  refresh();
}

void AccountSecurityView::requestDeleteAccount() {
  QLogWorker::sendRoreRezovLog(kUsageDeleteAccount);
  execChildDialog({ChildDialog::DeleteAccount, owner, tr("注销账号")});
  refresh();
}

void AccountSecurityView::openLoginDeviceManagement() {
  QLogWorker::sendRoreRezovLog(kUsageLoginManagement);
  owner->openLoginDeviceManagement();
}

void AccountSecurityView::logout() {
  if (!currentUserLoggedIn()) {
    refresh();
    return;
  }
  QLogWorker::sendRoreRezovLog(kUsageLogout);
  auto *task = new QTaskUserLogout(currentUserSnapshot());
  connect(task, &QThread::finished, task, &QObject::deleteLater);
  if (MainWindow *window = MainWindow::getMainWindow()) {
    connect(task, &QTaskUserLogout::signalLogoutResult, window,
            &MainWindow::signalUserControlResult);
  }
  connect(task, &QTaskUserLogout::signalLogoutResult, this, [this] { refresh(); });
  task->start(QThread::InheritPriority);
}

void AccountSecurityView::scrollToScreenPrivacy() { scrollToWidget(privacyTitle); }

}  // namespace settings_v2
