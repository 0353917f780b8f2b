// Labels and small widgets: eliding and multi-line labels, the icon label, the thumbnail, the
// lyric strip and cover, the wired link panel, the delegates, the GIF player, dragging, the
// wheel slider and the header-defined controls.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>

#include "control_fixture.h"
#include "controlUI/audio_coverart_label.h"
#include "controlUI/circle_widget.h"
#include "controlUI/custom_slider.h"
#include "controlUI/double_digit_spin_box.h"
#include "controlUI/draggable_image.h"
#include "controlUI/draggable_label.h"
#include "controlUI/gif_image.h"
#include "controlUI/gif_player.h"
#include "controlUI/icon_btn.h"
#include "controlUI/image_lab.h"
#include "controlUI/item_delegate_selected_icon.h"
#include "controlUI/label_elide.h"
#include "controlUI/label_multiple_lang.h"
#include "controlUI/label_with_icon.h"
#include "controlUI/line_gray.h"
#include "controlUI/lyric_label.h"
#include "controlUI/lyric_widget.h"
#include "controlUI/push_button_start.h"
#include "controlUI/tick_combo_box_delegate.h"
#include "controlUI/widget_custom.h"
#include "controlUI/widget_mouse.h"
#include "controlUI/wired_linke_status.h"
#include "input_fixture.h"
#include "magick_fixture.h"
#include "qtessella/QSvgLabelSc.h"

using namespace controlui_test;

namespace {

QFont pixelFont(int size) {
  QFont font;
  font.setPixelSize(size);
  return font;
}

// A text at least `width` pixels wide in `font`.
QString textWiderThan(const QFont &font, int width) {
  QString text;
  while (QFontMetrics(font).horizontalAdvance(text) <= width) text += QStringLiteral("word ");
  return text.trimmed();
}

void sendMouse(QWidget &widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

QStringList labelTexts(QWidget *page) {
  QStringList texts;
  for (const QLabel *label : page->findChildren<QLabel *>()) {
    if (!label->text().isEmpty()) texts << label->text();
  }
  return texts;
}

}  // namespace

class LabelsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir;

 private slots:
  void elidingLabel();
  void multiLanguageLabel();
  void iconLabelTextPlacement();
  void iconLabelPaintsPixmapOverSheet();
  void thumbnailCropAndRemoval();
  void lyricPoolUnderSevenQuickLyrics();
  void lyricLineAndCover();
  void wiredPanelPages();
  void selectedIconDelegate();
  void tickComboDelegate();
  void iconButtonRows();
  void gifPlayerAdvancesFrames();
  void gifPlayerStillAndUnreadable();
  void dragClamping();
  void wheelSteps();
  void headerDefinedControls();
};

void LabelsTest::elidingLabel() {
  QLabelElide label;
  label.setFont(pixelFont(14));
  label.setMaximumWidth(100);
  const QString wide = textWiderThan(label.font(), 180);
  label.setText(wide);
  QCOMPARE(label.width(), 100);
  QVERIFY(label.shownText().endsWith(QChar(0x2026)));
  QVERIFY(label.fontMetrics().horizontalAdvance(label.shownText()) <= 100);
  QCOMPARE(label.toolTip(), wide);
  QCOMPARE(label.text(), wide);
  label.setMinimumWidth(80);
  label.setText(QStringLiteral("ab"));
  QCOMPARE(label.width(), 80);
  QCOMPARE(label.shownText(), QStringLiteral("ab"));
  QCOMPARE(label.toolTip(), QStringLiteral("ab"));
  label.setText(wide);
  label.setElide(false);
  QCOMPARE(label.shownText(), wide);
  QCOMPARE(label.toolTip(), QString());
  // A layout's resize refits the shown text.
  label.setElide(true);
  label.updateElideText(50);
  QVERIFY(label.fontMetrics().horizontalAdvance(label.shownText()) <= 50);
  QCOMPARE(label.toolTip(), wide);
}

