// The button family: image-strip state buttons, tabs and their selector, navigation and
// card buttons, style-sheet buttons, the switch, the busy bar and the loading button.
#include <QGraphicsEffect>
#include <QSignalSpy>
#include <QToolTip>

#include "control_fixture.h"
#include "controlUI/button_group.h"
#include "controlUI/device_mgr_btn.h"
#include "controlUI/feeback_btn.h"
#include "controlUI/icon_button.h"
#include "controlUI/image_btn.h"
#include "controlUI/loading_button.h"
#include "controlUI/navigate_bar.h"
#include "controlUI/polymorphic_button.h"
#include "controlUI/progress_ation.h"
#include "controlUI/push_button_enter.h"
#include "controlUI/push_button_hover.h"
#include "controlUI/push_button_start.h"
#include "controlUI/round_button.h"
#include "controlUI/round_line.h"
#include "controlUI/switch_button.h"
#include "controlUI/tab_control_btn.h"
#include "controlUI/usb_drive_btn.h"
#include "input_fixture.h"
#include "qtessella/QPushButtonSc.h"

using namespace controlui_test;

namespace {
// Row of the strip cell painted at `point`, -1 for an untouched (transparent) pixel.
int rowAt(const QImage &image, QPoint point, int rows, int column) {
  if (image.pixelColor(point).alpha() == 0) return -1;
  for (int row = 0; row < rows; ++row) {
    if (sameColour(image.pixelColor(point), cellColour(row, column))) return row;
  }
  return -2;
}
}  // namespace

class ButtonsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir;

 private slots:
  void imageButtonRow_data();
  void imageButtonRow();
  void imageButtonCentredIconAndOutline();
  void stateFollowsMouseAndShowsTip();
  void textButtonsLeaveIconOutInState4();
  void tabsStayOneOfMany();
  void tabBadgePlacement();
  void navigationAndCardButtons();
  void styleSheetButtons();
  void compositeButtons();
  void polymorphicCaption_data();
  void polymorphicCaption();
  void switchGeometryAndSignals();
  void switchReversesMidSlide();
  void switchClickRules();
  void busyBarOffsets();
  void loadingButtonLayout();
  void loadingButtonClickAndSpin();
};

void ButtonsTest::imageButtonRow_data() {
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("columns");
  QTest::addColumn<bool>("counted");  // setSvg with counts (recorded) or path only
  QTest::addColumn<int>("column");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<bool>("statusMode");
  QTest::addColumn<int>("state");
  QTest::addColumn<int>("row");
  const auto add = [](const char *name, int rows, int columns, bool counted, int column,
                      bool enabled, bool status, int state, int row) {
    QTest::newRow(name) << rows << columns << counted << column << enabled << status << state
                        << row;
  };
  add("normal", 4, 1, false, 0, true, true, 0, 0);
  add("hover", 4, 1, false, 0, true, true, 1, 1);
  add("pressed", 4, 1, false, 0, true, true, 2, 2);
  add("state 3 looks disabled", 4, 1, false, 0, true, true, 3, 3);
  add("state 4 paints nothing", 4, 1, false, 0, true, true, 4, -1);
  add("unknown state paints row 0", 4, 1, false, 0, true, true, 9, 0);
  add("disabled by path only", 4, 1, false, 0, false, true, 0, 3);
  add("disabled short strip keeps row 0", 2, 1, true, 0, false, true, 1, 0);
  add("disabled second column", 4, 2, true, 1, false, true, 0, 3);
  add("status off stays on row 0", 4, 2, true, 1, true, false, 2, 0);
}

void ButtonsTest::imageButtonRow() {
  QFETCH(int, rows);
  QFETCH(int, columns);
  QFETCH(bool, counted);
  QFETCH(int, column);
  QFETCH(bool, enabled);
  QFETCH(bool, statusMode);
  QFETCH(int, state);
  QFETCH(int, row);
  const QString strip = spriteFile(dir, rows, columns, {10, 10});
  QImageBtn button(nullptr);
  if (counted) {
    button.setSvg(strip, rows, columns, column);
  } else {
    button.setSvg(strip);
  }
  button.resize(20, 20);
  button.setEnabled(enabled);
  button.setStatus(statusMode);
  button.setBtnState(state);
  QCOMPARE(rowAt(rendered(button), {10, 10}, rows, column), row);
}

