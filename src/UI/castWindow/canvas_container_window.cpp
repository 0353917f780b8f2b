#include "UI/castWindow/canvas_container_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include <atomic>

#include "UI/castWindow/canvas_presentation_widget.h"
#include "av/session/media_session.h"
#include "mgr/media/media_manager.h"

namespace {

std::uint64_t nextWindowId() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace

CanvasContainerWindow::CanvasContainerWindow(int titleSize, int shadowSize, bool visible,
                                             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      titleSize_(titleSize),
      shadowSize_(shadowSize),
      windowId_(nextWindowId()) {
  setObjectName(QStringLiteral("CanvasContainerWindow"));
  setStyleSheet(QStringLiteral("QWidget#CanvasContainerWindow{background-color:#1F2126;}"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  title_ = new QLabel(this);
  title_->setFixedHeight(titleSize_);
  title_->setContentsMargins(12, 0, 12, 0);
  title_->setStyleSheet(QStringLiteral("QLabel{color:#FFFFFF;font-size:14px;}"));
  layout->addWidget(title_);
  canvas_ = new CanvasPresentationWidget(this);
  canvas_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(canvas_, 1);
  loading_ = new QLabel(tr("正在连接..."), canvas_);
  loading_->setAlignment(Qt::AlignCenter);
  loading_->setStyleSheet(QStringLiteral("QLabel{color:#FFFFFF;font-size:16px;}"));
  canvas_->hide();
  setPresentationWindowVisible(visible);
}

CanvasContainerWindow::~CanvasContainerWindow() = default;

void CanvasContainerWindow::addMediaRender(const QString& deviceId) {
  if (deviceId.isEmpty() || devices_.contains(deviceId)) return;
  if (!MediaManager::getInstance()->containsConnection(deviceId)) return;
  devices_.append(deviceId);
  if (devices_.size() > 1) setCornerProportionalResizeUseVideoAspect(false);
  if (currentDevice_.isEmpty()) setCurrentDevice(deviceId);
  updateTitle();
}

bool CanvasContainerWindow::removeMediaRender(const QString& deviceId) {
  if (!devices_.removeOne(deviceId)) return false;
  if (currentDevice_ == deviceId) {
    currentDevice_.clear();
    if (!devices_.isEmpty()) setCurrentDevice(devices_.first());
  }
  updateTitle();
  return true;
}

bool CanvasContainerWindow::containsDevice(const QString& deviceId) const {
  return devices_.contains(deviceId, Qt::CaseSensitive);
}

void CanvasContainerWindow::closeMediaRender(const QString& deviceId) {
  if (!containsDevice(deviceId)) return;
  requestDeviceClose(deviceId);
}

void CanvasContainerWindow::setCurrentDevice(const QString& deviceId) {
  if (deviceId == currentDevice_ || !containsDevice(deviceId)) return;
  currentDevice_ = deviceId;
  updateTitle();
  emit signalSwitchDeviceChanged(deviceId);
}

// The device's receiver ends itself on its session's close request.
void CanvasContainerWindow::requestDeviceClose(const QString& deviceId) {
  if (CMediaSession* session = MediaManager::getInstance()->getMediaSession(deviceId)) {
    emit session->close(deviceId);
  }
}

void CanvasContainerWindow::updateTitle() {
  QString text;
  if (CMediaSession* session = MediaManager::getInstance()->getMediaSession(currentDevice_)) {
    text = session->info().deviceName;
  }
  if (text.isEmpty()) text = currentDevice_;
  title_->setText(text);
  setWindowTitle(text);
}

void CanvasContainerWindow::setPresentationWindowVisible(bool visible) {
  presentationVisible_ = visible;
  canvas_->setVisible(visible);
  if (visible && !isVisible()) show();
}

void CanvasContainerWindow::setFillPresentationScaleMode(bool fill) {
  if (fill == fillScaleMode_) return;
  fillScaleMode_ = fill;
  emit signalWindowModeChanged();
}

void CanvasContainerWindow::setCornerProportionalResizeUseVideoAspect(bool use) {
  if (use == useVideoAspect_) return;
  useVideoAspect_ = use;
  emit cornerProportionalResizeUseVideoAspectChanged(use);
}

QSize CanvasContainerWindow::drawAreaSize() const {
  // Laid out or not, the picture area is the window below its title bar.
  const QSize size = canvas_->isVisible() ? canvas_->size()
                                          : QSize(width(), height() - titleSize_);
  return size.isValid() ? size : QSize(0, 0);
}

QSize CanvasContainerWindow::renderSurfacePixelSize() const {
  const QSize logical = drawAreaSize();
  const qreal ratio = canvas_->devicePixelRatioF();
  return QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

QWidget* CanvasContainerWindow::getClientWidget() const { return canvas_; }

QWidget* CanvasContainerWindow::getRenderBaseParent() const {
  return const_cast<CanvasContainerWindow*>(this);
}

GraphicsSurface CanvasContainerWindow::presentationSurface() const {
  GraphicsSurface surface;
  surface.layer = canvas_;
  return surface;
}

void CanvasContainerWindow::showNativeCanvas() {
  nativeCanvasShown_ = true;
  loading_->hide();
}

void CanvasContainerWindow::setReciveFirstFrame() {
  firstFrame_ = true;
  loading_->hide();
}

void CanvasContainerWindow::moveCenter(const QRect& area) {
  QRect frame(QPoint(0, 0), size());
  frame.moveCenter(area.center());
  move(frame.topLeft() + QPoint(originalOffset_, originalOffset_));
}

void CanvasContainerWindow::closeWindowForLogout() {
  for (const QString& id : QStringList(devices_)) requestDeviceClose(id);
  close();
}

// The window opens no pop-ups of its own yet, so a device moving to the screen wall leaves
// nothing behind here.
void CanvasContainerWindow::closeScreenWallTemporaryWindows(const QSet<QString>& /*deviceIds*/) {}

void CanvasContainerWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (closedEmitted_) return;
  closedEmitted_ = true;
  emit closed();
}

void CanvasContainerWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  loading_->resize(canvas_->size());
  emit signalRenderHostResize(renderSurfacePixelSize());
}
