#include "qtessella/QSvgLabelSc.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>

#include <algorithm>

#include "qtessella/CRenderEngine.h"

namespace {
constexpr int kHighlightWidth = 172;
constexpr int kHighlightHeight = 3;
constexpr int kHighlightStep = 8;
const char kTrackColour[] = "#F0F4F8";
const char kChunkColour[] = "#2785FF";
}  // namespace

// --- QSvgLabelSc ---

QSvgLabelSc::QSvgLabelSc(QWidget *parent) : QLabel(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

QSvgLabelSc::QSvgLabelSc(QWidget *parent, const QSize &size, const QString &path, int rows,
                         int columns, int row, int column)
    : QLabel(parent), cellRow(row), cellColumn(column) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  if (size.width() >= 0 && size.height() >= 0) setFixedSize(size);
  image.load(path, rows, columns);
  update();
}

QSvgLabelSc::~QSvgLabelSc() = default;

void QSvgLabelSc::setSvg(const QString &path, int rows, int columns, int row, int column) {
  cellRow = row;
  cellColumn = column;
  image.load(path, rows, columns);
  update();
}

void QSvgLabelSc::setSvgByContents(const QByteArray &svg, int rows, int columns, int row,
                                   int column) {
  cellRow = row;
  cellColumn = column;
  image.loadContents(svg, rows, columns);
}

void QSvgLabelSc::setSvg(int row, int column) {
  cellRow = row;
  cellColumn = column;
  update();
}

void QSvgLabelSc::showDebugBorder() { debugBorder = true; }

void QSvgLabelSc::paintEvent(QPaintEvent *event) {
  if (!image.isValid()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  image.paint(&painter, cellRow, cellColumn, contentsRect());
  if (debugBorder) CRenderEngine::DrawRect(&painter, contentsRect(), QColor("#ff0000"), 0);
}

// --- QRotateCtrlSc ---

QRotateCtrlSc::QRotateCtrlSc(QWidget *parent) : QWidget(parent) { initParameter(); }

QRotateCtrlSc::QRotateCtrlSc(QWidget *parent, bool fitSize, const QString &path, int rows,
                             int columns, int row, int column)
    : QWidget(parent) {
  initParameter();
  setImage(path, fitSize, rows, columns, row, column);
}

QRotateCtrlSc::~QRotateCtrlSc() = default;

void QRotateCtrlSc::initParameter() {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  interval = 30;
  step = 5;
  angle = 0;
  opacity = 1.0;
  timer.setInterval(interval);
  timer.disconnect(this);
  connect(&timer, &QTimer::timeout, this, &QRotateCtrlSc::slot_on_timer);
}

void QRotateCtrlSc::setImage(const QString &path, bool fitSize, int rows, int columns, int row,
                             int column) {
  cellRow = row;
  cellColumn = column;
  angle = 0;
  if (path != imagePath) {
    imagePath = path;
    image.load(path, rows, columns);
  }
  if (fitSize) setFixedSize(image.width(row, column), image.height(row, column));
  update();
}

void QRotateCtrlSc::setImage(const QPixmap &pixmap, bool fitSize, int rows, int columns, int row,
                             int column) {
  cellRow = row;
  cellColumn = column;
  angle = 0;
  image.load(pixmap, rows, columns);
  if (fitSize) setFixedSize(pixmap.size());
  update();
}

void QRotateCtrlSc::setImage(int row, int column) {
  cellRow = row;
  cellColumn = column;
  angle = 0;
  update();
}

void QRotateCtrlSc::setBackgroundImage(const QString &path, const QSize &size, int rows,
                                       int columns, int row, int column) {
  backgroundRow = row;
  backgroundColumn = column;
  backgroundSize = size;
  background.load(path, rows, columns);
  update();
}

void QRotateCtrlSc::setSpeed(int newInterval, int newStep, bool restart) {
  if (newStep > 0) step = newStep;
  if (newInterval > 0) interval = newInterval;
  if (restart) {
    timer.stop();
    timer.setInterval(interval);
    timer.start();
  }
}

void QRotateCtrlSc::start(int newInterval, int newStep) { setSpeed(newInterval, newStep, true); }

void QRotateCtrlSc::stop() { timer.stop(); }

void QRotateCtrlSc::setAlpha(int alpha) {
  opacity = std::clamp(alpha, 0, 255) / 255.0;
  update();
}

void QRotateCtrlSc::slot_on_timer() {
  angle += step;
  if (angle > 360) angle %= 360;
  update();
}

void QRotateCtrlSc::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (opacity < 1.0) painter.setOpacity(opacity);
  const QRect r = contentsRect();
  const int w = r.width();
  const int h = r.height();
  if (background.isValid()) {
    const int bw = backgroundSize.width();
    const int bh = backgroundSize.height();
    const int left = static_cast<int>(r.left() + (w - bw) * 0.5);
    const int top = static_cast<int>(r.top() + (h - bh) * 0.5);
    background.paint(&painter, backgroundRow, backgroundColumn, QRect(left, top, bw, bh));
  }
  if (angle != 0) {
    painter.translate(w * 0.5, h * 0.5);
    painter.rotate(angle);
    image.paint(&painter, cellRow, cellColumn,
                QRect(static_cast<int>(-w * 0.5), static_cast<int>(-h * 0.5), w, h));
  } else {
    image.paint(&painter, cellRow, cellColumn, r);
  }
}