void ButtonsTest::imageButtonCentredIconAndOutline() {
  QImageBtn button(spriteFile(dir, 4, 1, {10, 10}), nullptr);
  button.resize(41, 41);
  button.setIconSize(QSize(20, 20), Qt::AlignCenter);
  QCOMPARE(button.iconTarget(), QRect(10, 10, 20, 20));
  QImage image = rendered(button);
  QCOMPARE(rowAt(image, {10, 10}, 4, 0), 0);
  QCOMPARE(image.pixelColor(9, 9).alpha(), 0);
  // The checked outline is anchored at the button's origin, not around the centred icon.
  button.setStatus(false);
  button.setChecked(true);
  image = rendered(button);
  QVERIFY(sameColour(image.pixelColor(0, 10), QColor("#C3C8D5"), 40));
  QVERIFY(image.pixelColor(40, 40).alpha() == 0);
}

void ButtonsTest::stateFollowsMouseAndShowsTip() {
  QImageBtn button(nullptr);
  button.resize(40, 40);
  button.setToolTip(QStringLiteral("tip"));
  button.show();
  QVERIFY(QTest::qWaitForWindowExposed(&button));
  sendEnter(button);
  QCOMPARE(button.btnState(), 1);
  QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QStringLiteral("tip"), hangGuardMs(2000));
  QTest::mousePress(&button, Qt::RightButton, {}, {5, 5});
  QCOMPARE(button.btnState(), 1);  // only the left button counts
  QTest::mousePress(&button, Qt::LeftButton, {}, {5, 5});
  QCOMPARE(button.btnState(), 2);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, {5, 5});
  QCOMPARE(button.btnState(), 1);
  sendLeave(button);
  QCOMPARE(button.btnState(), 0);
  QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), hangGuardMs(2000));
}

void ButtonsTest::textButtonsLeaveIconOutInState4() {
  const QString strip = spriteFile(dir, 4, 1, {10, 10});
  QPushButtonHover hover(nullptr);
  hover.resize(80, 20);
  hover.setSvg(strip, QSize(16, 16), 4, 1, 0, 4);
  hover.setText(QStringLiteral("x"), 12);
  QCOMPARE(rowAt(rendered(hover), {8, 10}, 4, 0), 0);
  hover.setBtnState(1);
  QCOMPARE(rowAt(rendered(hover), {8, 10}, 4, 0), 1);
  hover.setBtnState(4);
  QCOMPARE(rowAt(rendered(hover), {8, 10}, 4, 0), -1);

  QIconButton icon(nullptr);
  icon.resize(80, 20);
  icon.setSvgIcon(strip, QSize(16, 16));
  icon.setEnabled(false);
  QCOMPARE(rowAt(rendered(icon), {8, 10}, 4, 0), 3);
  icon.setEnabled(true);
  icon.setBtnState(4);
  QCOMPARE(rowAt(rendered(icon), {8, 10}, 4, 0), -1);
}