void LabelsTest::multiLanguageLabel() {
  QLabelMultipleLang label;
  label.setFont(pixelFont(14));
  const int lineHeight = label.fontMetrics().height();
  label.setMaximumHeight(2 * lineHeight + 2);
  label.setMaximumWidth(200);
  const QString wide = textWiderThan(label.font(), 420);  // needs three lines
  label.setText(wide);
  QCOMPARE(label.linesNeeded(200), (label.fontMetrics().horizontalAdvance(wide) + 199) / 200);
  QVERIFY(label.linesNeeded(200) >= 3);
  QVERIFY(label.wordWrap());  // two lines kept
  QVERIFY(label.shownText().endsWith(QChar(0x2026)));
  QVERIFY(label.fontMetrics().horizontalAdvance(label.shownText()) <= 400);
  QCOMPARE(label.minimumWidth(), 200);
  QCOMPARE(label.text(), wide);

  QLabelMultipleLang parts;
  parts.setFont(pixelFont(14));
  parts.setMaximumHeight(2 * lineHeight);
  parts.setMaximumWidth(200);
  parts.setText(QStringLiteral("one\ntwo"));
  QCOMPARE(parts.linesNeeded(200), 2);
  QVERIFY(parts.wordWrap());
  QCOMPARE(parts.shownText(), QStringLiteral("one\ntwo"));
  // An empty text clears the label instead of leaving the old text on screen.
  parts.setText(QString());
  QCOMPARE(parts.shownText(), QString());
  QCOMPARE(parts.text(), QString());

  QLabelMultipleLang unsized;
  unsized.setMaximumWidth(0);
  QTest::ignoreMessage(QtWarningMsg, "QLabelMultipleLang : maximumWidth is 0");
  unsized.setText(QStringLiteral("kept"));
  QCOMPARE(unsized.shownText(), QString());
}

void LabelsTest::iconLabelTextPlacement() {
  QLabelWithIcon label;
  label.setFont(pixelFont(12));  // a pixel font: used for painting and measuring
  label.resize(100, 20);
  QCOMPARE(label.textRect().left(), 5);  // no icon rectangle: mid space - 1
  label.setIconRect(QRect(QPoint(8, 3), QPoint(21, 16)));
  QCOMPARE(label.textRect().left(), 27);
  const QString wide = textWiderThan(pixelFont(12), 150);
  label.setText(wide);
  QCOMPARE(label.toolTip(), wide);
  QVERIFY(QFontMetrics(pixelFont(12)).horizontalAdvance(label.shownText()) <= 73);
  // A font in points changes nothing; a bigger pixel font shortens the text further.
  QFont points;
  points.setPointSize(40);
  label.setFont(points);
  const QString withPoints = label.shownText();
  QLabelWithIcon plain;
  plain.resize(100, 20);
  plain.setIconRect(QRect(QPoint(8, 3), QPoint(21, 16)));
  plain.setText(wide);
  QCOMPARE(withPoints, plain.shownText());
  label.setFont(pixelFont(24));
  QVERIFY(label.shownText().size() < withPoints.size());
  label.setVertical(true);
  QCOMPARE(label.textRect().top(), 16 + 6);
  // The same sheet path with another split keeps the old split.
  const QString strip = spriteFile(dir, 4, 1, {10, 10});
  label.setIcon(strip, 4, 1, 0, 0, QRect(0, 0, 10, 10));
  label.setIcon(strip, 2, 1, 1, 0, QRect(0, 0, 10, 10));
  QCOMPARE(label.sheetRows(), 4);
}

void LabelsTest::iconLabelPaintsPixmapOverSheet() {
  QLabelWithIcon label;
  label.resize(60, 20);
  label.setBkColor(QColor("#E8F2FF"));
  label.setBorderRadius(0);
  label.setIcon(spriteFile(dir, 4, 1, {10, 10}), 4, 1, 2, 0, QRect(2, 2, 16, 16));
  QVERIFY(sameColour(rendered(label).pixelColor(10, 10), cellColour(2, 0)));
  QPixmap red(16, 16);
  red.fill(Qt::red);
  label.setIcon(red, QRect(2, 2, 16, 16));
  const QImage image = rendered(label);
  QVERIFY(sameColour(image.pixelColor(10, 10), Qt::red));
  QVERIFY(sameColour(image.pixelColor(0, 0), QColor("#E8F2FF")));
  // Centred: the icon moves to the middle of the maximum width.
  label.setMaximumWidth(60);
  label.setVertical(true);
  label.setAlignHCenter(true);
  QCOMPARE(label.iconRect().left(), 30 - 8);
}

