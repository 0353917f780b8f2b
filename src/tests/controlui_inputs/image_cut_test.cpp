// The square picture editor: crop window and zoom steps, limits, dragging, rotation, the
// padded result and where saveTo writes.
#include <QSignalSpy>
#include <QSlider>
#include <QWheelEvent>

#include "config/settings.h"
#include "control_fixture.h"
#include "controlUI/image_btn.h"
#include "controlUI/image_cut.h"
#include "input_fixture.h"
#include "magick_fixture.h"
#include "tests/fixtures/settings_sandbox.h"

using namespace controlui_test;

namespace {

QPixmap solid(int width, int height, QColor colour = Qt::red) {
  QPixmap pixmap(width, height);
  pixmap.fill(colour);
  return pixmap;
}

void drag(QImageCut &cut, QPoint from, QPoint to) {
  QMouseEvent move(QEvent::MouseMove, to, cut.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  Q_UNUSED(from);
  QApplication::sendEvent(&cut, &move);
}

void wheel(QWidget &widget, int delta) {
  QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
}

}  // namespace

class ImageCutTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<zeph::testing::SettingsSandbox> sandbox;
  QTemporaryDir pictures;
  QString tempDir;

 private slots:
  void initTestCase();
  void cropWindowAndSteps();
  void smallPictureCentredAndPadded();
  void zoomLimits();
  void sliderFollowsTheLevel();
  void dragBounds();
  void rotation();
  void refusedPictures();
  void saveToStaysInTheTemporaryFolder();
};

void ImageCutTest::initTestCase() {
  sandbox = std::make_unique<zeph::testing::SettingsSandbox>();
  tempDir = QString::fromStdString((sandbox->home() / "tmp").string());
  QVERIFY(QDir().mkpath(tempDir));
  qputenv("TMPDIR", tempDir.toLocal8Bit());
  QCOMPARE(Settings::instance()->getTempPath(), tempDir);
}

void ImageCutTest::cropWindowAndSteps() {
  QImageCut cut;
  cut.setFixedSize(240, 240);
  QVERIFY(cut.zoomSlider()->isHidden());
  QVERIFY(cut.setImage(solid(400, 300)));
  QVERIFY(!cut.zoomSlider()->isHidden() && !cut.zoomInButton()->isHidden());
  QCOMPARE(cut.cropWindow(), QRect(QPoint(80, 30), QPoint(319, 269)));
  QCOMPARE(cut.scaledBox(), QSize(400, 300));
  QSignalSpy zoomed(&cut, &QImageCut::signalZoomChanged);
  cut.zoomIn();
  QCOMPARE(cut.zoomLevel(), 1);
  QCOMPARE(cut.scaledBox(), QSize(440, 330));  // steps 40 and 30
  QCOMPARE(cut.cropWindow(), QRect(QPoint(100, 45), QPoint(339, 284)));
  QCOMPARE(cut.shownPicture().size(), QSize(240, 240));
  cut.zoomOut();
  cut.zoomOut();  // level -1: 360 x 270 around a 240 window
  QCOMPARE(cut.scaledBox(), QSize(360, 270));
  QCOMPARE(cut.cropWindow(), QRect(QPoint(60, 15), QPoint(299, 254)));
  QCOMPARE(zoomed.count(), 3);
  QCOMPARE(zoomed.last().first().toInt(), -1);
}

void ImageCutTest::smallPictureCentredAndPadded() {
  QImageCut cut;
  cut.setFixedSize(240, 240);
  QVERIFY(cut.setImage(solid(100, 100, Qt::blue)));
  QCOMPARE(cut.cropWindow(), QRect(0, 0, 100, 100));
  QTest::mousePress(&cut, Qt::LeftButton, {}, {120, 120});
  QVERIFY(!cut.isDragging());  // nothing to pan at level 0
  QTest::mouseRelease(&cut, Qt::LeftButton, {}, {120, 120});
  const QImage painted = rendered(cut);
  QVERIFY(sameColour(painted.pixelColor(70, 70), Qt::blue));
  QVERIFY(sameColour(painted.pixelColor(169, 169), Qt::blue));
  QVERIFY(!sameColour(painted.pixelColor(69, 69), Qt::blue));
  const QImage saved = cut.save().toImage();
  QCOMPARE(saved.size(), QSize(240, 240));
  QVERIFY(sameColour(saved.pixelColor(70, 70), Qt::blue));
  QVERIFY(sameColour(saved.pixelColor(69, 70), Qt::white));
  QVERIFY(sameColour(saved.pixelColor(170, 170), Qt::white));
  QImageCut empty;
  QVERIFY(empty.save().isNull());
}