void ButtonsTest::tabsStayOneOfMany() {
  QWidget bar;
  ButtonGroup group;
  QTabControlBtn wireless(QTabControlBtn::Wireless, &bar);
  QTabControlBtn wired(QTabControlBtn::Wired, &bar);
  QTabControlBtn tv(QTabControlBtn::CastToTv, &bar);
  for (QTabControlBtn *tab : {&wireless, &wired, &tv}) {
    tab->resize(120, 36);
    connect(tab, &QPushButton::clicked, &group, &ButtonGroup::buttonClicked);
  }
  const auto selected = [&] {
    return QList<bool>{wireless.isSelect(), wired.isSelect(), tv.isSelect()};
  };
  QTest::mouseClick(&wired, Qt::LeftButton);
  QCOMPARE(selected(), (QList<bool>{false, true, false}));
  QVERIFY(wired.glowEnabled());
  QTest::mouseClick(&tv, Qt::LeftButton);
  QCOMPARE(selected(), (QList<bool>{false, false, true}));
  QVERIFY(!wired.glowEnabled());
  QTest::mouseClick(&tv, Qt::LeftButton);  // the current tab stays selected
  QCOMPARE(selected(), (QList<bool>{false, false, true}));
  QCOMPARE(group.currentButton(), &tv);
  // Selected: the blue gradient pill; otherwise white.
  bar.show();
  QVERIFY(QTest::qWaitForWindowExposed(&bar));
  const QImage on = tv.grab().toImage();  // drawn through the glow effect
  QVERIFY(on.pixelColor(60, 33).blue() > 200 && on.pixelColor(60, 33).red() < 80);
  QVERIFY(sameColour(rendered(wired).pixelColor(60, 33), QColor("#FFFFFF")));
  // setSelect turns the glow on at once; the look follows at the next paint.
  wireless.setSelect(true);
  QVERIFY(wireless.glowEnabled());
}

void ButtonsTest::tabBadgePlacement() {
  QWidget parent;
  parent.resize(300, 120);
  QTabControlBtn tab(QTabControlBtn::Dlna, &parent);
  tab.setGeometry(50, 40, 120, 36);
  tab.hide();
  parent.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent));
  tab.setFlag(true);  // hidden: only stored
  QVERIFY(tab.getFlag());
  QVERIFY(tab.flagBadge()->isHidden());
  tab.show();
  QVERIFY(tab.flagBadge()->isVisible());
  QCOMPARE(tab.flagBadge()->parentWidget(), &parent);
  QCOMPARE(tab.flagBadge()->pos(), QPoint(50 + 120 - 16 - 10, 40 - 10));
  tab.move(80, 60);  // the badge stays until the next placement
  QCOMPARE(tab.flagBadge()->pos(), QPoint(144, 30));
  tab.hide();
  QVERIFY(tab.flagBadge()->isHidden());
  tab.show();
  QCOMPARE(tab.flagBadge()->pos(), QPoint(80 + 120 - 16 - 10, 60 - 10));
  tab.setFlag(false);
  QVERIFY(tab.flagBadge()->isHidden());
}

void ButtonsTest::navigationAndCardButtons() {
  QNavigateBar nav;
  QCOMPARE(nav.size(), QSize(56, 56));
  nav.setSvg(spriteFile(dir, 3, 2, {24, 24}), QSize(24, 24), 3, 2, 0, 1, 2);
  nav.setEnabled(false);
  QCOMPARE(nav.paintedRow(), 0);  // fewer than four rows: no disabled row
  nav.setSvg(spriteFile(dir, 4, 2, {24, 24}), QSize(24, 24), 4, 2, 0, 1, 2);
  QCOMPARE(nav.paintedRow(), 3);
  QCOMPARE(rowAt(rendered(nav), {28, 12}, 4, 1), 3);
  nav.setEnabled(true);
  nav.setSelect(true);
  QCOMPARE(rowAt(rendered(nav), {28, 12}, 4, 1), 2);

  // The device-manager button is a plain push button in state 0, tinted when hovered.
  QDeviceMgrBtn mgr;
  mgr.resize(60, 30);
  mgr.setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF;border:none;}"));
  const QColor plain = rendered(mgr).pixelColor(30, 15);
  QVERIFY(sameColour(plain, QColor("#FFFFFF")));
  mgr.setBtnState(2);
  QVERIFY(rendered(mgr).pixelColor(30, 15).red() < plain.red());

  QUsbDriveBtn filter(QUsbDriveBtn::FilterDriver, true, true);
  QUsbDriveBtn exclusive(QUsbDriveBtn::ExclusiveDriver, false, false);
  QCOMPARE(filter.height(), 76);
  QCOMPARE(exclusive.height(), 94);
  QVERIFY(!filter.recommendedBadge()->isHidden());
  QVERIFY(exclusive.recommendedBadge()->isHidden());
  QVERIFY(filter.styleSheet().contains(QStringLiteral("2px solid #2D73FF")));
  exclusive.setSelect(true);
  QVERIFY(exclusive.title()->styleSheet().contains(QStringLiteral("#2D73FF")));
}

