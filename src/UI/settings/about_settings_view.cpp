#include "UI/settings/about_settings_view.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "UI/settings/child_dialogs.h"
#include "UI/settings/dialog_settings_v2.h"
#include "config/lang_mgr.h"
#include "logger/WebLogger/log_worker.h"
#include "qtessella/QSvgLabelSc.h"

namespace settings_v2 {
namespace {

constexpr int kUsageCheckUpdate = 12001;
constexpr int kUsageFeedback = 12002;
constexpr int kUsageUserAgreement = 12003;
constexpr int kUsagePrivacyPolicy = 12004;
const char *const kGreyTextStyle = "font-size:12px;color:#7882A0;";

QPushButton *createRoundButton(QWidget *parent, const QString &text) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(QStringLiteral("WhiteBkGrayBorderButtonRound3"));
  button->setFixedSize(80, 30);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QPushButton *createLink(QWidget *parent, const QString &text) {
  auto *link = new QPushButton(text, parent);
  link->setObjectName(QStringLiteral("GrayUlineTextLink2"));
  link->setFixedHeight(16);
  link->setCursor(Qt::PointingHandCursor);
  return link;
}

QLabel *createCentredGreyLabel(QWidget *parent, const QString &text) {
  auto *label = new QLabel(text, parent);
  label->setFixedHeight(16);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QString::fromLatin1(kGreyTextStyle));
  return label;
}

}  // namespace

AboutSettingsView::AboutSettingsView(CDialogSettingsV2 *dialog)
    : CDialogSettingsPageView(dialog) {
  build();
}

void AboutSettingsView::build() {
  createRootLayout(QMargins(0, 0, 24, 0));

  rootLayout->addSpacing(48);
  auto *logo = new QSvgLabelSc(this);
  logo->setFixedSize(120, 130);
  logo->setSvg(QStringLiteral(":/Img/res/image_logo_120x130.svg"), 1, 1, 0, 0);
  rootLayout->addWidget(logo, 0, Qt::AlignHCenter);
  rootLayout->addSpacing(8);
  rootLayout->addWidget(createCentredGreyLabel(this, tr("版本号: ") + CLangMgr::getVersion()));
  rootLayout->addSpacing(16);

  QPushButton *checkUpdate = createRoundButton(this, tr("检查更新"));
  QPushButton *feedback = createRoundButton(this, tr("意见反馈"));
  auto *buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(checkUpdate);
  buttonRow->addSpacing(8);
  buttonRow->addWidget(feedback);
  buttonRow->addStretch();
  rootLayout->addLayout(buttonRow);
  rootLayout->addStretch();

  QPushButton *agreement = createLink(this, tr("《用户许可协议》"));
  QPushButton *privacy = createLink(this, tr("《隐私政策》"));
  auto *separator = new QLabel(this);
  separator->setFixedSize(1, 12);
  separator->setStyleSheet(QStringLiteral("background-color:#7882A0;"));
  auto *linkRow = new QHBoxLayout;
  linkRow->addStretch();
  linkRow->addWidget(agreement);
  linkRow->addSpacing(10);
  linkRow->addWidget(separator, 0, Qt::AlignVCenter);
  linkRow->addSpacing(10);
  linkRow->addWidget(privacy);
  linkRow->addStretch();
  rootLayout->addLayout(linkRow);
  rootLayout->addSpacing(12);
  rootLayout->addWidget(createCentredGreyLabel(this, CLangMgr::getCompanyCopyright()));
  rootLayout->addSpacing(40);

  CDialogSettingsV2 *dialog = owner;
  connect(checkUpdate, &QPushButton::clicked, dialog, [dialog] {
    QLogWorker::sendRoreRezovLog(kUsageCheckUpdate);
    dialog->openCheckUpdateDialog();
  });
  connect(feedback, &QPushButton::clicked, dialog, [dialog] {
    QLogWorker::sendRoreRezovLog(kUsageFeedback);
    execChildDialog({ChildDialog::Feedback, dialog, {}});
  });
  connect(agreement, &QPushButton::clicked, dialog, [] {
    QLogWorker::sendRoreRezovLog(kUsageUserAgreement);
    QDesktopServices::openUrl(QUrl(CLangMgr::getUrlRemoteServiceProtocol()));
  });
  connect(privacy, &QPushButton::clicked, dialog, [] {
    QLogWorker::sendRoreRezovLog(kUsagePrivacyPolicy);
    QDesktopServices::openUrl(QUrl(CLangMgr::getUrlPrivacyStatement()));
  });
}

}  // namespace settings_v2
