// The shadow window and base dialog: dragging by the caption, double-click maximise, first
// show placement, sizes with the caption, the close signal, and the window helpers.
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <sys/utsname.h>

#include "qtessella/MacWindowHelpers.h"
#include "qtessella/QShadowWindow.h"

namespace {

// Presses, moves and releases the left (or other) button through the window system, so the
// application's own button state is what a real drag gives.
// The release happens where the pointer is, wherever the window went meanwhile.
void drag(QWidget &window, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
  QWindow *handle = window.windowHandle();
  QTest::mousePress(handle, button, Qt::NoModifier, from);
  const QPoint pointer = window.mapToGlobal(to);
  QTest::mouseMove(handle, to);
  QTest::mouseRelease(handle, button, Qt::NoModifier, window.mapFromGlobal(pointer));
}

QWidget *addCaption(QShadowWindow &window) {
  auto *caption = new QWidget(window.centralWidget());
  caption->setGeometry(0, 0, 400, 28);
  window.setTitleBar(caption);
  return caption;
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void firstShadowWindowSetsTheCaptionMetrics() {
    QShadowWindow window;
    QCOMPARE(g_MacDefaultTitleHight, 28);
    QCOMPARE(g_MacDefaultButtonWidth, 14);
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("MAIN_CENTRAL_WIDGET"));
  }