void ButtonsTest::styleSheetButtons() {
  QPushButtonStart start(nullptr, 14);
  QVERIFY(start.styleSheet().startsWith(
      QStringLiteral("QPushButton { color: #FFFFFF; font-size: 14px; border-radius: 4px;")));
  QVERIFY(!start.styleSheet().contains(QStringLiteral("%1")));

  QWidget parent;
  QRoundLine line(&parent, QStringLiteral("#FF0000"), 9);
  QCOMPARE(line.size(), QSize(32, 32));
  QCOMPARE(line.swatchButton()->geometry(), QRect(11, 11, 9, 9));
  QVERIFY(line.swatchButton()->styleSheet().contains(QStringLiteral("border-radius:4.5px")));
  // The swatch ignores the mouse, so a click on it checks the outer button.
  QSignalSpy clicked(&line, &QPushButton::clicked);
  QTest::mouseClick(&line, Qt::LeftButton, {}, {16, 16});
  QVERIFY(line.isChecked());
  QCOMPARE(clicked.count(), 1);
}

void ButtonsTest::compositeButtons() {
  QWidget parent;
  QRoundButton swatch(&parent, QStringLiteral("rgba(255, 0, 0, 50%)"));
  QCOMPARE(swatch.swatchButton()->geometry(), QRect(6, 6, 20, 20));
  QVERIFY(swatch.swatchButton()->styleSheet().contains(
      QStringLiteral("border-radius:2px;background-color: rgba(255, 0, 0, 50%);")));
  QVERIFY(swatch.isCheckable());

  FeebackBtn feedback(nullptr, QColor(0x7F, 0x8A, 0xA0));
  feedback.setGroupNumber(QStringLiteral("123456789"));
  QCOMPARE(feedback.numberButton()->text(), QStringLiteral("123456789"));
  QVERIFY(feedback.caption()->styleSheet().contains(QStringLiteral("color: #7f8aa0;")));
  QCOMPARE(feedback.numberButton()->size(), QSize(62, 16));
  QSignalSpy contact(&feedback, &FeebackBtn::clicked);
  QTest::mouseClick(feedback.numberButton(), Qt::LeftButton);
  QCOMPARE(contact.count(), 1);

  QPushButtonEnter avatar(spriteFile(dir, 4, 1, {10, 10}), 4, 1, 0);
  QSignalSpy info(&avatar, &QPushButtonEnter::signal_showUserInfo);
  sendEnter(avatar);
  sendLeave(avatar);
  QCOMPARE(info.count(), 2);
  QCOMPARE(info.at(0).first().toBool(), true);
  QCOMPARE(info.at(1).first().toBool(), false);
  avatar.setSize(QSize(30, 30));
  QCOMPARE(avatar.size(), QSize(30, 30));
  QCOMPARE(avatar.button()->size(), QSize(30, 30));
}

void ButtonsTest::polymorphicCaption_data() {
  QTest::addColumn<QStringList>("captions");  // normal, hover, selected, selected hover
  QTest::addColumn<bool>("checked");
  QTest::addColumn<bool>("hovered");
  QTest::addColumn<QString>("shown");
  const QStringList onlyNormal{"N", "", "", ""};
  const QStringList noSelected{"N", "H", "", ""};
  const QStringList all{"N", "H", "S", "SH"};
  QTest::newRow("only normal, checked and hovered") << onlyNormal << true << true << "N";
  QTest::newRow("checked hovered falls back to hover") << noSelected << true << true << "H";
  QTest::newRow("checked not hovered falls back to normal") << noSelected << true << false << "N";
  QTest::newRow("all: checked hovered") << all << true << true << "SH";
  QTest::newRow("all: checked") << all << true << false << "S";
  QTest::newRow("all: hovered") << all << false << true << "H";
  QTest::newRow("all: idle") << all << false << false << "N";
}

