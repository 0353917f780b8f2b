// The button family: tool-bar status table, image and text buttons, default buttons,
// navigation and tab buttons, the right-icon button and the device entry.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "control_fixture.h"
#include "controlUI/default_button.h"
#include "controlUI/image_button.h"
#include "controlUI/left_nav_button.h"
#include "controlUI/push_button_transp_border.h"
#include "controlUI/tab_button.h"
#include "controlUI/text_button_with_icon.h"
#include "controlUI/text_button_with_icon2.h"
#include "controlUI/text_button_with_right_icon.h"
#include "controlUI/tool_bar_push_button.h"
#include "controlUI/unbind_machine_push_button.h"
#include "main/global_texts.h"

using namespace controlui_test;
using Status = QProxyStyleBaseButton::QButtonStatus;

namespace {
const QColor kRed("#D02020"), kGreen("#20A020"), kBlue("#2040D0"), kGrey("#808080"),
    kYellow("#E0C000");

// Row of the strip cell painted at `point` of a tool-bar button using column 1.
int rowAt(const QImage &image, QPoint point, int rows) {
  for (int row = 0; row < rows; ++row) {
    if (sameColour(image.pixelColor(point), cellColour(row, 1))) return row;
  }
  return -1;
}
}  // namespace

class ButtonTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir;

 private slots:
  void toolBarStatus_data();
  void toolBarStatus();
  void toolBarTwoRowStrip();
  void imageButtonIconAndMask();
  void textButtonPressCanBeBlocked();
  void textButton2WidthFollowsText();
  void defaultButtonBody();
  void defaultButtonSpinner();
  void defaultButtonBubble();
  void navigationAndTabButtons();
  void navigationReleasedOnDeactivation();
  void rightIconButtonSizesToText();
  void borderedButtonScheme();
  void deviceEntry_data();
  void deviceEntry();
  void deviceEntryCutsThisComputersName();
};

void ButtonTest::toolBarStatus_data() {
  QTest::addColumn<bool>("checked");
  QTest::addColumn<bool>("checkedBackground");
  QTest::addColumn<int>("status");
  QTest::addColumn<QColor>("background");
  QTest::addColumn<int>("row");
  const auto add = [](const char *name, bool checked, bool bk, int status, QColor colour,
                      int row) { QTest::newRow(name) << checked << bk << status << colour << row; };
  add("normal", false, false, 0, kRed, 0);
  add("hover", false, false, 1, kGreen, 1);
  add("pressed", false, false, 2, kBlue, 2);
  add("disabled uses row 2", false, false, 3, kGrey, 2);
  add("focus like hover", false, false, 4, kGreen, 1);
  add("checked idle", true, true, 0, kYellow, 2);
  add("checked hover", true, true, 1, kGreen, 2);
  add("checked pressed", true, true, 2, kBlue, 2);
  add("checked disabled", true, true, 3, kYellow, 2);
  add("checked without colour keeps normal", true, false, 1, kRed, 2);
}

void ButtonTest::toolBarStatus() {
  QFETCH(bool, checked);
  QFETCH(bool, checkedBackground);
  QFETCH(int, status);
  QFETCH(QColor, background);
  QFETCH(int, row);
  QToolBarPushButton button(nullptr, spriteFile(dir, 4, 3, {24, 24}), 4, 3, 1);
  button.resize(80, 80);
  button.setCheckable(true);
  button.setChecked(checked);
  button.setBkNomalColor(kRed);
  button.setBkHoverColor(kGreen);
  button.setBkPressColor(kBlue);
  button.setBkDisabledColor(kGrey);
  if (checkedBackground) button.setBkCheckedColor(kYellow);
  const QImage image = paintStatus(button.buttonStyle(), button, Status(status));
  QVERIFY(sameColour(image.pixelColor(0, 0), background));
  QCOMPARE(rowAt(image, {40, 22}, 4), row);  // icon 24 x 24 centred, 10 px from the top
}

void ButtonTest::toolBarTwoRowStrip() {
  QToolBarPushButton button(nullptr, spriteFile(dir, 2, 3, {24, 24}), 2, 3, 1);
  button.resize(80, 80);
  button.setBkNomalColor(kRed);
  button.setBkDisabledColor(kGrey);
  button.setCheckable(true);
  for (int status : {0, 1, 2, 4}) {
    QCOMPARE(rowAt(paintStatus(button.buttonStyle(), button, Status(status)), {40, 22}, 2), 0);
  }
  QImage image = paintStatus(button.buttonStyle(), button, QProxyStyleBaseButton::StatusDisabled);
  QCOMPARE(rowAt(image, {40, 22}, 2), 1);
  QVERIFY(sameColour(image.pixelColor(0, 0), kGrey));
  button.setChecked(true);
  button.buttonStyle()->setEnabled(false);  // the style's own flag disables too, even checked
  image = paintStatus(button.buttonStyle(), button, QProxyStyleBaseButton::StatusNormal);
  QCOMPARE(rowAt(image, {40, 22}, 2), 1);
  QVERIFY(sameColour(image.pixelColor(0, 0), kGrey));
}

