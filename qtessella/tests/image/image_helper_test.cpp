#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "image/image_tests.h"
#include "qtessella/QImageHelper.h"
#include "support/sprite_fixture.h"

using qtessella_test::cellColour;
using qtessella_test::sameColour;
using qtessella_test::solidSprite;

namespace {

const QByteArray kSquareSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
    "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/>"
    "<rect x='10' y='0' width='10' height='10' fill='#0000ff'/></svg>";

QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes) {
  const QString path = folder.filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

QImage paintCell(const QImageHelper &helper, int row, int column, QSize size = {20, 20}) {
  QImage canvas(size, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  helper.paint(&painter, row, column, canvas.rect());
  return canvas;
}

}  // namespace

void ImageHelperTest::cellSizesFollowTheGrid() {
  QImageHelper helper;
  helper.load(solidSprite(4, 1, {24, 24}), 4, 1);
  QCOMPARE(helper.width(0, 0), 24);
  QCOMPARE(helper.width(-1, 0), 24);
  QCOMPARE(helper.height(-1, 0), 96);
  QCOMPARE(helper.height(3, 0), 24);
  QCOMPARE(helper.row(), 4);
  QCOMPARE(helper.column(), 1);

  QImageHelper noGrid;
  noGrid.load(solidSprite(1, 1, {24, 24}), 0, 0);
  QVERIFY(noGrid.isValid());
  QCOMPARE(noGrid.size(0, 0), QSize(0, 0));
}

void ImageHelperTest::svgEndingChoosesTheDrawingWhateverItsCase() {
  QTemporaryDir folder;
  const QString upper = writeFile(folder, "strip.SVG", kSquareSvg);
  QImageHelper helper(upper, 1, 2);
  QVERIFY(helper.isValid());
  QCOMPARE(helper.size(0, 0), QSize(10, 10));
  QVERIFY(sameColour(paintCell(helper, 0, 1).pixelColor(10, 10), QColor("#0000ff")));

  // Another ending goes to the image reader, which decides the format from the content.
  const QString other = folder.filePath("strip.txt");
  QVERIFY(QFile::copy(upper, other));
  QImageHelper raster(other, 1, 2);
  QVERIFY(raster.isValid());
  QVERIFY(sameColour(paintCell(raster, 0, 0).pixelColor(10, 10), QColor("#ff0000")));
  QVERIFY(!QImageHelper(writeFile(folder, "garbage.svgz", "not a picture"), 1, 1).isValid());
}

void ImageHelperTest::measurementsOfAnInvalidHelperAreEmpty() {
  QImageHelper helper(QStringLiteral("/nonexistent/picture.png"), 2, 2);
  QVERIFY(!helper.isValid());
  QCOMPARE(helper.width(0, 0), 0);
  QCOMPARE(helper.row(), 0);
  QCOMPARE(helper.size(0, 0), QSize());
  QCOMPARE(helper.scaledSize(10), QSize(0, 0));
  QVERIFY(QImageHelper::convertSVGToPixmap("/nonexistent.svg", {4, 4}, 1, 1, 0, 0).isNull());
}

void ImageHelperTest::scaledSizeKeepsTheAspect() {
  QImageHelper helper;
  helper.load(solidSprite(1, 1, {200, 50}), 1, 1);
  QCOMPARE(helper.scaledSize(100), QSize(100, 25));
  QCOMPARE(helper.scaledSize(-1), QSize(200, 50));
}

void ImageHelperTest::adjustArea_data() {
  QTest::addColumn<QRect>("content");
  QTest::addColumn<QRect>("area");
  QTest::addColumn<bool>("whole");
  QTest::addColumn<QRect>("expected");
  QTest::newRow("wider area, whole multiples") << QRect(0, 0, 10, 10) << QRect(0, 0, 35, 20)
                                               << true << QRect(7, 0, 20, 20);
  QTest::newRow("wider area, free") << QRect(0, 0, 10, 10) << QRect(0, 0, 35, 20) << false
                                    << QRect(7, 0, 20, 20);
  QTest::newRow("same aspect") << QRect(0, 0, 10, 10) << QRect(0, 0, 35, 35) << false
                               << QRect(0, 0, 35, 35);
  QTest::newRow("narrower area") << QRect(0, 0, 20, 10) << QRect(5, 5, 10, 30) << false
                                 << QRect(5, 17, 10, 5);
  QTest::newRow("content larger than area") << QRect(0, 0, 50, 50) << QRect(0, 0, 30, 20)
                                            << true << QRect(15, 10, 0, 0);
}

void ImageHelperTest::adjustArea() {
  QFETCH(QRect, content);
  QFETCH(QRect, area);
  QFETCH(bool, whole);
  QFETCH(QRect, expected);
  QCOMPARE(QImageHelper::adjustArea(content, area, whole), expected);
}

void ImageHelperTest::paintShowsTheChosenCellAndLeavesClippingOff() {
  QImageHelper helper;
  helper.load(solidSprite(2, 3, {8, 8}), 2, 3);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      const QColor centre = paintCell(helper, row, column).pixelColor(10, 10);
      QVERIFY2(sameColour(centre, cellColour(row, column)),
               qPrintable(QString("cell %1,%2").arg(row).arg(column)));
    }
  }
  QImage canvas(20, 20, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setClipRect(QRect(0, 0, 5, 5));
  helper.paint(&painter, 1, 1, canvas.rect(), QRect(0, 0, 10, 20));
  QVERIFY(!painter.hasClipping());
  painter.end();
  QVERIFY(sameColour(canvas.pixelColor(5, 10), cellColour(1, 1)));
  QCOMPARE(canvas.pixelColor(15, 10), QColor(Qt::white));
}