void LabelsTest::thumbnailCropAndRemoval() {
  const QString picture = dir.filePath(QStringLiteral("wide.png"));
  if (!convert({"-size", "200x100", "xc:red", "-fill", "lime", "-draw", "rectangle 50,0 149,99",
                picture})) {
    QSKIP("ImageMagick's convert is not available");
  }
  QImageLab thumb;
  QCOMPARE(thumb.size(), QSize(68, 68));
  QCOMPARE(thumb.closeButton()->geometry(), QRect(52, 0, 16, 16));
  QVERIFY(thumb.setImg(picture));
  QCOMPARE(thumb.image().size(), QSize(64, 64));
  const QImage scaled = thumb.image().toImage();
  for (QPoint p : {QPoint(0, 0), QPoint(63, 63), QPoint(32, 32)}) {
    QVERIFY(sameColour(scaled.pixelColor(p), QColor(Qt::green), 8));  // only the middle square
  }
  const QImage painted = rendered(thumb);
  QVERIFY(sameColour(painted.pixelColor(32, 36), QColor(Qt::green), 8));
  QCOMPARE(painted.pixelColor(0, 4).alpha() < 255, true);  // rounded corner
  const QString text = dir.filePath(QStringLiteral("notes.txt"));
  QFile file(text);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  QVERIFY(!thumb.setImg(text));
  QCOMPARE(thumb.imagePath(), picture);
  QSignalSpy removed(&thumb, &QImageLab::signal_removeItem);
  QTest::mouseClick(thumb.closeButton(), Qt::LeftButton);
  QCOMPARE(removed.count(), 1);
  QCOMPARE(removed.first().first().toString(), picture);
  QVERIFY(thumb.isHidden());
  QCOMPARE(thumb.imagePath(), QString());
}

void LabelsTest::lyricPoolUnderSevenQuickLyrics() {
  QLyricW strip;
  strip.resize(400, 90);
  QCOMPARE(strip.freeLines().size(), 6);
  for (int i = 1; i <= 6; ++i) strip.addLyric(QStringLiteral("line %1").arg(i));
  QCOMPARE(strip.currentLine(), QStringLiteral("line 6"));
  QVERIFY(strip.freeLines().isEmpty());
  QLyricLabel *sixth = strip.currentLabel();
  strip.addLyric(QStringLiteral("line 7"));  // no free line: dropped, the sixth leaves
  QVERIFY(sixth->isLeaving());
  QCOMPARE(strip.currentLabel(), nullptr);
  QTRY_COMPARE_WITH_TIMEOUT(strip.freeLines().size(), 6, hangGuardMs(5000));
  const auto distinct = [&strip] {
    const QList<QLyricLabel *> &pool = strip.freeLines();
    return QSet<QLyricLabel *>(pool.begin(), pool.end()).size() == pool.size();
  };
  QVERIFY(distinct());
  for (QLyricLabel *line : strip.lines()) {
    QVERIFY(line->isAwait() && line->isHidden() && line->text().isEmpty());
    QCOMPARE(line->pos(), QPoint(0, 60));
  }
  // Later lyrics never pool a line twice.
  strip.addLyric(QStringLiteral("eight"));
  strip.addLyric(QStringLiteral("nine"));
  QTRY_COMPARE_WITH_TIMEOUT(strip.freeLines().size(), 5, hangGuardMs(5000));
  QVERIFY(distinct());
  QCOMPARE(strip.currentLine(), QStringLiteral("nine"));
}