void ButtonTest::imageButtonIconAndMask() {
  QImageButton button(nullptr, spriteFile(dir, 4, 2, {24, 24}), 4, 2, 1);
  button.resize(24, 24);
  // An icon as large as the button fills it, with no background under it.
  QImage image = paintStatus(button.buttonStyle(), button, QProxyStyleBaseButton::StatusHover);
  QVERIFY(sameColour(image.pixelColor(0, 0), cellColour(1, 1)));
  QVERIFY(sameColour(image.pixelColor(23, 23), cellColour(1, 1)));
  // A smaller icon sits centred from the cell size over the rounded hover background.
  button.resize(40, 40);
  image = paintStatus(button.buttonStyle(), button, QProxyStyleBaseButton::StatusHover);
  QVERIFY(sameColour(image.pixelColor(20, 20), cellColour(1, 1)));
  QVERIFY(sameColour(image.pixelColor(4, 20), QColor("#E8F2FE")));
  // The mask covers the whole button in the status row (limited to its rows), same column.
  const QString mask = spriteFile(dir, 2, 2, {10, 10});
  button.setMask(mask, 2, 2);
  image = paintStatus(button.buttonStyle(), button, QProxyStyleBaseButton::StatusDisabled);
  QVERIFY(sameColour(image.pixelColor(20, 20), cellColour(1, 1)));
  QVERIFY(sameColour(image.pixelColor(6, 6), cellColour(1, 1)));
}

void ButtonTest::textButtonPressCanBeBlocked() {
  QTextButtonWithIcon button(nullptr, spriteFile(dir, 1, 1, {16, 16}), 1, 1, 0);
  button.resize(100, 32);
  QSignalSpy clicked(&button, &QAbstractButton::clicked);
  button.setPressEventEnabled(false);
  QTest::mouseClick(&button, Qt::LeftButton, {}, {50, 16});
  QCOMPARE(clicked.count(), 0);
  button.setPressEventEnabled(true);
  QTest::mouseClick(&button, Qt::LeftButton, {}, {50, 16});
  QCOMPARE(clicked.count(), 1);
}

void ButtonTest::textButton2WidthFollowsText() {
  QTextButtonWithIcon2 button(nullptr, spriteFile(dir, 4, 1, {16, 16}), 4, 1, 0);
  button.resize(20, 30);
  button.setIconSize({16, 16});
  button.setAutoResizeAccordingFromText(true);
  const QString text = QStringLiteral("Projection history");
  button.setText(text);
  QCOMPARE(button.width(), button.fontMetrics().horizontalAdvance(text) + 10 + 10 + 16);
  QCOMPARE(button.height(), 30);
  // A wider button keeps its width.
  QTextButtonWithIcon2 wide(nullptr, QString(), 1, 1, 0);
  wide.resize(400, 30);
  wide.setAutoResizeAccordingFromText(true);
  wide.setText(text);
  QCOMPARE(wide.width(), 400);
}

void ButtonTest::defaultButtonBody() {
  const QColor a("#52A1FB"), b("#347BF6");
  QBluePushButtonRound3 button(nullptr);
  button.resize(120, 40);
  QImage image = rendered(button);
  QVERIFY(sameColour(image.pixelColor(2, 2), a, 12));      // the first colour at the corner
  QVERIFY(sameColour(image.pixelColor(110, 35), b, 3));    // plain second colour past half
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QApplication::sendEvent(&button, &enter);
  QCOMPARE(button.currentStatus(), 1);
  // Each state but normal lays white over the gradient: 38 hover, 15 pressed, 102 disabled.
  const auto over = [&b](int alpha) {
    return QColor(b.red() + (255 - b.red()) * alpha / 255,
                  b.green() + (255 - b.green()) * alpha / 255,
                  b.blue() + (255 - b.blue()) * alpha / 255);
  };
  QVERIFY(sameColour(rendered(button).pixelColor(110, 35), over(38), 3));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &press);
  QCOMPARE(button.currentStatus(), 2);
  QVERIFY(sameColour(rendered(button).pixelColor(110, 35), over(15), 3));
  button.setEnabled(false);
  QVERIFY(sameColour(rendered(button).pixelColor(110, 35), over(102), 3));
  // One colour: a flat body without brightening.
  QDefaultButton flat(nullptr, {kRed}, {kRed}, {kRed}, {kRed}, 3, Qt::white, Qt::white,
                      Qt::white, Qt::white);
  flat.resize(120, 40);
  QApplication::sendEvent(&flat, &enter);
  QVERIFY(sameColour(rendered(flat).pixelColor(110, 35), kRed));
  // Disabled: the status stays 3 whatever the mouse does.
  flat.setEnabled(false);
  QApplication::sendEvent(&flat, &enter);
  QCOMPARE(flat.currentStatus(), 3);
  flat.setEnabled(true);
  QCOMPARE(flat.currentStatus(), 0);
}