void ImageHelperTest::copiesPaintTheSamePicture() {
  QTemporaryDir folder;
  const QString path = writeFile(folder, "strip.svg", kSquareSvg);

  QImageHelper fromFile(path, 1, 2);
  QImageHelper fileCopy;
  fileCopy = fromFile;
  QVERIFY(fileCopy.isValid());
  QVERIFY(sameColour(paintCell(fileCopy, 0, 0).pixelColor(10, 10), QColor("#ff0000")));

  // A drawing filled from bytes has no file to read again; the copy still paints it.
  QImageHelper fromBytes;
  fromBytes.loadContents(kSquareSvg, 1, 2);
  QImageHelper bytesCopy;
  bytesCopy = fromBytes;
  QVERIFY(bytesCopy.isValid());
  QVERIFY(sameColour(paintCell(bytesCopy, 0, 1).pixelColor(10, 10), QColor("#0000ff")));
}

void ImageHelperTest::pixmapLoadForgetsTheFilePath() {
  QTemporaryDir folder;
  const QString path = writeFile(folder, "strip.svg", kSquareSvg);

  QImageHelper helper(path, 1, 2);
  helper.load(solidSprite(1, 1, {4, 4}), 1, 1);
  QImageHelper copy;
  copy = helper;
  QCOMPARE(copy.column(), 1);
  QVERIFY(sameColour(paintCell(copy, 0, 0).pixelColor(10, 10), cellColour(0, 0)));
}

void ImageHelperTest::iconEnginePixmapFollowsTheScreenRatio() {
  QImageHelper helper;
  helper.load(solidSprite(1, 2, {8, 8}), 1, 2);
  QIconEngineSc engine(&helper, 0, 1);
  const QPixmap pixmap = engine.pixmap({16, 16}, QIcon::Normal, QIcon::Off);
  const int expected = static_cast<int>(16 * QImageHelper::windowsDpiScale());
  QCOMPARE(pixmap.size(), QSize(expected, expected));
  QVERIFY(sameColour(pixmap.toImage().pixelColor(expected / 2, expected / 2), cellColour(0, 1)));
}

void ImageHelperTest::iconEngineCloneOfAGoneHelperPaintsNothing() {
  auto helper = std::make_unique<QImageHelper>();
  helper->load(solidSprite(1, 1, {8, 8}), 1, 1);
  QIconEngineSc engine(helper.get(), 0, 0);
  std::unique_ptr<QIconEngine> clone(engine.clone());
  helper.reset();
  const QImage image = clone->pixmap({8, 8}, QIcon::Normal, QIcon::Off).toImage();
  QCOMPARE(image.pixelColor(3, 3).alpha(), 0);
}

void ImageHelperTest::ninePatchKeepsTheCorners() {
  // A 9 x 9 source: 3 x 3 corners in four colours around a grey middle.
  QImage source(9, 9, QImage::Format_ARGB32);
  source.fill(Qt::gray);
  const QColor corners[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
  const QPoint origins[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
  for (int i = 0; i < 4; ++i) {
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) source.setPixelColor(origins[i] + QPoint(x, y), corners[i]);
    }
  }
  const QImage result =
      QImageHelper::getNinepatch(QPixmap::fromImage(source), {30, 20}, {3, 3}).toImage();
  QCOMPARE(result.size(), QSize(30, 20));
  QCOMPARE(result.pixelColor(1, 1), corners[0]);
  QCOMPARE(result.pixelColor(28, 1), corners[1]);
  QCOMPARE(result.pixelColor(28, 18), corners[2]);
  QCOMPARE(result.pixelColor(1, 18), corners[3]);
  QCOMPARE(result.pixelColor(15, 10), QColor(Qt::gray));
  QVERIFY(QImageHelper::getNinepatch(QPixmap(), {30, 20}, {3, 3}).isNull());
}
