#include <QBuffer>
#include <QPainter>
#include <QTest>

#include "image/image_tests.h"
#include "qtessella/CRenderEngine.h"
#include "support/sprite_fixture.h"

using qtessella_test::sameColour;

void RenderEngineTest::drawRectPaintsOnlyTheBorder() {
  QImage canvas(20, 20, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  CRenderEngine::DrawRect(&painter, QRect(5, 5, 10, 10), Qt::black, 0);
  painter.end();
  int border = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      if (canvas.pixelColor(x, y) == QColor(Qt::white)) continue;
      const bool onFrame = (x == 5 || x == 14 || y == 5 || y == 14) && x >= 5 && x <= 14 &&
                           y >= 5 && y <= 14;
      QVERIFY2(onFrame, qPrintable(QString("pixel %1,%2 painted").arg(x).arg(y)));
      QCOMPARE(canvas.pixelColor(x, y), QColor(Qt::black));
      ++border;
    }
  }
  QCOMPARE(border, 36);
}

void RenderEngineTest::drawTextElidesOnlyWhenAsked() {
  QImage canvas(200, 40, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  QString text = QStringLiteral("a rather long caption that cannot fit");
  const QRect narrow(0, 0, 60, 20);
  QRect full;
  QRect elided;
  CRenderEngine::DrawText(painter, text, narrow, full, Qt::AlignLeft, false);
  CRenderEngine::DrawText(painter, text, narrow, elided, Qt::AlignLeft, true);
  QVERIFY(full.width() > narrow.width());
  QVERIFY(elided.width() <= narrow.width());
  QCOMPARE(text, QStringLiteral("a rather long caption that cannot fit"));
}

void RenderEngineTest::imageFromBytesOfTheTargetSizeDrawsOnlyTheSourceRegion() {
  const QImage sprite = qtessella_test::solidSprite(1, 2, {10, 10}).toImage();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  sprite.save(&buffer, "PNG");

  QImage canvas(20, 10, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  int length = png.size();
  CRenderEngine::DrawImage(painter, png.data(), length, QRect(0, 0, 20, 10),
                           QRect(10, 0, 10, 10));
  painter.end();
  QVERIFY(sameColour(canvas.pixelColor(2, 5), qtessella_test::cellColour(0, 1)));
  QVERIFY(sameColour(canvas.pixelColor(17, 5), qtessella_test::cellColour(0, 1)));

  int none = 0;
  QImage untouched(4, 4, QImage::Format_ARGB32);
  untouched.fill(Qt::white);
  QPainter other(&untouched);
  CRenderEngine::DrawImage(other, nullptr, none, QRect(0, 0, 4, 4), QRect());
  other.end();
  QCOMPARE(untouched.pixelColor(1, 1), QColor(Qt::white));
}

void RenderEngineTest::badgeTypeZeroWithoutImportedPaintsNothing() {
  QImage canvas(56, 18, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  CRenderEngine::DrawIPAType(&painter, canvas.rect(), 0, false);
  painter.end();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) QCOMPARE(canvas.pixelColor(x, y), QColor(Qt::white));
  }
  QImage badge(56, 18, QImage::Format_ARGB32);
  badge.fill(Qt::white);
  QPainter second(&badge);
  CRenderEngine::DrawIPAType(&second, badge.rect(), 6, false);  // falls back to badge 0
  second.end();
  QVERIFY(badge.pixelColor(2, 9) != QColor(Qt::white));
}

void RenderEngineTest::listButtonPainterMovesTheCallersRectangle() {
  QImage canvas(120, 40, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  QString text = QStringLiteral("Open");
  QRect rect(0, 0, 120, 40);
  CRenderEngine::DrawListBlueButton(&painter, rect, QProxyStyleBaseButton::StatusFocus, text, 4);
  painter.end();
  QVERIFY(rect.width() < 120);
  QVERIFY(rect.top() > 0);
  // Focus: accent text on the highlighted row colour.
  QVERIFY(sameColour(canvas.pixelColor(3, 20), QColor("#E1F0FF")));
}

void RenderEngineTest::drawPixmapKeepsCornerPieces() {
  QImage source(12, 12, QImage::Format_ARGB32);
  source.fill(Qt::gray);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) source.setPixelColor(x, y, Qt::red);
  }
  QImage canvas(100, 30, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  CRenderEngine::DrawPixmap(&painter, canvas.rect(), QPixmap::fromImage(source), {4, 4, 4, 4},
                            QRect());
  painter.end();
  QCOMPARE(canvas.pixelColor(1, 1), QColor(Qt::red));
  QCOMPARE(canvas.pixelColor(5, 5), QColor(Qt::gray));
  QCOMPARE(canvas.pixelColor(50, 15), QColor(Qt::gray));
}