void ButtonsTest::polymorphicCaption() {
  QFETCH(QStringList, captions);
  QFETCH(bool, checked);
  QFETCH(bool, hovered);
  QFETCH(QString, shown);
  QPolymorphicButton button;
  button.setCheckable(true);
  button.setTxtHover(captions[1]);
  button.setTxtSelected(captions[2]);
  button.setTxtSelected_hover(captions[3]);
  button.setTxtNormal(captions[0]);
  if (hovered) sendEnter(button);
  button.setChecked(checked);
  QCOMPARE(button.text(), shown);
}

void ButtonsTest::switchGeometryAndSignals() {
  QSwitchButton sw;
  sw.resize(100, 40);
  sw.ensurePolished();
  QCOMPARE(sw.trackArea(), QRect(20, 8, 60, 24));
  QCOMPARE(sw.knobArea(), QRect(22, 10, 20, 20));
  QCOMPARE(sw.slide().endValue().toInt(), 79 - 22);
  QCOMPARE(sw.sizeHint(), QSize(60, 24));
  QSignalSpy toggled(&sw, &QSwitchButton::toggled);
  sw.setChecked(true);
  sw.setChecked(true);
  QCOMPARE(toggled.count(), 1);
  QTRY_COMPARE_WITH_TIMEOUT(sw.knobArea().left(), 57, hangGuardMs(2000));
  // A state set before the first geometry pass is honoured: the knob stands on its side at
  // once instead of sliding in from the widget's edge.
  QSwitchButton early;
  early.setChecked(true);
  early.resize(100, 40);
  early.ensurePolished();
  QCOMPARE(early.knobArea().left(), 57);
  QCOMPARE(early.slide().state(), QAbstractAnimation::Stopped);
  // With text, the text, spacing and track are centred as one group.
  QSwitchButton labelled;
  labelled.setText(QStringLiteral("Label"));
  labelled.resize(200, 40);
  labelled.ensurePolished();
  const int tw = labelled.fontMetrics().horizontalAdvance(QStringLiteral("Label"));
  QCOMPARE(labelled.textArea().left(), (200 - labelled.textArea().width() - 4 - 60) / 2);
  QVERIFY(qAbs(labelled.textArea().width() - tw) <= 2);
  QCOMPARE(labelled.trackArea().left(), labelled.textArea().right() + 4);
}

void ButtonsTest::switchReversesMidSlide() {
  QSwitchButton sw;
  sw.resize(100, 40);
  sw.ensurePolished();
  sw.setChecked(true);
  QTRY_VERIFY_WITH_TIMEOUT(sw.knobArea().left() > 22, hangGuardMs(2000));
  if (sw.slide().state() != QAbstractAnimation::Running) {
    QSKIP("the slide finished before it could be reversed (machine under load)");
  }
  sw.setChecked(false);
  const int reached = sw.knobArea().left();
  QVERIFY(reached > 22 && reached <= 57);  // no jump to either end
  QCOMPARE(sw.slide().direction(), QAbstractAnimation::Backward);
  QTRY_COMPARE_WITH_TIMEOUT(sw.knobArea().left(), 22, hangGuardMs(2000));
}

void ButtonsTest::switchClickRules() {
  QSwitchButton sw;
  sw.resize(100, 40);
  QSignalSpy clicked(&sw, &QSwitchButton::clicked);
  sw.setEnabled(false);
  QTest::mouseClick(&sw, Qt::LeftButton, {}, {50, 20});
  QCOMPARE(clicked.count(), 0);
  sw.setEnabled(true);
  QTest::mousePress(&sw, Qt::LeftButton, {}, {50, 20});
  QTest::mouseRelease(&sw, Qt::LeftButton, {}, {150, 20});  // released outside
  QCOMPARE(clicked.count(), 0);
  QVERIFY(!sw.isChecked());
  QTest::mouseClick(&sw, Qt::LeftButton, {}, {50, 20});
  QCOMPARE(clicked.count(), 1);
  QCOMPARE(clicked.first().first().toBool(), true);
  QVERIFY(sw.isChecked());
}

