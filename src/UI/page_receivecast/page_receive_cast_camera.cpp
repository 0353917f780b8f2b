// The camera tab of the receive page: the RTMP push address and one-time push code that an
// action camera needs, from the ingest service's reported state.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "UI/page_receivecast/page_receive_cast.h"
#include "config/lang_mgr.h"
#include "controlUI/image_button.h"
#include "controlUI/streaming_url_list.h"
#include "controlUI/toast.h"
#include "controlUI/zeph_line_edit_password_display.h"
#include "logger/WebLogger/log_worker.h"
#include "qtessella/QCheckBoxSc.h"

namespace {

// The dashed rounded panel behind the three steps.
class CameraStepsPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor("#A7CAFF"), 1);
    pen.setDashPattern({4, 4});
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(QColor("#F0FAFF"));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

QLabel* createNumberIcon(int number, QWidget* parent) {
  auto* icon = new QLabel(QString::number(number), parent);
  icon->setFixedSize(16, 16);
  icon->setAlignment(Qt::AlignCenter);
  icon->setStyleSheet(
      QStringLiteral("QLabel {    background-color: #6CA6FF;    color: white;    font-size: 10px;    border-radius: 8px;}"));
  return icon;
}

QZephLineEditPasswordDisplay* cameraField(QWidget* parent) {
  auto* field = new QZephLineEditPasswordDisplay(parent);
  field->setEchoMode(QLineEdit::Normal);
  if (field->eyeBox() != nullptr) field->eyeBox()->hide();
  field->setStyleSheet(QStringLiteral("QZephLineEdit {border: 1px solid #E1E6F0;border-radius: 4px;font-size: 14px;"
                                      "color: #212429;}QZephLineEdit:focus{ border: 1px solid #3180FF;}"));
  field->setMaxLength(244);
  field->setRightOrTop(12, 5);
  field->setTextMargins(0, 0, 12, 0);
  field->setFixedSize(280, 36);
  field->setContextMenuPolicy(Qt::NoContextMenu);
  return field;
}

QPushButton* copyButton(const QString& objectName, QWidget* parent) {
  auto* button = new QPushButton(QObject::tr("复制"), parent);
  button->setObjectName(objectName);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(64, 36);
  button->setEnabled(false);
  button->setStyleSheet(QStringLiteral("QPushButton#%1{border-radius: 4px; border: 1px solid #E9EEFA; font-size: 14px; "
                                       "color: #7882A0; background: #F6F9FC;}QPushButton#%1::hover{ background: "
                                       "#E6EEF5;}QPushButton#%1::pressed{ background: #D8E6F3;}QPushButton#%1::"
                                       "disabled { background: #F6F9FC;}")
                            .arg(objectName));
  return button;
}

QHBoxLayout* fieldRow(int indent, QLabel* caption, QWidget* field, QWidget* button) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addSpacing(indent);
  row->addWidget(caption);
  row->addSpacing(12);
  row->addWidget(field);
  row->addSpacing(12);
  row->addWidget(button);
  row->addStretch(1);
  return row;
}

void showHint(const QString& text) { Toast::showTip(text, nullptr, nullptr, 1500); }

}  // namespace