void ImageCutTest::zoomLimits() {
  QImageCut cut;
  cut.setFixedSize(240, 240);
  cut.setImage(solid(400, 300));
  for (int i = 0; i < 15; ++i) cut.zoomIn();
  QCOMPARE(cut.zoomLevel(), 15);
  QSignalSpy zoomed(&cut, &QImageCut::signalZoomChanged);
  cut.zoomIn();
  wheel(cut, 120);
  QTest::mouseClick(cut.zoomInButton(), Qt::LeftButton);
  QCOMPARE(cut.zoomLevel(), 15);
  QCOMPARE(zoomed.count(), 0);
  QCOMPARE(cut.zoomSlider()->value(), 15);
  for (int i = 0; i < 30; ++i) wheel(cut, -120);
  QCOMPARE(cut.zoomLevel(), -8);
  QCOMPARE(zoomed.count(), 23);
  cut.zoomOut();
  QTest::mouseClick(cut.zoomOutButton(), Qt::LeftButton);
  QCOMPARE(zoomed.count(), 23);
  QCOMPARE(cut.scaledBox(), QSize(400 - 8 * 40, 300 - 8 * 30));
}

void ImageCutTest::sliderFollowsTheLevel() {
  QImageCut cut;
  cut.setFixedSize(240, 240);
  cut.setImage(solid(400, 300));
  cut.zoomSlider()->setValue(5);  // a jump moves one step; the slider follows the level back
  QCOMPARE(cut.zoomLevel(), 1);
  QCOMPARE(cut.zoomSlider()->value(), 1);
  cut.zoomIn();
  cut.zoomIn();
  QCOMPARE(cut.zoomSlider()->value(), 3);
  cut.setImage(solid(300, 300));  // a new picture: level 0, the slider keeps its place
  QCOMPARE(cut.zoomLevel(), 0);
  QCOMPARE(cut.zoomSlider()->value(), 3);
}

void ImageCutTest::dragBounds() {
  QImageCut cut;
  cut.setFixedSize(240, 240);
  cut.setImage(solid(400, 300));
  QTest::mousePress(&cut, Qt::LeftButton, {}, {100, 100});
  QVERIFY(cut.isDragging());
  QCOMPARE(cut.cursor().shape(), Qt::PointingHandCursor);
  drag(cut, {100, 100}, {90, 95});
  QCOMPARE(cut.cropWindow().topLeft(), QPoint(90, 35));
  drag(cut, {90, 95}, {300, 95});  // would leave the picture: ignored
  QCOMPARE(cut.cropWindow().topLeft(), QPoint(90, 35));
  drag(cut, {300, 95}, {295, 95});  // counts from the new mouse position
  QCOMPARE(cut.cropWindow().topLeft(), QPoint(95, 35));
  drag(cut, {295, 95}, {295, 60});  // would put the bottom below row 299: ignored
  QCOMPARE(cut.cropWindow().topLeft(), QPoint(95, 35));
  drag(cut, {295, 60}, {295, 35});
  QCOMPARE(cut.cropWindow().topLeft(), QPoint(95, 60));  // bottom at 299, the last row
  QCOMPARE(cut.cropWindow().bottom(), 299);
  // Turned a quarter to the right, a drag upwards pans the picture's left.
  cut.rotateRight(90);
  drag(cut, {295, 35}, {295, 25});
  QCOMPARE(cut.cropWindow().topLeft(), QPoint(105, 60));
  QTest::mouseRelease(&cut, Qt::LeftButton, {}, {295, 25});
  QVERIFY(!cut.isDragging());
  drag(cut, {295, 25}, {200, 25});
  QCOMPARE(cut.cropWindow().topLeft(), QPoint(105, 60));
}

