#include "controlUI/image_cut.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTransform>
#include <QUrl>

#include "config/settings.h"
#include "controlUI/image_btn.h"

namespace {
constexpr int kMinLevel = -8;
constexpr int kMaxLevel = 15;
constexpr int kMaxPictureSide = 2000;
const QString kZoomStrip = QStringLiteral(":/Img/res/btn_image_cut_zoom_10x10.svg");

// Keeps [first, last] of one axis in a box of `box` pixels when zooming in, against `view`.
void fitAxisIn(int box, int view, int &first, int &last) {
  if (box < view) {
    first = 0;
    last = box - 1;
  } else if (box > view) {
    first = (box - view) / 2;
    last = first + view - 1;
  }
}

// The stored file's own name, or empty when the decoded name would leave its folder.
QString safeFileName(const QString &storedPath) {
  const QString name = QUrl(storedPath).fileName(QUrl::FullyDecoded);
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
      name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
    return {};
  }
  return name;
}
}  // namespace

QImageCut::QImageCut(QWidget *parent)
    : QWidget(parent), sliderBackground(QStringLiteral(":/Img/res/slider_bg.svg"), 1, 1) {
  setAttribute(Qt::WA_MouseTracking);

  zoomInBtn = new QImageBtn(this);
  zoomInBtn->setSvg(kZoomStrip, 4, 2, 1);
  zoomInBtn->setFixedSize(10, 10);
  zoomInBtn->move(212, 216);
  connect(zoomInBtn, &QPushButton::clicked, this, &QImageCut::zoomIn);

  zoomOutBtn = new QImageBtn(this);
  zoomOutBtn->setSvg(kZoomStrip, 4, 2, 0);
  zoomOutBtn->setFixedSize(10, 10);
  zoomOutBtn->move(18, 216);
  connect(zoomOutBtn, &QPushButton::clicked, this, &QImageCut::zoomOut);

  slider = new QSlider(Qt::Horizontal, this);
  slider->setFixedSize(176, 12);
  slider->setObjectName(QStringLiteral("SliderZoom"));
  slider->setStyleSheet(QStringLiteral(
      "QSlider#SliderZoom{background:transparent;}QSlider#SliderZoom::groove:horizontal{"
      "background:transparent;}QSlider#SliderZoom::add-page:horizontal{background:transparent;}"
      "QSlider#SliderZoom::sub-page:horizontal{background:transparent;}QSlider#SliderZoom::"
      "handle:horizontal{background:transparent;border:0px;width:12px;height:12px;image:url(:/"
      "Img/res/slider_hander.svg);}"));
  slider->setMaximum(kMaxLevel);
  slider->setMinimum(kMinLevel);
  slider->setSingleStep(1);
  slider->setValue(0);
  slider->move(32, 215);
  // A jump of several values moves one step; the slider then follows the level back.
  connect(slider, &QSlider::valueChanged, this, [this](int value) {
    if (value == level) return;
    zoom(level < value);
    update();
  });
  connect(this, &QImageCut::signalZoomChanged, slider, &QSlider::setValue);
  setControlsVisible(false);
}

void QImageCut::setControlsVisible(bool visible) {
  zoomInBtn->setVisible(visible);
  zoomOutBtn->setVisible(visible);
  slider->setVisible(visible);
}

bool QImageCut::setImage(const QString &path) {
  const QImage image(path);
  if (image.isNull() || image.width() > kMaxPictureSide || image.height() > kMaxPictureSide) {
    setControlsVisible(false);  // the last picture stays on screen
    return false;
  }
  imagePath = path;
  return setImage(QPixmap::fromImage(image));
}

bool QImageCut::setImage(const QPixmap &pixmap) {
  if (pixmap.isNull()) {
    setControlsVisible(false);
    return false;
  }
  source = pixmap;
  rotation = 0;
  level = 0;  // the slider is not told
  stepX = source.width() / 10;
  stepY = source.height() / 10;
  int left = 0, right = source.width() - 1, top = 0, bottom = source.height() - 1;
  if (width() < source.width()) {
    left = (source.width() - width()) / 2;
    right = left + width() - 1;
  }
  if (height() < source.height()) {
    top = (source.height() - height()) / 2;
    bottom = top + height() - 1;
  }
  crop = QRect(QPoint(left, top), QPoint(right, bottom));
  shown = source.copy(crop).transformed(QTransform().rotate(rotation), Qt::SmoothTransformation);
  update();
  setControlsVisible(true);
  return true;
}

QSize QImageCut::boxOf(int zoomLevel) const {
  return {source.width() + zoomLevel * stepX, source.height() + zoomLevel * stepY};
}

void QImageCut::rebuildShown() {
  const QPixmap scaled = source.scaled(boxOf(level), Qt::KeepAspectRatio, Qt::FastTransformation);
  shown = scaled.copy(crop).transformed(QTransform().rotate(rotation), Qt::SmoothTransformation);
}