void LabelsTest::lyricLineAndCover() {
  QLyricW strip;
  strip.resize(400, 90);
  strip.show();  // the resize reaches the lines with the resize event
  for (QLyricLabel *line : strip.lines()) QCOMPARE(line->width(), 400);
  strip.addLyric(QStringLiteral("first"));
  QLyricLabel *first = strip.currentLabel();
  QVERIFY(first->isEntering());
  QTRY_COMPARE_WITH_TIMEOUT(first->pos(), QPoint(0, 30), hangGuardMs(5000));
  strip.addLyric(QStringLiteral("first"));  // the same line again does not scroll
  QCOMPARE(strip.currentLabel(), first);
  QVERIFY(!first->isLeaving());
  strip.addLyric(QStringLiteral("second"));
  QVERIFY(first->isLeaving());
  QTRY_VERIFY_WITH_TIMEOUT(first->isAwait() && strip.freeLines().contains(first),
                           hangGuardMs(5000));
  QCOMPARE(first->text(), QString());

  QAudioCoverartLab cover(nullptr);
  cover.resize(200, 120);
  QImage art(300, 300, QImage::Format_ARGB32);
  art.fill(Qt::red);
  cover.setImg(art);
  const QImage image = rendered(cover);
  QVERIFY(sameColour(image.pixelColor(100, 2), QColor(Qt::red)));  // squeezed, not cropped
  QVERIFY(sameColour(image.pixelColor(199, 60), QColor(Qt::red)));
  QCOMPARE(image.pixelColor(0, 0).alpha(), 0);  // rounded corner
}

void LabelsTest::wiredPanelPages() {
  WiredLinkeStatus panel;
  QCOMPARE(panel.size(), QSize(1000, 174));
  QCOMPARE(panel.pageStack()->currentIndex(), 0);
  QCOMPARE(labelTexts(panel.pageStack()->widget(0)),
           (QStringList{"暂无设备", "插入设备开始投屏"}));
  QVERIFY(!panel.busyIndicator()->isTurning());
  panel.setStatus(WiredLinkeStatus::LoadService, QStringLiteral("正在加载"), QStringLiteral("请稍候"));
  QCOMPARE(panel.pageStack()->currentIndex(), 1);
  QVERIFY(panel.busyIndicator()->isTurning());
  panel.setStatus(WiredLinkeStatus::LoadService, QString(), QString());
  QCOMPARE(panel.loadingTitle()->text(), QStringLiteral("正在加载"));
  QCOMPARE(panel.loadingDetail()->text(), QStringLiteral("请稍候"));
  QVERIFY(panel.busyIndicator()->isTurning());
  QVERIFY(!panel.failedDetail()->text().isEmpty());
  panel.setStatus(WiredLinkeStatus::ServiceFailed, QStringLiteral("失败"), QString());
  QCOMPARE(panel.pageStack()->currentIndex(), 3);
  QCOMPARE(panel.failedDetail()->text(), QString());
  QVERIFY(!panel.busyIndicator()->isTurning());
  panel.setStatus(WiredLinkeStatus::ServiceOk, QStringLiteral("已连接"), QStringLiteral("Phone"));
  QCOMPARE(panel.pageStack()->currentIndex(), 4);
  QCOMPARE(panel.connectedDetail()->text(), QStringLiteral("Phone"));
  QCOMPARE(panel.connectedDetail()->textFormat(), Qt::PlainText);
  panel.setStatus(WiredLinkeStatus::StartService, QStringLiteral("准备就绪"), QStringLiteral("x"));
  QCOMPARE(panel.pageStack()->currentIndex(), 2);
  QCOMPARE(panel.startTitle()->text(), QStringLiteral("准备就绪"));
  QSignalSpy start(&panel, &WiredLinkeStatus::signal_startBtnClicked);
  QTest::mouseClick(panel.startButton(), Qt::LeftButton);
  QCOMPARE(start.count(), 1);
  QCOMPARE(panel.startButton()->size(), QSize(160, 40));
  panel.setStatus(static_cast<WiredLinkeStatus::Status>(7), QString(), QString());
  QCOMPARE(panel.pageStack()->currentIndex(), 0);
}

