// One picture (raster or SVG) cut into rows x columns equal cells, painted cell by cell.
#pragma once

#include <QByteArray>
#include <QIconEngine>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QSvgRenderer>

#include "qtessella/qtessella_export.h"

class QPainter;

class QTESSELLA_EXPORT QImageHelper : public QObject {
  Q_OBJECT

 public:
  QImageHelper();
  QImageHelper(const QString &path, int rows, int columns);
  ~QImageHelper() override;

  // Copies the grid and the picture; a file-loaded picture is read again from its file and an
  // SVG drawing filled from bytes is rebuilt from the kept bytes, so every copy paints.
  QImageHelper &operator=(const QImageHelper &other);

  void load(const QString &path, int rows, int columns);
  void load(const QPixmap &pixmap, int rows, int columns);
  void loadContents(const QByteArray &svg, int rows, int columns);
  void clean();

  void setUsePoint(int x, int y);
  int useX() const;
  int useY() const;

  // An invalid clip (QRect()) paints without clipping; clipping is always off afterwards.
  void paint(QPainter *painter, int row, int column, const QRect &target,
             const QRect &clip = QRect()) const;
  void paintDest(QPainter *painter, int row, int column, const QRect &target,
                 const QRect &clipA, const QRect &clipB) const;

  bool isValid() const;
  int width(int row, int column) const;
  int height(int row, int column) const;
  QSize size(int row, int column) const;
  int row() const;
  int column() const;
  QSize scaledSize(int width) const;

  static float windowsDpiScale();
  static QPixmap convertSVGToPixmap(const QString &path, const QSize &size, int rows,
                                    int columns, int row, int column);
  static QPixmap getFileDefaultIcon(const QString &path, const QSize &size);
  static QRect adjustArea(const QRect &content, const QRect &area, bool wholeMultiples);
  static QPixmap getNinepatch(const QPixmap &source, const QSize &size, const QSize &corner);

  void paintNinepatch(QPainter *painter, int row, int column, const QRect &target, int corner);
  void paintNinepatch(QPainter *painter, const QPixmap &source, const QRect &sourceRect,
                      const QRect &target, int corner);

 private:
  void setCellSizeFrom(const QSize &pictureSize);
  QSize pictureSize() const;

  int rowCount = 0;
  int columnCount = 0;
  bool valid = false;
  QSize cellSize{-1, -1};
  QString sourcePath;
  int usePointX = 0;
  int usePointY = 0;
  mutable QSvgRenderer svgRenderer;
  QPixmap pixmap;
  mutable QPixmap scaledCache;
  QByteArray svgContents;  // the bytes of the last loadContents, for copies
};

// A sprite cell as an icon engine. A borrowed helper is watched: once it is gone the engine
// paints nothing.
class QTESSELLA_EXPORT QIconEngineSc : public QIconEngine {
 public:
  QIconEngineSc(QImageHelper *helper, int row, int column);
  QIconEngineSc(const QString &path, int rows, int columns, int row, int column);
  ~QIconEngineSc() override;

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
  QIconEngine *clone() const override;

 private:
  QPointer<QImageHelper> helper;
  int cellRow = 0;
  int cellColumn = 0;
  bool ownsHelper = false;
};
