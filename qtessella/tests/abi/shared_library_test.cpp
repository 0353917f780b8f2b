// The shipped libQTessella.so.1 as an outside program meets it: its name, what it exports,
// and classes derived across the library boundary.
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "qtessella/QPushButtonSc.h"
#include "qtessella/QShadowWindow.h"

namespace {

class EnterButton : public QPushButtonSc {
 public:
  EnterButton() : QPushButtonSc(BackgroundBlue, QStringLiteral("Enter"), {90, 32}, nullptr) {}
  int filtered = 0;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    ++filtered;
    return QPushButtonSc::eventFilter(watched, event);
  }
};

class FeedbackDialog : public QBaseDialog {
 public:
  FeedbackDialog() { createTitleBar(QStringLiteral("Feedback")); }
  int closeRequests = 0;
  void slot_btn_closed() override {
    ++closeRequests;
    QBaseDialog::slot_btn_closed();
  }
};

QString run(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished();
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class SharedLibraryTest : public QObject {
  Q_OBJECT

 private slots:
  void sonameIsVersionOne() {
    const QString dynamic = run("readelf", {"-d", QStringLiteral(QTESSELLA_LIBRARY_FILE)});
    QVERIFY(dynamic.contains(QStringLiteral("Library soname: [libQTessella.so.1]")));
  }

  void exportsOnlyTheLibrarysOwnSymbols() {
    const QString symbols =
        run("nm", {"-DC", "--defined-only", QStringLiteral(QTESSELLA_LIBRARY_FILE)});
    const QRegularExpression own(QStringLiteral(
        R"(^(?:(?:vtable for |typeinfo for |typeinfo name for |non-virtual thunk to )?)"
        R"((?:bool )?(?:QImageHelper|QIconEngineSc|CRenderEngine|QProxyStyleBaseButton|)"
        R"(QStyleImageButton|QStyleWhiteButton|QStyleBlueButton|QStyleLinkButton|QPushButtonSc|)"
        R"(QLinkPushButtonSc|QSvgLabelSc|QRotateCtrlSc|QProgressSc|QShadowWindow|QBaseDialog|)"
        R"(QCheckBoxSc|CJsoncpp|usyshelper|QSuspendedScrollBar|QMenuStyleSc|QMenuSc|QLineEditSc|)"
        R"(QTextEditSc|QSearchEditSc|QComboBoxScPopupList|QComboBoxScPopupMenu|QComboBoxSc|)"
        R"(QComboBoxStyleSc|MessageBoxView|QZephProgressMessageBox|QProgressEx|CRSAWrapper|)"
        R"(DESStream3|UrlHelper|Base64|QShadowSc|QShadow|MyCookieJar|QZephWebEngineView|)"
        R"(QZephWebEnginePage|QMyInterceptor|QZephWebBase|QBaseButton|QPushButtonEx|)"
        R"(QHelpLinkButtonStyle|QStyleSliderSc|QSliderSc|QStyleTab|QTabWidgetSc|ZephCheckBox|)"
        R"(QCheckBoxEx|QZephLineEdit|QTextEditEx|QZephSearchEdit|QTextEditFlashLog|mevent|)"
        R"(CustomModelItem|CustomTableModel|CustomItemDelegate|coldata|CustomHeaderView|)"
        R"(QRubberBandSc|CustomTableView|BaseModelItem|BaseTableModel|BaseItemDelegate|)"
        R"(ZephHeaderView|ZephTableView|ZephTableViewWidget|ZephTableViewEx)\b|)"
        R"((?:NinePatch|makeWindowStayInCurrentSpace|hideTitlebar|SetTitleBarHide|)"
        R"(simulateZoomButtonClick|setEnableMacBtn|isMacBtnEnabled|setSysButtonsPadding|)"
        R"(macOSVersion|isClickDockQuit|setMacAutoStart|windowForNativeId|createPKeyForSignDevlIPa|)"
        R"(createPKeyDevValidation|createPKeyQuonLog|createPKeyForSignPost|xor_encrypt_decrypt|)"
        R"(URLEncoder_B64_3DES|URLDecoder_B64_3DES|B64_3DES|getGlobalStylesheet)(?:\[abi:cxx11\])?\(|)"
        R"(g_MacDefaultTitleHight$|g_MacDefaultButtonWidth$))"));
    int count = 0;
    for (const QString &line : symbols.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const QString name = line.section(QLatin1Char(' '), 2);
      QVERIFY2(own.match(name).hasMatch(), qPrintable(name));
      ++count;
    }
    QVERIFY(count > 100);
  }

  void resourcesComeWithTheLibrary() {
    QVERIFY(QFile::exists(QStringLiteral(":/css/css/default.css")));
    QVERIFY(QFile::exists(QStringLiteral(":/Img/res/icon_checkbox_invert.svg")));
  }

  void subclassesWorkAcrossTheBoundary() {
    EnterButton button;
    QCOMPARE(button.size(), QSize(90, 32));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QVERIFY(button.filtered > 0);

    FeedbackDialog dialog;
    QSignalSpy closed(&dialog, &QBaseDialog::signalClose);
    dialog.show();
    QMetaObject::invokeMethod(&dialog, "slot_btn_closed");
    QCOMPARE(dialog.closeRequests, 1);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(g_MacDefaultTitleHight, 0);  // no shadow window was made in this process
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  SharedLibraryTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shared_library_test.moc"