void LabelsTest::selectedIconDelegate() {
  QItemDelegate_selectedIcon delegate(spriteFile(dir, 1, 1, {16, 16}));
  QListWidget list;
  list.addItem(QStringLiteral("Selected item"));
  list.resize(200, 40);
  QStyleOptionViewItem option;
  option.initFrom(&list);
  option.rect = QRect(0, 0, 200, 30);
  option.palette.setColor(QPalette::Highlight, Qt::white);
  const auto paint = [&](bool selected) {
    QImage image(200, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem row(option);
    if (selected) row.state |= QStyle::State_Selected;
    delegate.paint(&painter, row, list.model()->index(0, 0));
    return image;
  };
  QImage image = paint(true);
  QVERIFY(sameColour(image.pixelColor(4 + 8, 15), cellColour(0, 0)));  // 4 px from the left
  QVERIFY(!sameColour(image.pixelColor(3, 15), cellColour(0, 0)));
  QCOMPARE(colourBox(image, cellColour(0, 0)).top(), (30 - 16) / 2);
  QVERIFY(!inkBox(image, QColor("#2D73FF"), 30).isEmpty());
  image = paint(false);
  QVERIFY(colourBox(image, cellColour(0, 0)).isEmpty());
  QVERIFY(!inkBox(image, QColor("#212429"), 30).isEmpty());
  QVERIFY(inkBox(image, QColor("#2D73FF"), 30).isEmpty());
}

void LabelsTest::tickComboDelegate() {
  QComboBox combo;
  combo.addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
  auto *model = qobject_cast<QStandardItemModel *>(combo.model());
  model->item(2)->setEnabled(false);
  combo.setCurrentIndex(1);
  TickComboBoxDelegate delegate(&combo);
  const auto paint = [&](int row, QStyle::State extra) {
    QImage image(160, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 160, 30);
    option.state = extra;
    if (model->item(row)->isEnabled()) option.state |= QStyle::State_Enabled;
    delegate.paint(&painter, option, model->index(row, 0));
    return image;
  };
  QImage current = paint(1, QStyle::State_MouseOver);
  QVERIFY(!inkBox(current.copy(8, 6, 12, 12), QColor("#1277FF"), 30).isEmpty());  // the tick
  QVERIFY(!inkBox(current.copy(24, 0, 136, 30), QColor("#1277FF"), 30).isEmpty());
  QVERIFY(sameColour(current.pixelColor(150, 2), QColor("#e8f2ff")));
  QImage other = paint(0, {});
  QVERIFY(inkBox(other, QColor("#1277FF"), 30).isEmpty());
  QVERIFY(!inkBox(other, QColor("#212429"), 30).isEmpty());
  QVERIFY(sameColour(other.pixelColor(150, 2), Qt::white));
  QImage disabled = paint(2, QStyle::State_MouseOver);
  QVERIFY(sameColour(disabled.pixelColor(150, 2), Qt::white));
  QVERIFY(!inkBox(disabled, QColor("#E1E4EA"), 12).isEmpty());
  QVERIFY(inkBox(disabled, QColor("#212429"), 30).isEmpty());
  QStyleOptionViewItem option;
  option.initFrom(&combo);
  QStyledItemDelegate plain;
  QCOMPARE(delegate.sizeHint(option, model->index(0, 0)).height(),
           plain.sizeHint(option, model->index(0, 0)).height() + 24);
}

void LabelsTest::iconButtonRows() {
  QIconBtn button;
  button.setIcon(spriteFile(dir, 4, 1, {10, 10}));
  button.resize(16, 16);
  const auto row = [&button] {
    const QColor c = rendered(button).pixelColor(8, 8);
    for (int r = 0; r < 4; ++r) {
      if (sameColour(c, cellColour(r, 0))) return r;
    }
    return -1;
  };
  QCOMPARE(row(), 0);
  sendEnter(button);
  QCOMPARE(row(), 1);
  QTest::mousePress(&button, Qt::LeftButton);
  QCOMPARE(row(), 2);
  QTest::mouseRelease(&button, Qt::LeftButton);
  QCOMPARE(row(), 1);
  sendLeave(button);
  QCOMPARE(row(), 0);
  button.setEnabled(false);  // the base's flag alone keeps the look
  QCOMPARE(row(), 0);
  button.setIconEnable(false);
  QCOMPARE(row(), 3);
  QVERIFY(!button.isEnabled());
  // The pointer passing over it does not lift the disabled look.
  sendEnter(button);
  QCOMPARE(row(), 3);
  sendLeave(button);
  QCOMPARE(row(), 3);
  button.setIconEnable(true);
  QCOMPARE(row(), 0);
}

void LabelsTest::gifPlayerAdvancesFrames() {
  const QString gif = dir.filePath(QStringLiteral("three.gif"));
  if (!convert({"-delay", "10", "-size", "20x20", "xc:red", "xc:lime", "xc:blue", gif})) {
    QSKIP("ImageMagick's convert is not available");
  }
  GifPlayer player(nullptr, gif);
  player.resize(22, 22);
  QCOMPARE(player.frameIndex(), 0);
  const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::red};
  for (int i = 0; i < colours.size(); ++i) {
    const QImage image = rendered(player);  // every paint shows one frame and advances
    QVERIFY2(sameColour(image.pixelColor(11, 11), colours[i], 8), qPrintable(QString::number(i)));
    QCOMPARE(player.frameIndex(), (i + 1) % 3);
    QVERIFY(player.isTimerActive());
  }
  QGifImage plain(nullptr, gif);
  plain.resize(40, 40);
  plain.start();
  QCOMPARE(plain.gifMovie()->scaledSize(), QSize(40, 40));
  QCOMPARE(plain.gifMovie()->state(), QMovie::Running);
  plain.stop();
  QCOMPARE(plain.gifMovie()->state(), QMovie::NotRunning);
}