void QRotateCtrlSc::showEvent(QShowEvent *event) { QWidget::showEvent(event); }

// --- QProgressSc ---

QProgressSc::QProgressSc(QWidget *parent, bool isAnimated)
    : QWidget(parent),
      highlight(QImageHelper::convertSVGToPixmap(QStringLiteral(":/Img/res/loading_animation.svg"),
                                                 QSize(kHighlightWidth, kHighlightHeight), 1, 1,
                                                 0, 0)),
      animated(isAnimated),
      backgroundColor(kTrackColour),
      chunkColor(kChunkColour) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  connect(&timer, &QTimer::timeout, this, &QProgressSc::slotUpdateAnimation);
}

QProgressSc::~QProgressSc() = default;

void QProgressSc::setValue(int newValue) {
  if (newValue > 0 && animated && !timer.isActive()) {
    highlightX = static_cast<int>(highlight.width() * -0.5);
    timer.start(interval);
  }
  value = newValue;
  update();
}

int QProgressSc::getValue() const { return value; }

void QProgressSc::showAnimation(bool on) { animated = on; }

void QProgressSc::setCenterText(const QString &text) {
  centerText = text;
  update();
}

void QProgressSc::setColors(const QColor &track, const QColor &chunk) {
  if (track.isValid()) backgroundColor = track;
  if (chunk.isValid()) chunkColor = chunk;
  update();
}

void QProgressSc::setColors(bool chunk, const QColor &color) {
  if (chunk) {
    chunkColor = color.isValid() ? color : QColor(kChunkColour);
  } else {
    backgroundColor = color.isValid() ? color : QColor(kTrackColour);
  }
  update();
}

void QProgressSc::setInterval(int ms) {
  interval = ms;
  if (timer.isActive()) timer.start(interval);
}

void QProgressSc::slotUpdateAnimation() {
  if (!isVisible()) return;
  const int p = highlight.width();
  if (highlightX < value * width() / 100 + p / 2) {
    highlightX += kHighlightStep;
  } else {
    highlightX = -p;
  }
  update();
}

void QProgressSc::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect r = contentsRect();
  QPainterPath track;
  track.addRoundedRect(QRectF(r), 2, 2);
  painter.fillPath(track, backgroundColor);
  if (value == 0) return;
  const int filled = value * r.width() / 100;
  QPainterPath chunk;
  chunk.addRoundedRect(QRectF(r.left(), r.top(), filled, r.height()), 2, 2);
  painter.fillPath(chunk, chunkColor);
  if (animated && !highlight.isNull()) {
    painter.setClipPath(chunk, Qt::ReplaceClip);
    painter.drawPixmap(QRectF(r.left() + highlightX, r.top(), highlight.width(), r.height()),
                       highlight, QRectF());
    painter.setClipping(false);
  }
  if (!centerText.isEmpty()) {
    painter.setPen(QColor("white"));
    painter.drawText(QRectF(r), centerText, QTextOption(Qt::AlignCenter));
  }
}