void ImageCutTest::rotation() {
  QImageCut cut;
  cut.setFixedSize(240, 240);
  cut.rotateLeft(90);  // nothing shown yet
  QCOMPARE(cut.angle(), 0);
  QPixmap twoTone = solid(200, 100, Qt::red);
  cut.setImage(twoTone);
  for (int i = 1; i <= 4; ++i) {
    cut.rotateLeft(90);
    QCOMPARE(cut.angle(), i == 4 ? 0 : -90 * i);
  }
  cut.rotateRight(90);
  QCOMPARE(cut.shownPicture().size(), QSize(100, 200));
  QCOMPARE(cut.cropWindow(), QRect(0, 0, 200, 100));  // rotation leaves the window
  const QImage saved = cut.save().toImage();
  QCOMPARE(saved.size(), QSize(240, 240));
  QVERIFY(sameColour(saved.pixelColor(70, 20), Qt::red));
  QVERIFY(sameColour(saved.pixelColor(69, 20), Qt::white));
}

void ImageCutTest::refusedPictures() {
  const QString big = pictures.filePath(QStringLiteral("big.png"));
  const QString fine = pictures.filePath(QStringLiteral("fine.png"));
  if (!convert({"-size", "2001x10", "xc:red", big}) ||
      !convert({"-size", "300x200", "xc:blue", fine})) {
    QSKIP("ImageMagick's convert is not available");
  }
  QImageCut cut;
  cut.setFixedSize(240, 240);
  QVERIFY(cut.setImage(fine));
  QVERIFY(!cut.setImage(big));
  QVERIFY(!cut.setImage(pictures.filePath(QStringLiteral("missing.png"))));
  QVERIFY(!cut.setImage(QPixmap()));
  QVERIFY(cut.zoomSlider()->isHidden());
  QCOMPARE(cut.shownPicture().size(), QSize(240, 200));  // the last picture stays
}

void ImageCutTest::saveToStaysInTheTemporaryFolder() {
  QImageCut cut;
  cut.setFixedSize(240, 240);
  cut.setImage(solid(100, 100));
  QCOMPARE(cut.saveTo(QString()), QString());  // no file behind the picture
  const QString nested = pictures.filePath(QStringLiteral("a/b/out.png"));
  QCOMPARE(cut.saveTo(nested), nested);
  QCOMPARE(QImage(nested).size(), QSize(240, 240));

  // The stored path's last part, decoded: a name that decodes to ".." is refused, and
  // encoded separators leave only the part after the last one.
  const QStringList names{QStringLiteral("avatar.png"), QStringLiteral("my photo.png"),
                          QStringLiteral("x%2F..%2F..%2Fescape.png"), QStringLiteral("%2E%2E"),
                          QStringLiteral("a%2F..")};
  const QStringList expected{tempDir + "/avatar.png", tempDir + "/my photo.png",
                             tempDir + "/escape.png", QString(), QString()};
  for (int i = 0; i < names.size(); ++i) {
    const QString source = pictures.filePath(names[i]);
    if (!convert({"-size", "50x50", "xc:green", QStringLiteral("png:") + source})) {
      QSKIP("ImageMagick's convert is not available");
    }
    QVERIFY2(cut.setImage(source), qPrintable(names[i]));
    QCOMPARE(cut.saveTo(QString()), expected[i]);
  }
  QVERIFY(QFile::exists(tempDir + "/avatar.png"));
  QVERIFY(!QFile::exists(QString::fromStdString((sandbox->home() / "escape.png").string())));
  QVERIFY(!QFile::exists(pictures.filePath(QStringLiteral("../escape.png"))));
}

QTEST_MAIN(ImageCutTest)
#include "image_cut_test.moc"