QWidget* CPageReceiveCast::createCameraUI() {
  auto* tab = new QWidget(this);
  tab->setObjectName(QStringLiteral("CameraWidget"));
  auto* frame = new QWidget(tab);
  frame->setObjectName(QStringLiteral("CameraFrame"));
  frame->setFixedSize(504, 540);
  frame->setStyleSheet(
      QStringLiteral("QWidget#CameraFrame{border-image:url(:/Img/res/bk_cast_receive_camera_504x540_2x.png);}"));

  auto* title = new QLabel(tr("接收相机设备画面至电脑端"), frame);
  title->setFixedSize(240, 26);
  title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  title->setObjectName(QStringLiteral("pTitleLable"));
  title->setStyleSheet(QStringLiteral("QLabel#pTitleLable{ font-size:20px; font-weight: bold; color:#212429; }"));
  auto* separator = new QLabel(frame);
  separator->setFixedSize(60, 4);
  separator->setObjectName(QStringLiteral("pSeprateLineLabel"));
  separator->setStyleSheet(
      QStringLiteral("QLabel#pSeprateLineLabel{ background: #1277FF; border-radius: 2px 2px 2px 2px; }"));

  auto* steps = new CameraStepsPanel(frame);
  steps->setFixedSize(400, 120);
  auto* stepsColumn = new QVBoxLayout(steps);
  stepsColumn->setContentsMargins(0, 0, 0, 0);
  stepsColumn->setSpacing(0);
  stepsColumn->addSpacing(20);
  const struct {
    int width;
    QString text;
  } stepTexts[] = {{300, tr("复制推流地址和推流码")},
                   {264, tr("将推流地址和推流码输入到相机设备或配套软件内")},
                   {240, tr("点击开始或确定，即可投出相机画面到电脑端")}};
  int number = 1;
  for (const auto& step : stepTexts) {
    if (number > 1) stepsColumn->addSpacing(16);
    auto* text = new QLabel(step.text, steps);
    text->setFixedSize(step.width, 16);
    text->setStyleSheet(QStringLiteral("QLabel { font-size: 12px; color: #7882A0; }"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(28);
    row->addWidget(createNumberIcon(number++, steps), 0, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addWidget(text, 0, Qt::AlignVCenter);
    row->addStretch(1);
    stepsColumn->addLayout(row);
  }
  stepsColumn->addSpacing(20);

  auto* urlCaption = new QLabel(tr("推流地址"), frame);
  urlCaption->setFixedSize(56, 18);
  urlCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  urlCaption->setObjectName(QStringLiteral("pStreamingURLTextLabel"));
  urlCaption->setStyleSheet(QStringLiteral("QLabel#pStreamingURLTextLabel{ font-size:14px; color:#212429; }"));
  auto* codeCaption = new QLabel(tr("推流码"), frame);
  codeCaption->setFixedSize(42, 18);
  codeCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  codeCaption->setObjectName(QStringLiteral("pStreamingCodeTextLabel"));
  codeCaption->setStyleSheet(QStringLiteral("QLabel#pStreamingCodeTextLabel{ font-size:14px; color:#212429; }"));
  m_cameraUrlEdit = cameraField(frame);
  m_cameraCodeEdit = cameraField(frame);
  m_cameraCopyUrlBtn = copyButton(QStringLiteral("pCopyStreamingURLBtn"), frame);
  m_cameraCopyCodeBtn = copyButton(QStringLiteral("pCopyStreamingCodeBtn"), frame);

  m_cameraUrlListBtn = new QImageButton(m_cameraUrlEdit,
                                        QStringLiteral(":/Img/res/btn_camera_streaming_url_list_expand_16x16.svg"), 4, 2, 0);
  m_cameraUrlListBtn->setFixedSize(16, 16);
  m_cameraUrlListBtn->setCursor(Qt::PointingHandCursor);
  m_cameraUrlListBtn->move(252, 10);
  m_cameraUrlListBtn->hide();
  m_cameraUrlList = new QStreamingUrlList(this);

  auto* remark = new QLabel(tr("支持设备：大疆、影石、GoPro以及部分其他运动相机系列"), frame);
  remark->setFixedSize(312, 16);
  remark->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  remark->setObjectName(QStringLiteral("pRemarkLabel"));
  remark->setStyleSheet(QStringLiteral("QLabel#pRemarkLabel{ font-weight: 400; font-size:12px; color:#000000; }"));
  auto* tutorial = new QPushButton(tr("操作教程"), frame);
  tutorial->setFocusPolicy(Qt::NoFocus);
  tutorial->setObjectName(QStringLiteral("GrayUlineTextLink2"));
  auto* remarkRow = new QHBoxLayout;
  remarkRow->setContentsMargins(0, 0, 0, 0);
  remarkRow->setSpacing(0);
  remarkRow->addStretch(1);
  remarkRow->addWidget(remark);
  remarkRow->addSpacing(24);
  remarkRow->addWidget(tutorial);
  remarkRow->addStretch(1);

  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(40);
  column->addWidget(title, 0, Qt::AlignHCenter);
  column->addSpacing(12);
  column->addWidget(separator, 0, Qt::AlignHCenter);
  column->addSpacing(40);
  column->addWidget(steps, 0, Qt::AlignHCenter);
  column->addSpacing(40);
  column->addLayout(fieldRow(36, urlCaption, m_cameraUrlEdit, m_cameraCopyUrlBtn));
  column->addSpacing(12);
  column->addLayout(fieldRow(50, codeCaption, m_cameraCodeEdit, m_cameraCopyCodeBtn));
  column->addSpacing(126);
  column->addLayout(remarkRow);
  column->addStretch(1);

  auto* outer = new QVBoxLayout(tab);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(frame, 0, Qt::AlignHCenter);
  outer->addStretch(1);

  connect(m_cameraUrlListBtn, &QPushButton::clicked, this, [this] {
    if (m_cameraUrlList->isVisible()) {
      m_cameraUrlList->hide();
      return;
    }
    m_cameraUrlList->setUrls(cameraStreamingEndpoints());
    m_cameraUrlList->showBelow(m_cameraUrlEdit);
  });
  connect(m_cameraUrlList, &QStreamingUrlList::signalVisibilityChanged, this,
          [this](bool visible) { m_cameraUrlListBtn->setImageIndex(visible ? 1 : 0); });
  connect(m_cameraUrlList, &QStreamingUrlList::signalUrlSelected, this, [this](const QString& url) {
    for (const QString& address : std::as_const(m_localAddresses)) {
      if (cameraStreamingEndpoint(address) == url) {
        m_cameraStreamingAddress = address;
        m_cameraUrlEdit->setText(url);
        m_cameraUrlList->hide();
        return;
      }
    }
  });
  connect(m_cameraUrlList, &QStreamingUrlList::signalCopyRequested, this,
          [this](const QString& url) { copyCameraStreamingUrl(url, true); });
  connect(m_cameraCopyUrlBtn, &QPushButton::clicked, this,
          [this] { copyCameraStreamingUrl(m_cameraUrlEdit->text(), false); });
  connect(m_cameraCopyCodeBtn, &QPushButton::clicked, this, [this] {
    const QString code = m_cameraCodeEdit->text();
    if (code.isEmpty()) {
      showHint(tr("推流码为空"));
      return;
    }
    QLogWorker::sendRoreRezovLog(10482);
    QApplication::clipboard()->setText(code);
    showHint(tr("复制成功"));
  });
  connect(tutorial, &QPushButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl(CLangMgr::getCameraStreamingTutorialUrl())); });

  refreshCameraStreamingInfo();
  return tab;
}

void CPageReceiveCast::slot_update_camera_streaming_info(castlane_sdk_rtmp::RtmpUiState state) {
  // States without an address port or a push code (a used-up code, a stopped service) keep
  // what the tab shows.
  if (state.port == 0 || state.publishCode.isEmpty()) return;
  castlane_sdk_rtmp::RtmpUiState& stored = m_cameraStreamingState;
  if (state.serviceGeneration < stored.serviceGeneration) return;
  if (state.serviceGeneration > stored.serviceGeneration) {
    stored = {};
    stored.serviceGeneration = state.serviceGeneration;
  }
  stored.scheme = state.scheme;
  stored.port = state.port;
  stored.appName = state.appName;
  stored.activeSessions = state.activeSessions;
  stored.sessionLimit = state.sessionLimit;
  stored.running = state.running;
  const bool codeUnusable = state.codeState == 2 || state.codeState == 3 || state.codeState == 4;
  if (state.codeRevision > stored.codeRevision) {
    stored.codeRevision = state.codeRevision;
    stored.codeState = state.codeState;
    stored.publishCode = state.codeState == 1 ? state.publishCode : QString();
  } else if (!stored.running || codeUnusable) {
    stored.codeState = state.codeState;
    stored.publishCode.clear();
  }
  refreshCameraStreamingInfo();
}

QString CPageReceiveCast::cameraStreamingEndpoint(const QString& host) const {
  const castlane_sdk_rtmp::RtmpUiState& stored = m_cameraStreamingState;
  if (!stored.running || host.isEmpty() || stored.scheme.isEmpty() || stored.port == 0) return {};
  QString shownHost = host;
  if (shownHost.contains(QLatin1Char(':')) && !shownHost.startsWith(QLatin1Char('['))) {
    shownHost = QStringLiteral("[%1]").arg(shownHost);
  }
  QString address = QStringLiteral("%1://%2:%3").arg(stored.scheme, shownHost).arg(stored.port);
  QString path = stored.appName;
  while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
  if (!path.isEmpty()) address += QLatin1Char('/') + path;
  return address;
}

QStringList CPageReceiveCast::cameraStreamingEndpoints() const {
  QStringList endpoints;
  for (const QString& address : m_localAddresses) {
    const QString endpoint = cameraStreamingEndpoint(address);
    if (!endpoint.isEmpty()) endpoints.append(endpoint);
  }
  return endpoints;
}

void CPageReceiveCast::refreshCameraStreamingInfo() {
  if (!m_localAddresses.contains(m_cameraStreamingAddress)) {
    if (m_localAddresses.contains(m_localAddress)) {
      m_cameraStreamingAddress = m_localAddress;
    } else {
      m_cameraStreamingAddress = m_localAddresses.isEmpty() ? QString() : m_localAddresses.first();
    }
  }
  const QStringList all = cameraStreamingEndpoints();
  const QString current = cameraStreamingEndpoint(m_cameraStreamingAddress);
  const castlane_sdk_rtmp::RtmpUiState& stored = m_cameraStreamingState;
  const bool codeUsable = stored.running && stored.codeState == 1 && !stored.publishCode.isEmpty();
  const bool several = all.size() >= 2;
  if (m_cameraUrlEdit != nullptr) {
    m_cameraUrlEdit->setRightOrTop(12, 5);
    m_cameraUrlEdit->setTextMargins(0, 0, several ? 36 : 12, 0);
    m_cameraUrlEdit->setFixedSize(280, 36);
    m_cameraUrlEdit->setText(current);
    m_cameraUrlEdit->setEnabled(!current.isEmpty());
  }
  if (m_cameraUrlListBtn != nullptr) {
    m_cameraUrlListBtn->setVisible(several);
    m_cameraUrlListBtn->setEnabled(!current.isEmpty());
  }
  if (m_cameraUrlList != nullptr) {
    m_cameraUrlList->setUrls(all);
    if (!several) m_cameraUrlList->hide();
  }
  if (m_cameraCodeEdit != nullptr) {
    m_cameraCodeEdit->setText(codeUsable ? stored.publishCode : QString());
    m_cameraCodeEdit->setEnabled(codeUsable);
  }
  if (m_cameraCopyUrlBtn != nullptr) m_cameraCopyUrlBtn->setEnabled(!current.isEmpty());
  if (m_cameraCopyCodeBtn != nullptr) m_cameraCopyCodeBtn->setEnabled(codeUsable);
}

void CPageReceiveCast::copyCameraStreamingUrl(const QString& url, bool) {
  if (url.isEmpty()) {
    showHint(tr("推流地址为空"));
    return;
  }
  QLogWorker::sendRoreRezovLog(10481);
  QApplication::clipboard()->setText(url);
  showHint(tr("复制成功"));
}
