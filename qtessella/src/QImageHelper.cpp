#include "qtessella/QImageHelper.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

namespace {

// Device pixel ratio of the primary screen; 1 when it reports none.
float primaryScreenRatio() {
  const QScreen *screen = QGuiApplication::primaryScreen();
  const float ratio = screen != nullptr ? static_cast<float>(screen->devicePixelRatio()) : 0.0f;
  return ratio == 0.0f ? 1.0f : ratio;
}

int inclusiveWidth(const QRect &rect) { return rect.right() - rect.left() + 1; }
int inclusiveHeight(const QRect &rect) { return rect.bottom() - rect.top() + 1; }

}  // namespace

QImageHelper::QImageHelper() = default;

QImageHelper::QImageHelper(const QString &path, int rows, int columns) {
  load(path, rows, columns);
}

QImageHelper::~QImageHelper() = default;

void QImageHelper::setCellSizeFrom(const QSize &picture) {
  cellSize = QSize(columnCount != 0 ? picture.width() / columnCount : 0,
                   rowCount != 0 ? picture.height() / rowCount : 0);
}

QSize QImageHelper::pictureSize() const {
  return pixmap.isNull() ? svgRenderer.defaultSize() : pixmap.size();
}

void QImageHelper::load(const QString &path, int rows, int columns) {
  rowCount = rows;
  columnCount = columns;
  sourcePath = path;
  valid = false;
  scaledCache = QPixmap();
  svgContents.clear();

  if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    pixmap = QPixmap();
    if (svgRenderer.load(path)) {
      valid = true;
      setCellSizeFrom(svgRenderer.defaultSize());
      return;
    }
  }

  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  QImage image;
  if (reader.canRead() && reader.read(&image)) {
    pixmap = QPixmap::fromImage(image, Qt::AutoColor);
    if (!pixmap.isNull()) {
      valid = true;
      setCellSizeFrom(pixmap.size());
    }
  }
}

// Loads from memory forget the file path, so a copy never reloads an older file over the
// picture it was given.
void QImageHelper::load(const QPixmap &picture, int rows, int columns) {
  rowCount = rows;
  columnCount = columns;
  sourcePath.clear();
  svgContents.clear();
  valid = false;
  scaledCache = QPixmap();
  pixmap = picture;
  if (!pixmap.isNull()) {
    valid = true;
    setCellSizeFrom(pixmap.size());
  }
}

void QImageHelper::loadContents(const QByteArray &svg, int rows, int columns) {
  rowCount = rows;
  columnCount = columns;
  sourcePath.clear();
  valid = false;
  scaledCache = QPixmap();
  pixmap = QPixmap();
  svgContents = svg;
  if (svgRenderer.load(svg)) {
    valid = true;
    setCellSizeFrom(svgRenderer.defaultSize());
  }
}

void QImageHelper::clean() {
  rowCount = 0;
  columnCount = 0;
  sourcePath.clear();
  svgContents.clear();
  valid = false;
  pixmap = QPixmap();
  scaledCache = QPixmap();
  usePointX = 0;
  usePointY = 0;
}

QImageHelper &QImageHelper::operator=(const QImageHelper &other) {
  if (this == &other) return *this;
  rowCount = other.rowCount;
  columnCount = other.columnCount;
  valid = other.valid;
  cellSize = other.cellSize;
  sourcePath = other.sourcePath;
  pixmap = other.pixmap;
  scaledCache = other.scaledCache;
  svgContents = other.svgContents;
  if (!sourcePath.isEmpty()) {
    load(sourcePath, rowCount, columnCount);
  } else if (other.valid && other.pixmap.isNull() && !svgContents.isEmpty()) {
    // The drawing itself cannot be copied; rebuild it from the same bytes.
    svgRenderer.load(svgContents);
  }
  return *this;
}

void QImageHelper::setUsePoint(int x, int y) {
  usePointX = x;
  usePointY = y;
}
int QImageHelper::useX() const { return usePointX; }
int QImageHelper::useY() const { return usePointY; }