void ButtonTest::defaultButtonSpinner() {
  QDefaultButton button(nullptr);
  button.resize(120, 40);
  button.startLoading();
  QVERIFY(button.isLoading());
  QList<int> angles;
  for (int tick = 0; tick < 12; ++tick) {
    button.onLoadTimer();
    angles << button.spinnerAngle();
  }
  QCOMPARE(angles, (QList<int>{36, 72, 108, 144, 180, 216, 252, 288, 324, 360, 0, 36}));
  button.stopLoading();
  QCOMPARE(button.spinnerAngle(), 0);
  QVERIFY(!button.isLoading());
}

void ButtonTest::defaultButtonBubble() {
  QWidget window;
  window.resize(300, 200);
  QDefaultButton button(&window);
  button.setGeometry(50, 50, 120, 40);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(button.toolTipText(), QString());
  button.setToolTipText(QStringLiteral("Cast on the local network"));
  QCOMPARE(button.toolTipText(), QStringLiteral("Cast on the local network"));
  QVERIFY(button.helpBubble() != nullptr && button.helpBubble()->isHidden());
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QApplication::sendEvent(&button, &enter);
  QVERIFY(button.helpBubble()->isVisible());
  QCOMPARE(button.helpBubble()->pos(), button.mapToGlobal(QPoint(60 - 28, 40 + 2)));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&button, &leave);
  QVERIFY(button.helpBubble()->isHidden());
  QVipDefaultButton vip(&window);
  vip.setToolTipText(QStringLiteral("Cloud cast"));
  QCOMPARE(vip.toolTipText(), QStringLiteral("Cloud cast"));
}

void ButtonTest::navigationAndTabButtons() {
  QLeftNavButton nav(nullptr, spriteFile(dir, 4, 2, {20, 20}), 4, 2, 0);
  nav.resize(160, 40);
  nav.setText(QStringLiteral("Receive"));
  nav.setChecked(true);
  // A checked entry reaches the style as pressed and shows the blue highlight and row 2.
  QImage image = paintStatus(nav.buttonStyle(), nav, QProxyStyleBaseButton::StatusPressed);
  QVERIFY(sameColour(image.pixelColor(4, 20), QColor("#1277FF")));
  QVERIFY(sameColour(image.pixelColor(20, 20), cellColour(2, 0)));
  nav.setLeftBottomNavStyle(true);
  image = paintStatus(nav.buttonStyle(), nav, QProxyStyleBaseButton::StatusNormal);
  QVERIFY(sameColour(image.pixelColor(4, 20), QColor("#1277FF")));
  nav.setBkgroundShow(false);
  image = paintStatus(nav.buttonStyle(), nav, QProxyStyleBaseButton::StatusPressed);
  QCOMPARE(image.pixelColor(4, 20).alpha(), 0);

  QTabButton tab(nullptr);
  tab.resize(80, 30);
  tab.setText(QStringLiteral("Mine"));
  tab.setChecked(true);
  image = rendered(tab);
  QVERIFY(sameColour(image.pixelColor(40, 29), QColor("#347BF6")));
  QVERIFY(sameColour(image.pixelColor(40, 28), QColor("#347BF6")));
  tab.setChecked(false);
  QCOMPARE(rendered(tab).pixelColor(40, 29).alpha(), 0);
}

void ButtonTest::navigationReleasedOnDeactivation() {
  QLeftNavButton nav(nullptr, QString(), 1, 1, 0);
  nav.setDown(true);
  emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  QVERIFY(nav.isDown());
  emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
  QVERIFY(!nav.isDown());
}

