#pragma once

#include <QObject>

class ImageHelperTest : public QObject {
  Q_OBJECT
 private slots:
  void cellSizesFollowTheGrid();
  void svgEndingChoosesTheDrawingWhateverItsCase();
  void measurementsOfAnInvalidHelperAreEmpty();
  void scaledSizeKeepsTheAspect();
  void adjustArea_data();
  void adjustArea();
  void paintShowsTheChosenCellAndLeavesClippingOff();
  void copiesPaintTheSamePicture();
  void pixmapLoadForgetsTheFilePath();
  void iconEnginePixmapFollowsTheScreenRatio();
  void iconEngineCloneOfAGoneHelperPaintsNothing();
  void ninePatchKeepsTheCorners();
};

class RenderEngineTest : public QObject {
  Q_OBJECT
 private slots:
  void drawRectPaintsOnlyTheBorder();
  void drawTextElidesOnlyWhenAsked();
  void imageFromBytesOfTheTargetSizeDrawsOnlyTheSourceRegion();
  void badgeTypeZeroWithoutImportedPaintsNothing();
  void listButtonPainterMovesTheCallersRectangle();
  void drawPixmapKeepsCornerPieces();
};
