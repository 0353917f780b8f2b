#include "UI/commonDialog/dialog_agree_remote_float.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "user/trust_list.h"

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 320;
constexpr int kLocalNetworkCast = 1;
constexpr int kCloudCast = 2;

QString deviceLineTemplate(const QString& deviceType) {
  if (deviceType == QLatin1String("app:ios")) return CDialogAgreeRemoteFloat::tr("iOS设备：%1");
  if (deviceType == QLatin1String("app:android")) return CDialogAgreeRemoteFloat::tr("Android设备：%1");
  if (deviceType == QLatin1String("app:harmony")) return CDialogAgreeRemoteFloat::tr("鸿蒙系统设备：%1");
  if (deviceType == QLatin1String("pc:mac")) return CDialogAgreeRemoteFloat::tr("Mac系统主机：%1");
  return CDialogAgreeRemoteFloat::tr("Windows系统主机：%1");
}

QLabel* textLabel(const QString& text, const QString& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(style);
  label->setWordWrap(true);
  return label;
}

}  // namespace

CDialogAgreeRemoteFloat::CDialogAgreeRemoteFloat(CRemoteDevice device, QString requestInfo, Answer answer,
                                                 int seconds, QWidget* parent)
    : QShadowDialog(parent),
      device(std::move(device)),
      requestInfo(std::move(requestInfo)),
      answer(std::move(answer)),
      secondsLeft(seconds) {
  QWidget::setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_DeleteOnClose);
  QShadowDialog::setWindowTitle(tr("信任投屏"));
  QBaseDialog::setFixedSize(kWidth, kHeight);

  const QJsonDocument document = QJsonDocument::fromJson(this->requestInfo.toUtf8());
  const QJsonObject request = document.object();
  userId = request.value(QStringLiteral("user_id")).toString();
  phoneNumber = request.value(QStringLiteral("phone_number")).toString();
  deviceType = request.value(QStringLiteral("device_type")).toString();
  const QJsonValue network = request.value(QStringLiteral("network_type"));
  networkType = network.isDouble() ? network.toInt() : -1;

  buildLayout();
  countdown.setInterval(1000);
  connect(&countdown, &QTimer::timeout, this, &CDialogAgreeRemoteFloat::onTick);
  countdown.start();
}

CDialogAgreeRemoteFloat::~CDialogAgreeRemoteFloat() = default;

QString CDialogAgreeRemoteFloat::deviceLine() const { return deviceLabel->text(); }

void CDialogAgreeRemoteFloat::buildLayout() {
  QWidget* body = contentLayout->parentWidget();
  contentLayout->setContentsMargins(30, 24, 30, 24);
  contentLayout->setSpacing(8);

  auto* title = textLabel(tr("信任投屏"), QStringLiteral("color:#212429;font-size:16px;font-weight:bold;"), body);
  title->setAlignment(Qt::AlignHCenter);
  contentLayout->addWidget(title);
  contentLayout->addSpacing(8);

  deviceLabel = textLabel(deviceLineTemplate(deviceType).arg(device.deviceName),
                          QStringLiteral("color:#212429;font-size:14px;"), body);
  auto* routeLabel = textLabel(tr("网络投屏"),
                               QStringLiteral("color:#347BF6;font-size:12px;border:1px solid #347BF6;"
                                              "border-radius:4px;padding:1px 4px;"),
                               body);
  routeLabel->setWordWrap(false);
  auto* deviceRow = new QHBoxLayout();
  deviceRow->addWidget(deviceLabel, 1);
  deviceRow->addWidget(routeLabel, 0, Qt::AlignRight);
  contentLayout->addLayout(deviceRow);

  contentLayout->addWidget(textLabel(tr("所属账号：%1").arg(phoneNumber.isEmpty() ? userId : phoneNumber),
                                     QStringLiteral("color:#7882A0;font-size:13px;"), body));
  contentLayout->addWidget(textLabel(tr("正在请求投屏至本机，是否同意接受投屏画面？"),
                                     QStringLiteral("color:#212429;font-size:14px;"), body));
  trustBox = new QCheckBox(tr("信任该账号，该账号下次投屏本机时无需本机同意"), body);
  trustBox->setStyleSheet(QStringLiteral("color:#2E323D;font-size:13px;"));
  contentLayout->addWidget(trustBox);
  contentLayout->addWidget(textLabel(tr("请谨慎勾选该选项，保护您的隐私安全"),
                                     QStringLiteral("color:#F04E4E;font-size:12px;padding-left:22px;"), body));
  contentLayout->addStretch(1);

  agree = new QPushButton(tr("同意"), body);
  agree->setObjectName(QStringLiteral("BlueButtonRound2"));
  refuse = new QPushButton(body);
  refuse->setObjectName(QStringLiteral("GrayButtonRound2"));
  for (QPushButton* button : {refuse, agree}) button->setFixedSize(120, 36);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(refuse);
  buttons->addSpacing(16);
  buttons->addWidget(agree);
  buttons->addStretch(1);
  contentLayout->addLayout(buttons);
  updateRefuseText();

  connect(agree, &QPushButton::clicked, this, &CDialogAgreeRemoteFloat::onAgree);
  connect(refuse, &QPushButton::clicked, this, [this] { finish(proto::internal::RequestResult::REFUSE); });
}

void CDialogAgreeRemoteFloat::updateRefuseText() {
  refuse->setText(tr("拒绝(%1s)").arg(secondsLeft));
}

void CDialogAgreeRemoteFloat::onTick() {
  if (secondsLeft > 0) --secondsLeft;
  updateRefuseText();
  if (secondsLeft == 0) finish(proto::internal::RequestResult::WAIT_AGREE_TIMEOUT);
}

void CDialogAgreeRemoteFloat::onAgree() {
  // Only a named account can be trusted: an entry without an id would match nobody.
  if (trustBox->isChecked() && !userId.isEmpty()) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    TrustUserInfo entry;
    entry.id = userId;
    entry.phoneNumber = phoneNumber;
    entry.trustTime = now;
    entry.lastCastScreenTime = now;
    entry.lastCastScreenType =
        (networkType == 1 || device.tcpConnectionFlag) ? kLocalNetworkCast : kCloudCast;
    addTrustUser(entry);
  }
  finish(proto::internal::RequestResult::CONSENT);
}

void CDialogAgreeRemoteFloat::answerOnce(proto::internal::RequestResult_Result verdict) {
  countdown.stop();
  Answer pending = std::exchange(answer, Answer());
  if (!pending) return;
  proto::internal::RequestResult result;
  result.set_result(verdict);
  result.set_json_data(requestInfo.toStdString());
  pending(result);
}

void CDialogAgreeRemoteFloat::finish(proto::internal::RequestResult_Result verdict) {
  answerOnce(verdict);
  close();
}

void CDialogAgreeRemoteFloat::slot_connect_state(int state) {
  if (state != 3 && state != 4) return;
  answer = Answer();  // the sender has gone: nobody waits for a verdict
  countdown.stop();
  close();
}

void CDialogAgreeRemoteFloat::closeEvent(QCloseEvent* event) {
  // Closing the window any other way refuses.
  answerOnce(proto::internal::RequestResult::REFUSE);
  QShadowDialog::closeEvent(event);
}