void ButtonTest::rightIconButtonSizesToText() {
  QTextButtonWithRightIcon button(nullptr, spriteFile(dir, 1, 1, {16, 16}), 1, 1, 0);
  button.resize(10, 28);
  button.setMidPadding(8);
  button.setAutoFixSize(true);
  const QString text = QStringLiteral("Expand all");
  button.setText(text);
  QCOMPARE(button.width(), button.fontMetrics().size(Qt::TextSingleLine, text).width() + 16 + 8);
  QCOMPARE(button.height(), 28);
  // A sprite that does not load: the text alone.
  QTextButtonWithRightIcon bare(nullptr, QStringLiteral(":/no/such.svg"), 1, 1, 0);
  bare.resize(10, 28);
  bare.setMidPadding(8);
  bare.setAutoFixSize(true);
  bare.setText(text);
  QCOMPARE(bare.width(), bare.fontMetrics().size(Qt::TextSingleLine, text).width());
}

void ButtonTest::borderedButtonScheme() {
  QPushButtonTranspBorder button(QPushButtonTranspBorder::BlueFill, nullptr);
  button.resize(100, 36);
  QImage image = paintStatus(button.buttonStyle(), button, QProxyStyleBaseButton::StatusHover);
  QVERIFY(sameColour(image.pixelColor(50, 18), QColor("#1A88FF")));
  QVERIFY(!sameColour(image.pixelColor(50, 0), QColor("#1A88FF")));  // the white border inside
  image = paintStatus(button.buttonStyle(), button, QProxyStyleBaseButton::StatusNormal);
  QVERIFY(sameColour(image.pixelColor(50, 0), QColor("#007AFF")));
  button.setBgColor(kRed, kRed, kRed, kRed);
  button.setButtonType(QPushButtonTranspBorder::RedFill);
  image = paintStatus(button.buttonStyle(), button, QProxyStyleBaseButton::StatusNormal);
  QVERIFY(sameColour(image.pixelColor(50, 18), QColor("#EE4C4C")));
}

void ButtonTest::deviceEntry_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<bool>("bound");
  QTest::addColumn<QColor>("colour");
  QTest::addColumn<bool>("suffix");
  QTest::newRow("this computer, bound") << "111 222" << true << QColor("#347BF6") << true;
  QTest::newRow("this computer, unbound") << "111 222" << false << QColor("#FF9334") << true;
  QTest::newRow("another device") << "999 000" << true << QColor("#2E323D") << false;
}

void ButtonTest::deviceEntry() {
  QFETCH(QString, code);
  QFETCH(bool, bound);
  QFETCH(QColor, colour);
  QFETCH(bool, suffix);
  g_nativeDeviceConnectionCode.set(QStringLiteral("111 222"));
  CRemoteDevice device;
  device.connectionCode = code;
  device.deviceName = QStringLiteral("Studio");
  device.remark = QStringLiteral("Desk");
  device.isBind = bound;
  QUnbindMachinePushButton entry(nullptr, device);
  entry.resize(280, 50);
  QCOMPARE(entry.height(), 50);
  const QImage image = rendered(entry);
  const QRect name = inkBox(image, colour);
  QVERIFY2(!name.isEmpty(), "the name shows in its colour");
  QVERIFY(name.top() >= 6 && name.bottom() <= 25);
  QFont font = entry.font();
  font.setPixelSize(14);
  const int plain = QFontMetrics(font).horizontalAdvance(QStringLiteral("Desk"));
  QCOMPARE(name.width() > plain + 8, suffix);  // the suffix widens the name
  entry.setDisplayModel(0);
  QCOMPARE(entry.height(), 28);
  entry.setDisplayModel(5);  // unknown models keep their height and draw nothing
  QCOMPARE(entry.height(), 28);
  QCOMPARE(rendered(entry).pixelColor(100, 10).alpha(), 0);
}

void ButtonTest::deviceEntryCutsThisComputersName() {
  g_nativeDeviceConnectionCode.set(QStringLiteral("111 222"));
  CRemoteDevice device;
  device.connectionCode = QStringLiteral("111 222");
  device.deviceName = QStringLiteral("A very long computer name that goes on and on");
  device.isBind = true;
  QUnbindMachinePushButton entry(nullptr, device);
  entry.resize(600, 50);
  const QRect name = inkBox(rendered(entry), QColor("#347BF6"));
  QFont font = entry.font();
  font.setPixelSize(14);
  const int suffix = QFontMetrics(font).horizontalAdvance(QStringLiteral("（本机）"));
  QVERIFY2(name.width() <= 130 + suffix + 2, qPrintable(QString::number(name.width())));
  QVERIFY(name.width() > 100);
}

QTEST_MAIN(ButtonTest)
#include "button_test.moc"