void QImageHelper::paint(QPainter *painter, int row, int column, const QRect &target,
                         const QRect &clip) const {
  if (!valid || painter == nullptr) return;
  painter->save();
  if (pixmap.isNull()) {
    paintDest(painter, row, column, target, target, clip);
  } else {
    const float ratio = primaryScreenRatio();
    const int cellWidth = static_cast<int>(inclusiveWidth(target) * ratio);
    const int cellHeight = static_cast<int>(inclusiveHeight(target) * ratio);
    const QSize needed(columnCount * cellWidth, rowCount * cellHeight);
    if (scaledCache.isNull() || scaledCache.size() != needed) {
      scaledCache = pixmap.scaled(needed, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (clip.isValid()) {
      painter->setClipRect(clip, Qt::ReplaceClip);
      painter->setClipping(true);
    }
    painter->drawPixmap(QRectF(target.left(), target.top(), inclusiveWidth(target),
                               inclusiveHeight(target)),
                        scaledCache,
                        QRectF(column * cellWidth, row * cellHeight, cellWidth, cellHeight));
  }
  painter->restore();
  painter->setClipping(false);
}

void QImageHelper::paintDest(QPainter *painter, int row, int column, const QRect &target,
                             const QRect &clipA, const QRect &clipB) const {
  if (painter == nullptr || !svgRenderer.isValid()) return;
  const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
  svgRenderer.setViewBox(QRectF(column * cellSize.width(), row * cellSize.height(),
                                cellSize.width(), cellSize.height()));
  if (clipA.isValid() || clipB.isValid()) {
    const QRect both = clipA.intersected(clipB);
    const QRect clip = both.isValid() ? both : (clipA.isValid() ? clipA : clipB);
    painter->setClipRect(clip, Qt::ReplaceClip);
    painter->setClipping(true);
  }
  const int width = inclusiveWidth(target);
  const int height = inclusiveHeight(target);
  QPixmap offscreen(qRound(width * ratio), qRound(height * ratio));
  if (offscreen.isNull()) return;
  offscreen.fill(Qt::transparent);
  {
    QPainter cellPainter(&offscreen);
    cellPainter.setRenderHint(QPainter::Antialiasing);
    cellPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    svgRenderer.render(&cellPainter, QRectF(0, 0, width * ratio, height * ratio));
  }
  offscreen.setDevicePixelRatio(ratio);
  painter->drawPixmap(QPointF(target.left(), target.top()), offscreen);
}

bool QImageHelper::isValid() const { return valid; }

int QImageHelper::width(int row, int column) const {
  if (!valid) return 0;
  return (row == -1 || column == -1) ? pictureSize().width() : cellSize.width();
}

int QImageHelper::height(int row, int column) const {
  if (!valid) return 0;
  return (row == -1 || column == -1) ? pictureSize().height() : cellSize.height();
}

QSize QImageHelper::size(int row, int column) const {
  if (!valid) return QSize();
  return (row == -1 || column == -1) ? pictureSize() : cellSize;
}

int QImageHelper::row() const { return valid ? rowCount : 0; }
int QImageHelper::column() const { return valid ? columnCount : 0; }

QSize QImageHelper::scaledSize(int width) const {
  if (!valid) return QSize(0, 0);
  const QSize whole = pictureSize();
  if (width == -1) return whole;
  if (whole.width() == 0 || whole.height() == 0) return QSize(width, 0);
  const double aspect = static_cast<double>(whole.width()) / whole.height();
  return QSize(width, static_cast<int>(width / aspect));
}

float QImageHelper::windowsDpiScale() { return primaryScreenRatio(); }

QPixmap QImageHelper::convertSVGToPixmap(const QString &path, const QSize &size, int rows,
                                         int columns, int row, int column) {
  QImageHelper helper(path, rows, columns);
  if (!helper.isValid()) return QPixmap();
  QPixmap result(size);
  if (result.isNull()) return result;
  result.fill(Qt::transparent);
  QPainter painter(&result);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  helper.paint(&painter, row, column, result.rect());
  return result;
}

QPixmap QImageHelper::getFileDefaultIcon(const QString &path, const QSize &size) {
  QFileIconProvider provider;
  return provider.icon(QFileInfo(path)).pixmap(size, QIcon::Normal, QIcon::Off);
}

QRect QImageHelper::adjustArea(const QRect &content, const QRect &area, bool wholeMultiples) {
  const int cw = content.width();
  const int ch = content.height();
  const int aw = area.width();
  const int ah = area.height();
  if (ch == 0 || ah == 0) return QRect(area.left(), area.top(), 0, 0);
  const double q = static_cast<double>(cw) / ch;
  const double areaRatio = static_cast<double>(aw) / ah;
  int w = 0;
  int h = 0;
  if (areaRatio < q) {
    if (wholeMultiples) {
      const int k = cw != 0 ? aw / cw : 0;
      w = cw * k;
      h = ch * k;
    } else {
      w = aw;
      h = static_cast<int>(aw / q);
    }
  } else if (areaRatio == q) {
    w = aw;
    h = ah;
  } else {
    if (wholeMultiples) {
      const int k = ah / ch;
      w = cw * k;
      h = ch * k;
    } else {
      w = static_cast<int>(q * ah);
      h = ah;
    }
  }
  return QRect(area.left() + (aw - w) / 2, area.top() + (ah - h) / 2, w, h);
}

QPixmap QImageHelper::getNinepatch(const QPixmap &source, const QSize &size,
                                   const QSize &corner) {
  if (source.isNull()) return QPixmap();
  QPixmap result(size);
  if (result.isNull()) return result;
  const int w = size.width();
  const int h = size.height();
  const int W = source.width();
  const int H = source.height();
  const int a = corner.width();
  const int b = corner.height();
  QPainter painter(&result);
  auto piece = [&](QRectF target, QRectF from) { painter.drawPixmap(target, source, from); };
  piece({0, 0, qreal(a), qreal(b)}, {0, 0, qreal(a), qreal(b)});
  piece({qreal(w - a), 0, qreal(a), qreal(b)}, {qreal(W - a), 0, qreal(a), qreal(b)});
  piece({qreal(w - a), qreal(h - b), qreal(a), qreal(b)},
        {qreal(W - a), qreal(H - b), qreal(a), qreal(b)});
  piece({0, qreal(h - b), qreal(a), qreal(b)}, {0, qreal(H - b), qreal(a), qreal(b)});
  piece({0, qreal(b), qreal(a), qreal(h - 2 * b)}, {0, qreal(b), qreal(a), qreal(H - 2 * b)});
  piece({qreal(a), 0, qreal(w - 2 * a), qreal(b)}, {qreal(a), 0, qreal(W - 2 * a), qreal(b)});
  piece({qreal(w - a), qreal(b), qreal(a), qreal(h - 2 * b)},
        {qreal(W - a), qreal(b), qreal(a), qreal(H - 2 * b)});
  piece({qreal(a), qreal(h - b), qreal(w - 2 * a), qreal(b)},
        {qreal(a), qreal(H - b), qreal(W - 2 * a), qreal(b)});
  piece({qreal(a), qreal(b), qreal(w - 2 * a), qreal(h - 2 * b)},
        {qreal(a), qreal(b), qreal(W - 2 * a), qreal(H - 2 * b)});
  return result;
}

void QImageHelper::paintNinepatch(QPainter *painter, int row, int column, const QRect &t,
                                  int c) {
  if (painter == nullptr || pixmap.isNull()) return;
  const int sx = column * cellSize.width();
  const int sy = row * cellSize.height();
  const int cw = cellSize.width();
  const int ch = cellSize.height();
  const int spanX = t.right() - t.left();
  const int spanY = t.bottom() - t.top();
  auto piece = [&](qreal x, qreal y, qreal w, qreal h, qreal fx, qreal fy, qreal fw, qreal fh) {
    painter->drawPixmap(QRectF(x, y, w, h), pixmap, QRectF(fx, fy, fw, fh));
  };
  piece(t.left(), t.top(), c, c, sx, sy, c, c);
  piece(t.right() - c, t.top(), c, c, sx + cw - c, sy, c, c);
  piece(t.right() - c, t.bottom() - c, c, c, sx + cw - c, sy + ch - c, c, c);
  piece(t.left(), t.bottom() - c, c, c, sx, sy + ch - c, c, c);
  piece(t.left(), t.top() + c, c, spanY - 2 * c + 1, sx, sy + c, c, ch - 2 * c);
  piece(t.right() - c, t.top() + c, c, spanY - 2 * c + 1, sx + cw - c, sy + c, c, ch - 2 * c);
  piece(t.left() + c, t.top(), spanX - 2 * c + 1, c, sx + c, sy, cw - 2 * c, c);
  piece(t.left() + c, t.bottom() - c, spanX - 2 * c + 1, c, sx + c, sy + ch - c, cw - 2 * c, c);
  piece(t.left() + c, t.top() + c, spanX - 2 * c + 2, spanY - 2 * c + 2, sx + c, sy + c,
        cw - 2 * c + 1, ch - 2 * c + 1);
}

void QImageHelper::paintNinepatch(QPainter *painter, const QPixmap &source, const QRect &s,
                                  const QRect &t, int c) {
  if (painter == nullptr || source.isNull()) return;
  const int sw = s.right() - s.left() + 1;
  const int sh = s.bottom() - s.top() + 1;
  const int spanX = t.right() - t.left();
  const int spanY = t.bottom() - t.top();
  auto piece = [&](qreal x, qreal y, qreal w, qreal h, qreal fx, qreal fy, qreal fw, qreal fh) {
    painter->drawPixmap(QRectF(x, y, w, h), source, QRectF(fx, fy, fw, fh));
  };
  piece(t.left(), t.top(), c, c, s.left(), s.top(), c, c);
  piece(t.right() - c, t.top(), c, c, s.left() + sw - c, s.top(), c, c);
  piece(t.left() + c, t.top(), spanX - 2 * c + 1, c, s.left() + c, s.top(), sw - 2 * c, c);
  piece(t.right() - c, t.bottom() - c, c, c, s.left() + sw - c, s.top() + sh - c, c, c);
  piece(t.right() - c, t.top() + c, c, spanY - 2 * c + 1, s.left() + sw - c, s.top() + c, c,
        sh - 2 * c);
  piece(t.left() + c, t.bottom() - c, spanX - 2 * c + 1, c, s.left() + c, s.top() + sh - c,
        sw - 2 * c, c);
  piece(t.left(), t.bottom() - c, c, c, s.left(), s.top() + sh - c, c, c);
  piece(t.left(), t.top() + c, c, spanY - 2 * c + 1, s.left(), s.top() + c, c, sh - 2 * c);
  piece(t.left() + c, t.top() + c, spanX - 2 * c, spanY - 2 * c, s.left() + c, s.top() + c,
        sw - 2 * c, sh - 2 * c);
}

// --- QIconEngineSc ---

QIconEngineSc::QIconEngineSc(QImageHelper *borrowed, int row, int column)
    : helper(borrowed), cellRow(row), cellColumn(column), ownsHelper(false) {}

QIconEngineSc::QIconEngineSc(const QString &path, int rows, int columns, int row, int column)
    : helper(new QImageHelper(path, rows, columns)),
      cellRow(row),
      cellColumn(column),
      ownsHelper(true) {}

QIconEngineSc::~QIconEngineSc() {
  if (ownsHelper) delete helper.data();
}

void QIconEngineSc::paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) {
  if (helper.isNull() || !helper->isValid() || painter == nullptr) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  helper->paint(painter, cellRow, cellColumn, rect);
}

QPixmap QIconEngineSc::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) {
  const float scale = QImageHelper::windowsDpiScale();
  QPixmap result(static_cast<int>(size.width() * scale), static_cast<int>(size.height() * scale));
  if (result.isNull()) return result;
  result.fill(Qt::transparent);
  QPainter painter(&result);
  paint(&painter, result.rect(), mode, state);
  return result;
}

// Clones only point at the helper; the QPointer makes a clone paint nothing once its owner
// has deleted the helper.
QIconEngine *QIconEngineSc::clone() const {
  return new QIconEngineSc(helper.data(), cellRow, cellColumn);
}