  void draggingTheCaptionMovesTheWindow() {
    QShadowWindow window;
    window.setGeometry(100, 100, 400, 300);
    addCaption(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    drag(window, {20, 10}, {70, 40});
    QCOMPARE(window.pos(), start + QPoint(50, 30));

    // A right press or a press outside the caption does not drag.
    drag(window, {20, 10}, {70, 40}, Qt::RightButton);
    drag(window, {20, 200}, {70, 240});
    QCOMPARE(window.pos(), start + QPoint(50, 30));
  }

  void fullScreenWindowsDoNotDrag() {
    QShadowWindow window;
    addCaption(window);
    window.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    drag(window, {20, 10}, {70, 40});
    QCOMPARE(window.pos(), start);
  }

  void doubleClickOnTheLatestCaptionTogglesMaximised() {
    QShadowWindow window;
    window.resize(400, 300);
    QWidget *first = addCaption(window);
    QWidget *second = addCaption(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseDClick(first, Qt::LeftButton, Qt::NoModifier, {5, 5});
    QVERIFY(!window.isMaximized());
    QTest::mouseDClick(second, Qt::LeftButton, Qt::NoModifier, {5, 5});
    QTRY_VERIFY(window.isMaximized());
    QTest::mouseDClick(second, Qt::LeftButton, Qt::NoModifier, {5, 5});
    QTRY_VERIFY(!window.isMaximized());
  }

  void dialogSizesAddTheCaptionHeight() {
    QShadowWindow metrics;  // the first shadow window measures the caption
    QBaseDialog built;
    built.createTitleBar(QStringLiteral("Settings"));
    built.setFixedSize(400, 300);
    QCOMPARE(built.size(), QSize(400, 328));

    QBaseDialog given;
    given.setTitleBar(new QWidget(&given));
    given.setFixedSize(400, 300);
    QCOMPARE(given.size(), QSize(400, 300));
  }

  void closeSignalOnlyWithOwnCaption() {
    QBaseDialog system;
    QSignalSpy systemSpy(&system, &QBaseDialog::signalClose);
    system.show();
    system.close();
    QCOMPARE(systemSpy.count(), 0);

    QBaseDialog captioned;
    captioned.createTitleBar(QStringLiteral("About"));
    QSignalSpy spy(&captioned, &QBaseDialog::signalClose);
    captioned.show();
    captioned.slot_btn_closed();
    QCOMPARE(spy.count(), 1);
    QVERIFY(!captioned.isVisible());
  }

  void dialogDragNeedsMoveEnabledButDoubleClickDoesNot() {
    QShadowWindow metrics;
    QBaseDialog dialog;
    QWidget *caption = dialog.createTitleBar(QStringLiteral("Move me"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addStretch();
    dialog.setGeometry(200, 200, 300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    drag(dialog, {30, 10}, {50, 25});
    QCOMPARE(dialog.pos(), start + QPoint(20, 15));

    dialog.setEnableMove(false);
    drag(dialog, {30, 10}, {80, 60});
    QCOMPARE(dialog.pos(), start + QPoint(20, 15));
    dialog.setEnableDoubleClickMaximized(true);
    QTest::mouseDClick(caption, Qt::LeftButton, Qt::NoModifier, {5, 5});
    QTRY_VERIFY(dialog.isMaximized());
  }

  void firstShowCentresOnTheMainWindowOnce() {
    QWidget main;
    main.setGeometry(100, 100, 800, 600);
    qApp->setProperty("MainWindow", QVariant::fromValue<QObject *>(&main));
    auto *dialog = new QBaseDialog(&main);
    dialog->resize(200, 100);
    dialog->show();
    QCOMPARE(dialog->pos(), QPoint(100 + 300, 100 + 250 + 22));
    dialog->hide();
    dialog->move(10, 10);
    dialog->show();
    QCOMPARE(dialog->pos(), QPoint(10, 10));  // placed on the first show only

    // A parent that is not the main window: centred on it, 22 pixels higher.
    QWidget other;
    other.setGeometry(0, 0, 400, 300);
    QBaseDialog child(&other);
    child.resize(100, 100);
    child.show();
    QCOMPARE(child.pos(), QPoint(150, 100 - 22));
    qApp->setProperty("MainWindow", QVariant());
  }

  void longTitlesAreElidedInCaptionAndWindowTitle() {
    QBaseDialog dialog;
    dialog.createTitleBar(QString());
    dialog.resize(200, 100);
    const QString title(200, QLatin1Char('x'));
    dialog.setWindowTitle(title);
    QVERIFY(dialog.captionLabel()->text().endsWith(QChar(0x2026)));
    QCOMPARE(dialog.windowTitle(), dialog.captionLabel()->text());
  }

  void windowHelpers() {
    QWidget window;
    window.resize(200, 100);
    const WId id = window.winId();
    QCOMPARE(windowForNativeId(id), &window);
    QCOMPARE(hideTitlebar(id), kWindowMaskResizable);
    QCOMPARE(hideTitlebar(id), kWindowMaskResizable | kWindowMaskFullSizeContent);
    window.setFixedSize(200, 100);
    QCOMPARE(hideTitlebar(id), kWindowMaskFullSizeContent);
    QCOMPARE(hideTitlebar(0), 0ul);

    setEnableMacBtn(id, MAC_SYSTEM_BUTTON(3), false);
    for (int button = 0; button < 3; ++button) {
      QVERIFY(isMacBtnEnabled(id, MAC_SYSTEM_BUTTON(button)));
    }
    setEnableMacBtn(id, MAC_SYSTEM_BUTTON_ZOOM, false);
    QVERIFY(!isMacBtnEnabled(id, MAC_SYSTEM_BUTTON_ZOOM));
    makeWindowStayInCurrentSpace(0);

    QVERIFY(!isClickDockQuit());
    utsname names{};
    QCOMPARE(::uname(&names), 0);
    const MacSystemVersion version = macOSVersion();
    QVERIFY(QString::fromLatin1(names.release)
                .startsWith(QStringLiteral("%1.%2.").arg(version.major).arg(version.minor)));
  }

  void shadowWindowFixedSizeFollowsZoomOrSize() {
    QShadowWindow window;
    window.resize(300, 200);
    QVERIFY(!window.isFixedSizeWindow());
    setEnableMacBtn(window.winId(), MAC_SYSTEM_BUTTON_ZOOM, false);
    QVERIFY(window.isFixedSizeWindow());
    QShadowWindow fixed;
    fixed.setFixedSize(300, 200);
    QVERIFY(fixed.isFixedSizeWindow());
  }

  void zoomClickTogglesMaximised() {
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    simulateZoomButtonClick(window.winId());
    QTRY_VERIFY(window.isMaximized());
    simulateZoomButtonClick(window.winId());
    QTRY_VERIFY(!window.isMaximized());
  }

  void autostartEntryIsWrittenAndKept() {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString file = config.filePath("autostart/com.zephremote.autostart.desktop");
    setMacAutoStart(QStringLiteral("/ignored"), true);
    QFile enabled(file);
    QVERIFY(enabled.open(QIODevice::ReadOnly));
    const QString on = QString::fromUtf8(enabled.readAll());
    QVERIFY(on.contains(QStringLiteral("Hidden=false")));
    QVERIFY(on.contains(QStringLiteral("Exec=\"%1\"")
                            .arg(QDir::cleanPath(QCoreApplication::applicationFilePath()))));
    enabled.close();

    setMacAutoStart(QStringLiteral("/ignored"), false);
    QVERIFY(QFile::exists(file));  // disabled, never removed
    QFile disabled(file);
    QVERIFY(disabled.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(disabled.readAll()).contains(QStringLiteral("Hidden=true")));

    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (!validator.isEmpty()) {
      QProcess check;
      check.start(validator, {file});
      QVERIFY(check.waitForFinished());
      QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
    }
    qunsetenv("XDG_CONFIG_HOME");
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