void ButtonsTest::busyBarOffsets() {
  QProgressAtion bar;
  bar.resize(300, 8);
  QCOMPARE(bar.highlightOffset(), -160);
  QList<int> seen;
  for (int i = 0; i < 400; ++i) {
    bar.slot_update();
    seen << bar.highlightOffset();
  }
  // -160 + 3 * 184 = 392 is the first offset at or past 390; then back to -90.
  QCOMPARE(seen[182], 389);
  QCOMPARE(seen[183], 392);
  QCOMPARE(seen[184], -90);
  QCOMPARE(seen[184 + 160], 390);
  QCOMPARE(seen[184 + 161], -90);
  QVERIFY(!bar.isAnimating());
  bar.setInterval(50);
  QVERIFY(bar.isAnimating());
  QCOMPARE(bar.intervalMs(), 50);
  bar.showAnimation(false);
  QVERIFY(!bar.isAnimating());
  // Rounder bar corners; the highlight (here still left of the bar) keeps its own 4 px clip.
  QProgressAtion fresh;
  fresh.resize(300, 16);
  fresh.setRounded(8);
  const QImage image = rendered(fresh);
  QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
  QVERIFY(sameColour(image.pixelColor(150, 8), QColor("#4378FF"), 4));
}

void ButtonsTest::loadingButtonLayout() {
  QLoadingButton button(QStringLiteral("Go"));
  button.resize(100, 40);
  button.ensurePolished();  // the layout pass runs at polish and on resize events
  const QSize text = button.fontMetrics().size(Qt::TextSingleLine, QStringLiteral("Go"));
  const int centred = (100 - text.width()) / 2;
  QCOMPARE(button.textArea().left(), centred);
  button.setLoadingIcon(QStringLiteral(":/Img/res/loadServiceIcon.svg"), QSize(16, 16));
  button.setLoading(true);
  const int iconLeft = centred - (6 + 16) / 2;
  QCOMPARE(button.iconArea(), QRect(iconLeft, (40 - 16) / 2, 16, 16));
  QCOMPARE(button.textArea().left(), iconLeft + 16 - 1 + 6);
  button.setLoading(false);
  QCOMPARE(button.textArea().left(), centred);

  QLoadingButton iconOnly;
  iconOnly.resize(100, 40);
  iconOnly.setLoadingIcon(QStringLiteral(":/Img/res/loadServiceIcon.svg"), QSize(16, 16));
  iconOnly.setLoading(true);
  QCOMPARE(iconOnly.iconArea(), QRect(42, 12, 16, 16));
  // No background colours: only the icon is drawn.
  QCOMPARE(rendered(iconOnly).pixelColor(2, 2).alpha(), 0);
  iconOnly.setBgColors(QColor("#2D73FF"), QColor(), QColor(), QColor());
  QVERIFY(sameColour(rendered(iconOnly).pixelColor(10, 20), QColor("#2D73FF"), 4));
}

void ButtonsTest::loadingButtonClickAndSpin() {
  QLoadingButton button(QStringLiteral("Go"));
  button.resize(100, 40);
  QSignalSpy clicked(&button, &QLoadingButton::clicked);
  QTest::mousePress(&button, Qt::LeftButton, {}, {50, 20});
  QVERIFY(button.isPressed());
  QTest::mouseRelease(&button, Qt::LeftButton, {}, {150, 20});
  QVERIFY(!button.isPressed());
  QCOMPARE(clicked.count(), 0);
  QTest::mouseClick(&button, Qt::LeftButton, {}, {50, 20});
  QCOMPARE(clicked.count(), 1);
  button.setEnabled(false);
  QTest::mouseClick(&button, Qt::LeftButton, {}, {50, 20});
  QCOMPARE(clicked.count(), 1);
  // The icon spins only while the button is shown.
  button.setLoading(true);
  QVERIFY(!button.isSpinning());
  button.show();
  QVERIFY(button.isSpinning());
  button.hide();
  QVERIFY(!button.isSpinning());
}

QTEST_MAIN(ButtonsTest)
#include "buttons_test.moc"