void QImageCut::zoom(bool in) {
  if (source.isNull()) return;
  if (in ? level >= kMaxLevel : level <= kMinLevel) return;
  level += in ? 1 : -1;
  const QSize box = boxOf(level);
  const int bw = box.width();
  const int bh = box.height();
  if (in) {
    int left = crop.left(), right = crop.right(), top = crop.top(), bottom = crop.bottom();
    fitAxisIn(bw, width(), left, right);
    fitAxisIn(bh, height(), top, bottom);
    crop = QRect(QPoint(left, top), QPoint(right, bottom));
  } else {
    // Each check takes the window's size afresh.
    if (crop.width() > bw) {
      crop.setLeft(0);
      crop.setRight(bw - 1);
    }
    if (crop.height() > bh) {
      crop.setTop(0);
      crop.setBottom(bh - 1);
    }
    const auto centreX = [&] {
      const int cw = crop.width();
      crop.setLeft((bw - cw) / 2);
      crop.setRight(crop.left() + cw - 1);
    };
    const auto centreY = [&] {
      const int ch = crop.height();
      crop.setTop((bh - ch) / 2);
      crop.setBottom(crop.top() + ch - 1);
    };
    if (crop.right() > bw) centreX();
    if (crop.bottom() > bh) centreY();
    if (bw > crop.width()) centreX();
    if (bh > crop.height()) centreY();
  }
  rebuildShown();
  emit signalZoomChanged(level);
}

void QImageCut::zoomIn() {
  zoom(true);
  update();
}

void QImageCut::zoomOut() {
  zoom(false);
  update();
}

void QImageCut::rotateLeft(int degrees) {
  if (shown.isNull()) return;
  rotation -= degrees;
  if (rotation == -360) rotation = 0;
  rebuildShown();
  update();
}

void QImageCut::rotateRight(int degrees) {
  if (shown.isNull()) return;
  rotation += degrees;
  if (rotation == 360) rotation = 0;
  rebuildShown();
  update();
}

void QImageCut::mousePressEvent(QMouseEvent *event) {
  const QSize box = boxOf(level);
  if (!source.isNull() && (box.width() > width() || box.height() > height())) {
    dragging = 1;
    setCursor(Qt::PointingHandCursor);
    lastPos = event->position().toPoint();
  }
  QWidget::mousePressEvent(event);
}

void QImageCut::mouseReleaseEvent(QMouseEvent *event) {
  dragging = 0;
  setCursor(Qt::ArrowCursor);
  QWidget::mouseReleaseEvent(event);
}

void QImageCut::mouseMoveEvent(QMouseEvent *event) {
  if (dragging == 0) return;
  const QPoint at = event->position().toPoint();
  const int dx = at.x() - lastPos.x();
  const int dy = at.y() - lastPos.y();
  lastPos = at;
  // The drag follows the picture as shown, so it turns with the rotation.
  QPoint origin;
  switch (rotation) {
    case 0:
      origin = {crop.left() - dx, crop.top() - dy};
      break;
    case 90:
    case -270:
      origin = {crop.left() - dy, crop.top() + dx};
      break;
    case 180:
    case -180:
      origin = {crop.left() + dx, crop.top() + dy};
      break;
    case 270:
    case -90:
      origin = {crop.left() + dy, crop.top() - dx};
      break;
    default:
      origin = {0, 0};
      break;
  }
  const QRect moved(origin, crop.size());
  const QSize box = boxOf(level);
  if (moved.left() < 0 || moved.top() < 0 || moved.right() > box.width() - 1 ||
      moved.bottom() > box.height() - 1) {
    return;
  }
  crop = moved;
  rebuildShown();
  update();
}

void QImageCut::wheelEvent(QWheelEvent *event) {
  zoom(event->angleDelta().y() > 0);
  update();
}

void QImageCut::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!shown.isNull()) {
    // A picture larger than the editor is squeezed into it; a smaller one is centred.
    QRect target(0, 0, width(), height());
    if (shown.width() < width()) {
      target.setLeft((width() - shown.width()) / 2);
      target.setWidth(shown.width());
    }
    if (shown.height() < height()) {
      target.setTop((height() - shown.height()) / 2);
      target.setHeight(shown.height());
    }
    painter.drawPixmap(target, shown);
    sliderBackground.paint(&painter, 0, 0, QRect(QPoint(11, 213), QPoint(228, 228)));
  }
  painter.setPen(QColor("#D3D7DE"));
  painter.drawRoundedRect(QRect(0, 0, width(), height()), 3, 3);
}

QPixmap QImageCut::save() const {
  QPixmap result = shown.isNull() ? source : shown;
  if (result.isNull()) return {};
  if (result.width() < width() || result.height() < height()) {
    QPixmap canvas(width(), height());
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    const int x = result.width() < width() ? (width() - result.width()) / 2 : 0;
    const int y = result.height() < height() ? (height() - result.height()) / 2 : 0;
    painter.drawPixmap(x, y, result);
    painter.end();
    result = canvas;
  }
  return result;
}

QString QImageCut::saveTo(const QString &path) {
  QString target = path;
  if (target.isEmpty()) {
    const QString name = safeFileName(imagePath);
    if (name.isEmpty()) return {};
    target = Settings::instance()->getTempPath() + QLatin1Char('/') + name;
  }
  const QFileInfo info(target);
  if (!info.absoluteDir().exists() && !QDir().mkpath(info.absolutePath())) return {};
  return save().save(target) ? target : QString();
}