void LabelsTest::gifPlayerStillAndUnreadable() {
  const QString still = dir.filePath(QStringLiteral("still.gif"));
  if (!convert({"-size", "20x20", "xc:red", still})) {
    QSKIP("ImageMagick's convert is not available");
  }
  GifPlayer player(nullptr, still);
  player.resize(22, 22);
  rendered(player);
  rendered(player);
  QCOMPARE(player.frameIndex(), 0);
  GifPlayer missing(nullptr, dir.filePath(QStringLiteral("missing.gif")));
  missing.resize(22, 22);
  missing.setStyleSheet(QStringLiteral("QLabel{border: 1px solid #EAECF5;}"));
  const QImage image = rendered(missing);
  QVERIFY(missing.framePicture().isNull());
  QVERIFY(!missing.isTimerActive());
  QVERIFY(sameColour(image.pixelColor(0, 11), QColor("#EAECF5")));
}

void LabelsTest::dragClamping() {
  QWidget parent;
  parent.resize(200, 100);
  DraggableLabel label(QStringLiteral("mark"), &parent);
  label.setGeometry(10, 10, 50, 20);
  QSignalSpy moved(&label, &DraggableLabel::sig_move);
  // Not draggable: nothing moves until the owner switches dragging on mid-drag.
  sendMouse(label, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  sendMouse(label, QEvent::MouseMove, {25, 5}, Qt::NoButton, Qt::LeftButton);
  QCOMPARE(label.pos(), QPoint(10, 10));
  QCOMPARE(moved.count(), 0);
  label.setDraggable(true);
  sendMouse(label, QEvent::MouseMove, {25, 5}, Qt::NoButton, Qt::LeftButton);
  QCOMPARE(label.pos(), QPoint(30, 10));
  QCOMPARE(moved.count(), 1);
  sendMouse(label, QEvent::MouseMove, {505, -300}, Qt::NoButton, Qt::LeftButton);
  QCOMPARE(label.pos(), QPoint(200 - 50 - 1, 1));  // clamped an inset from the edges
  label.setPadding(10);
  sendMouse(label, QEvent::MouseMove, {505, 5}, Qt::NoButton, Qt::LeftButton);
  QCOMPARE(label.pos(), QPoint(200 - 50 - 11, 11));
  // A release outside ends the drag; a right press never starts one.
  sendMouse(label, QEvent::MouseButtonRelease, {900, 900}, Qt::LeftButton, Qt::NoButton);
  sendMouse(label, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
  sendMouse(label, QEvent::MouseMove, {-50, 5}, Qt::NoButton, Qt::RightButton);
  QCOMPARE(label.pos(), QPoint(139, 11));
  // Placement codes: start, end, centre; others leave the coordinate.
  label.placeHorizontally(0);
  QCOMPARE(label.x(), 11);
  label.placeHorizontally(1);
  QCOMPARE(label.x(), 200 - 50 - 11);
  label.placeVertically(2);
  QCOMPARE(label.y(), 40);
  label.placeVertically(5);
  QCOMPARE(label.y(), 40);
  // A parent too small for the label and its insets pins it at the inset.
  QWidget small;
  small.resize(40, 20);
  DraggableImage image(&small);
  image.setGeometry(0, 0, 50, 20);
  image.setDraggable(true);
  sendMouse(image, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  sendMouse(image, QEvent::MouseMove, {30, 9}, Qt::NoButton, Qt::LeftButton);
  QCOMPARE(image.pos(), QPoint(1, 1));
  // The picture paints at the owner's opacity.
  image.setImage(spriteFile(dir, 1, 1, {10, 10}));
  image.setOpacity(255);
  QVERIFY(sameColour(rendered(image).pixelColor(5, 10), cellColour(0, 0)));
  image.setOpacity(0);
  QCOMPARE(rendered(image).pixelColor(5, 10).alpha(), 0);
}

void LabelsTest::wheelSteps() {
  QCustomSlider slider;
  QCOMPARE(slider.orientation(), Qt::Vertical);
  slider.setRange(0, 100);
  slider.wheelStep = 2;
  const auto wheel = [&slider](int delta) {
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &event);
    return slider.value();
  };
  slider.setValue(99);
  QCOMPARE(wheel(120), 100);
  QCOMPARE(wheel(120), 100);
  QCOMPARE(wheel(-120), 98);
  QCOMPARE(wheel(0), 96);  // a zero delta steps down
  slider.setValue(1);
  QCOMPARE(wheel(-120), 0);
}

void LabelsTest::headerDefinedControls() {
  QCircleWidget dot;
  dot.resize(20, 20);
  dot.filled = true;
  dot.fillColor = Qt::red;
  dot.radius = 2;
  QImage image = rendered(dot);
  QVERIFY(sameColour(image.pixelColor(10, 10), Qt::red, 40));
  QCOMPARE(image.pixelColor(10, 14).alpha(), 0);
  dot.radius = 0;
  image = rendered(dot);
  QCOMPARE(dot.radius, 10.0);
  QVERIFY(sameColour(image.pixelColor(10, 1), Qt::red, 60));
  dot.filled = false;
  dot.borderColor = QColor();  // invalid: black outline
  image = rendered(dot);
  QCOMPARE(image.pixelColor(10, 10).alpha(), 0);
  QVERIFY(image.pixelColor(10, 0).alpha() > 0 || image.pixelColor(10, 19).alpha() > 0);

  DoubleDigitSpinBox spin;
  spin.setValue(5);
  QCOMPARE(spin.text(), QStringLiteral("05"));
  spin.setValue(12);
  QCOMPARE(spin.text(), QStringLiteral("12"));

  QWidgetCustom custom;
  QSignalSpy visible(&custom, &QWidgetCustom::visibleChanged);
  QSignalSpy hovered(&custom, &QWidgetCustom::hovered);
  custom.show();
  QCOMPARE(visible.count(), 1);
  QVERIFY(visible.first().first().toBool());
  sendLeave(custom);
  QCOMPARE(hovered.last().first().toBool(), false);
  QWidgetMouse mouse;
  QSignalSpy pressed(&mouse, &QWidgetMouse::mousePressed);
  QTest::mousePress(&mouse, Qt::RightButton, {}, {3, 4});
  QCOMPARE(pressed.count(), 0);
  QTest::mousePress(&mouse, Qt::LeftButton, {}, {3, 4});
  QCOMPARE(pressed.first().first().toPoint(), QPoint(3, 4));

  QLineGray line(QColor("#C3C8D5"));
  line.resize(10, 12);
  QVERIFY(sameColour(rendered(line).pixelColor(5, 6), QColor("#C3C8D5")));
}

QTEST_MAIN(LabelsTest)
#include "labels_test.moc"
