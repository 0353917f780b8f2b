// The message box driven by real clicks, keys and its count-down, and the text fitting that
// sizes it.
#include <QCheckBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "common/text_formatting.h"
#include "controlUI/message_box_exs.h"
#include "controlUI/message_text_fitting.h"
#include "popup_fixture.h"
#include "qtessella/QCheckBoxSc.h"
#include "qtessella/QSvgLabelSc.h"

using popups_test::whenShown;

namespace {

// One user step on a shown box.
enum class Step { Click1, Click2, Click3, CheckBox, Escape, CloseFromElsewhere, Reject, Wait };

void perform(QMessageBoxExs *box, Step step) {
  switch (step) {
    case Step::Click1:
    case Step::Click2:
    case Step::Click3: {
      const int number = static_cast<int>(step) - static_cast<int>(Step::Click1) + 1;
      QTest::mouseClick(box->button(number), Qt::LeftButton);
      break;
    }
    case Step::CheckBox:
      QTest::mouseClick(box->checkBox(), Qt::LeftButton, {}, box->checkBox()->clickArea().center());
      break;
    case Step::Escape:
      QTest::keyClick(box, Qt::Key_Escape);
      break;
    case Step::CloseFromElsewhere:
      box->close();
      break;
    case Step::Reject:
      box->reject();
      break;
    case Step::Wait:  // the count-down ends the box
      break;
  }
}

// A font's text of at least `width` pixels, made of one repeated character.
QString textOfWidth(const QFont &font, int width, QChar c = QLatin1Char('m')) {
  QString text;
  while (getTextWidth(font, text) < width) text.append(c);
  return text;
}

// The longest fitting prefix found the slow way, one character at a time from the longest.
QString breakLinearly(const QString &line, const QFont &font, int maxWidth) {
  QStringList out;
  QString rest = line;
  while (!rest.isEmpty()) {
    if (getTextWidth(font, rest) < maxWidth) {
      out << rest;
      break;
    }
    qsizetype i = rest.size();
    while (i > 1 && getTextWidth(font, rest.left(i)) > maxWidth) --i;
    out << rest.left(i);
    rest = rest.mid(i);
  }
  return out.join(QLatin1Char('\n'));
}

QFont measuring() { return message_text_fitting::measuringFont(QFont()); }

}  // namespace

class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLoggingCategory::setFilterRules(QStringLiteral("zeph.controls.messagebox.debug=false"));
    QVERIFY(popups_test::installApplicationStyleSheet());
  }

  void resultWords_data();
  void resultWords();
  void countdownShowsRemainingSeconds();
  void createSWhoseParentGoesAwayReturnsZero();
  void enterPressesNoButton();
  void buttonLooks();
  void titleIconFollowsIconKind();
  void growthFollowsTheMessage_data();
  void growthFollowsTheMessage();
  void longTitleGrowsTheTitleRow();
  void agreementLayout();
  void twoLinksStackInATallerRow();
  void linkOpensItsAddressAndKeepsTheBoxOpen();
  void centredOnParent();
  void lineBreaking_data();
  void lineBreaking();
  void bisectionFindsTheSameBreaksAsTheLinearSearch();
};

void MessageBoxTest::resultWords_data() {
  QTest::addColumn<unsigned int>("buttons");
  QTest::addColumn<QString>("checkText");
  QTest::addColumn<int>("countdown");
  QTest::addColumn<QList<Step>>("steps");
  QTest::addColumn<unsigned int>("expected");
  const QString ask = QStringLiteral("下次不再询问");
  QTest::newRow("confirm") << 0x201U << QString() << -1 << QList{Step::Click1} << 0x1U;
  QTest::newRow("cancel") << 0x201U << QString() << -1 << QList{Step::Click2} << 0x2U;
  QTest::newRow("Esc closes without a button")
      << 0x201U << QString() << -1 << QList{Step::Escape} << 0x4U;
  QTest::newRow("a close from elsewhere")
      << 0x201U << QString() << -1 << QList{Step::CloseFromElsewhere} << 0x4U;
  QTest::newRow("a reject from elsewhere")
      << 0x201U << QString() << -1 << QList{Step::Reject} << 0x4U;
  QTest::newRow("lone acknowledgement") << 0x8U << QString() << -1 << QList{Step::Click1} << 0x8U;
  QTest::newRow("third button") << 0x30201U << QString() << -1 << QList{Step::Click3} << 0x3U;
  QTest::newRow("check box clicked to checked")
      << 0x20000201U << ask << -1 << QList{Step::CheckBox, Step::Click1} << 0x10000001U;
  QTest::newRow("check box untouched")
      << 0x20000201U << ask << -1 << QList{Step::Click1} << 0x20000001U;
  QTest::newRow("check box starting checked")
      << 0x10000001U << ask << -1 << QList{Step::Click1} << 0x10000001U;
  QTest::newRow("check box checked and unchecked again")
      << 0x20000201U << ask << -1 << QList{Step::CheckBox, Step::CheckBox, Step::Click2}
      << 0x20000002U;
  QTest::newRow("check box and Esc: 4 alone")
      << 0x20000201U << ask << -1 << QList{Step::CheckBox, Step::Escape} << 0x4U;
  QTest::newRow("no buttons: Esc only") << 0x0U << QString() << -1 << QList{Step::Escape} << 0x4U;
  QTest::newRow("count-down on button 1 runs out")
      << 0x01000201U << QString() << 1 << QList{Step::Wait} << 0x15U;
  QTest::newRow("count-down on button 2 with the check box unchecked")
      << 0x12000201U << ask << 1 << QList{Step::CheckBox, Step::Wait} << 0x20000016U;
  QTest::newRow("a click stops the count-down")
      << 0x01000201U << QString() << 30 << QList{Step::Click2} << 0x2U;
  QTest::newRow("count-down naming no button never ends the box")
      << 0x00000201U << QString() << 1 << QList{Step::Click1} << 0x1U;
}

void MessageBoxTest::resultWords() {
  QFETCH(unsigned int, buttons);
  QFETCH(QString, checkText);
  QFETCH(int, countdown);
  QFETCH(QList<Step>, steps);
  QFETCH(unsigned int, expected);
  QWidget parent;
  parent.resize(600, 400);
  parent.show();
  whenShown<QMessageBoxExs>([steps](QMessageBoxExs *box) {
    for (Step step : steps) perform(box, step);
  });
  const unsigned int result =
      QMessageBoxExs::create(&parent, QStringLiteral("确定要退出吗？"), QStringLiteral("提示"),
                             checkText, 0x20000001, buttons, QStringLiteral("确定(-s-)"),
                             QStringLiteral("取消(-s-)"), QStringLiteral("稍后"), countdown, false);
  QCOMPARE(result, expected);
}

void MessageBoxTest::countdownShowsRemainingSeconds() {
  QMessageBoxExs box(nullptr, QStringLiteral("即将自动确认"), QStringLiteral("提示"), 0x20000001,
                     0x01000201, QStringLiteral("确定(-s-)"), QStringLiteral("取消"), QString(),
                     100);
  QCOMPARE(box.button(1)->text(), QStringLiteral("确定(100)"));
  const int width = box.button(1)->width();
  QSignalSpy closed(&box, &QMessageBoxExs::signalClosed);
  QElapsedTimer clock;
  clock.start();
  box.show();
  // Each tick shows the seconds left; how many passed depends on the machine's load.
  QTRY_VERIFY_WITH_TIMEOUT(box.button(1)->text() != QStringLiteral("确定(100)"),
                           zeph::testing::allowed(std::chrono::milliseconds(10000)).count());
  const int passed = static_cast<int>(clock.elapsed() / 1000);
  const QString shown = box.button(1)->text();
  const int left = shown.mid(3, shown.size() - 4).toInt();
  QVERIFY2(left < 100 && left >= 100 - passed - 1, qPrintable(shown));
  QCOMPARE(box.button(1)->width(), width);  // sized for the template, not the digits
  QCOMPARE(closed.count(), 0);
  box.button(2)->click();
  QCOMPARE(box.messageResult(), 2U);
  // Without a running count-down the button keeps its text as given.
  QMessageBoxExs still(nullptr, QStringLiteral("内容"), QStringLiteral("提示"), 0x20000001,
                       0x01000201, QStringLiteral("确定(-s-)"), QStringLiteral("取消"), QString(),
                       -1);
  QCOMPARE(still.button(1)->text(), QStringLiteral("确定(-s-)"));
}

void MessageBoxTest::createSWhoseParentGoesAwayReturnsZero() {
  QPointer<QWidget> parent = new QWidget;
  parent->resize(400, 300);
  parent->show();
  whenShown<QMessageBoxExs>([parent](QMessageBoxExs *) { delete parent.data(); });
  const unsigned int result =
      QMessageBoxExs::createS(parent, QStringLiteral("会话已断开"), QStringLiteral("提示"),
                              0x30000001, 8, QStringLiteral("好的"), QString(), QString(), -1);
  QCOMPARE(result, 0U);
  QVERIFY(parent.isNull());

  QWidget stays;
  stays.show();
  whenShown<QMessageBoxExs>([](QMessageBoxExs *box) { box->button(1)->click(); });
  QCOMPARE(QMessageBoxExs::createS(&stays, QStringLiteral("会话已断开"), QStringLiteral("提示"),
                                   0x30000001, 8, QStringLiteral("好的"), QString(), QString()),
           8U);
}

void MessageBoxTest::enterPressesNoButton() {
  QMessageBoxExs box(nullptr, QStringLiteral("确定吗？"), QStringLiteral("提示"), 0x20000001, 0x201,
                     QStringLiteral("确定"), QStringLiteral("取消"), QString(), -1);
  QSignalSpy closed(&box, &QMessageBoxExs::signalClosed);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClick(&box, Qt::Key_Enter);
  QVERIFY(box.isVisible());
  QCOMPARE(closed.count(), 0);
  for (int i = 1; i <= 3; ++i) QCOMPARE(box.button(i)->focusPolicy(), Qt::NoFocus);
}

void MessageBoxTest::buttonLooks() {
  const QString texts[] = {QStringLiteral("确定"), QStringLiteral("取消"), QStringLiteral("稍后")};
  struct Case {
    unsigned int buttonStyle;
    QString names[3];
  };
  const Case cases[] = {
      {0, {"BlueButtonRound2", "GrayButtonRound2", "GrayButtonRound2"}},
      {1,
       {"WhiteTransparentButtonRound2", "WhiteTransparentButtonRound2",
        "WhiteTransparentButtonRound2"}},
      {2, {"", "", ""}},
  };
  for (const Case &c : cases) {
    QMessageBoxExs box(nullptr, QStringLiteral("内容"), QStringLiteral("提示"), 0x20000001,
                       0x080201, c.buttonStyle, texts[0], texts[1], texts[2], -1);
    for (int i = 0; i < 3; ++i) {
      QPushButton *button = box.button(i + 1);
      // Code 8 is primary like code 1.
      const QString expected =
          c.buttonStyle == 0 && i == 2 ? QStringLiteral("BlueButtonRound2") : c.names[i];
      QCOMPARE(button->objectName(), expected);
      QCOMPARE(button->size(), QSize(getTextWidth(button->font(), texts[i]) + 36, 32));
    }
  }
  // The blue primary button takes its colour from the application style sheet.
  QMessageBoxExs box(nullptr, QStringLiteral("内容"), QStringLiteral("提示"), 0x20000001, 0x201,
                     QStringLiteral("确定"), QStringLiteral("取消"), QString(), -1);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  const QImage blue = box.button(1)->grab().toImage();
  QCOMPARE(blue.pixelColor(blue.width() / 2, 3), QColor("#347BF6"));
}

void MessageBoxTest::titleIconFollowsIconKind() {
  struct Case {
    unsigned int style;
    bool iconShown;
  };
  const Case cases[] = {{0x20000001, true},
                        {0x30000001, true},
                        {0x70000001, true},
                        {0x20000002, false},
                        {0x20000003, false}};
  for (const Case &c : cases) {
    QMessageBoxExs box(nullptr, QStringLiteral("内容"), QStringLiteral("提示"), c.style, 1,
                       QStringLiteral("确定"), QString(), QString(), -1);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.iconLabel()->isVisible(), c.iconShown);
  }
  // The question mark is drawn in its blue; an unknown icon kind leaves the place empty.
  QMessageBoxExs question(nullptr, QStringLiteral("内容"), QStringLiteral("提示"), 0x20000001, 1,
                          QStringLiteral("确定"), QString(), QString(), -1);
  QVERIFY(QFile::exists(QStringLiteral(":/Img/res/icon_message_title_24x24.svg")));
  question.show();
  QVERIFY(QTest::qWaitForWindowExposed(&question));
  const QImage questionIcon = question.iconLabel()->grab().toImage();
  QCOMPARE(questionIcon.pixelColor(4, 10), QColor("#1277FF"));
  QMessageBoxExs unknown(nullptr, QStringLiteral("内容"), QStringLiteral("提示"), 0x70000001, 1,
                         QStringLiteral("确定"), QString(), QString(), -1);
  QImage empty(unknown.iconLabel()->size(), QImage::Format_ARGB32);
  empty.fill(Qt::transparent);
  unknown.iconLabel()->render(&empty, QPoint(), QRegion(), QWidget::DrawChildren);
  QCOMPARE(empty.pixelColor(4, 10).alpha(), 0);
}

void MessageBoxTest::growthFollowsTheMessage_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("growth");
  const QFont font = measuring();
  QTest::newRow("one short line") << QStringLiteral("网络已断开") << 0;
  QTest::newRow("two short lines") << QStringLiteral("第一行\n第二行") << 22;
  QTest::newRow("an empty line between") << QStringLiteral("第一行\n\n第二行") << 44;
  QTest::newRow("one line of 700 px: three rows") << textOfWidth(font, 700) << 44;
  QTest::newRow("fits as lines, wider than the label as a whole")
      << textOfWidth(font, 200) + QStringLiteral("\n") + textOfWidth(font, 200).left(1) << 22;
}

void MessageBoxTest::growthFollowsTheMessage() {
  QFETCH(QString, message);
  QFETCH(int, growth);
  QMessageBoxExs box(nullptr, message, QStringLiteral("提示"), 0x20000001, 1,
                     QStringLiteral("确定"), QString(), QString(), -1);
  QCOMPARE(box.size(), QSize(420, 184 + growth));
  QCOMPARE(box.messageLabel()->size(), QSize(324, 22 + growth));
  QCOMPARE(box.messageBodyWidget()->height(), 58 + growth);
  QCOMPARE(box.titleRowWidget()->height(), 22);
}

void MessageBoxTest::longTitleGrowsTheTitleRow() {
  const QString title = textOfWidth(measuring(), 400, QChar(0x6807));  // two rows of 340 px
  QMessageBoxExs box(nullptr, QStringLiteral("内容"), title, 0x20000001, 1, QStringLiteral("确定"),
                     QString(), QString(), -1);
  QCOMPARE(box.height(), 184 + 22);
  QCOMPARE(box.titleLabel()->height(), 44);
  QCOMPARE(box.titleRowWidget()->height(), 44);
  QVERIFY(box.titleLabel()->text().contains(QStringLiteral("<br>")));
  QVERIFY(box.titleLabel()->text().startsWith(QStringLiteral("<p style=\"line-height:22px\">")));
}

void MessageBoxTest::agreementLayout() {
  QMessageBoxExs box(nullptr, QStringLiteral("请阅读并同意用户协议与隐私政策"),
                     QStringLiteral("用户协议"), QStringLiteral("温馨提示"), 0x3, 0x201,
                     QStringLiteral("同意"), QStringLiteral("不同意"), QString(), -1);
  QCOMPARE(box.size(), QSize(320, 126));
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QVERIFY(!box.iconLabel()->isVisible());
  QVERIFY(!box.checkBox()->isVisible());
  QLabel *heading = nullptr;
  for (QLabel *label : box.findChildren<QLabel *>()) {
    if (label->text() == QStringLiteral("温馨提示")) heading = label;
  }
  QVERIFY(heading != nullptr);
  QVERIFY(heading->styleSheet().contains(QStringLiteral("color:#FFFFFF")));
}

void MessageBoxTest::twoLinksStackInATallerRow() {
  QMessageBoxExs one(nullptr, QStringLiteral("内容"), QStringLiteral("提示"),
                     QStringLiteral("查看帮助"), QStringLiteral("zephtest://help"), 0x50000001, 1,
                     QStringLiteral("好的"), QString(), QString());
  QCOMPARE(one.buttonRowWidget()->height(), 32);
  QMessageBoxExs two(nullptr, QStringLiteral("内容"), QStringLiteral("提示"),
                     QStringLiteral("用户协议"), QStringLiteral("zephtest://a"),
                     QStringLiteral("隐私政策"), QStringLiteral("zephtest://b"), 0x50000001, 1,
                     QStringLiteral("好的"), QString(), QString());
  QCOMPARE(two.buttonRowWidget()->height(), 66);
  two.show();
  QVERIFY(QTest::qWaitForWindowExposed(&two));
  QCOMPARE(two.buttonRowWidget()->y() - two.messageBodyWidget()->geometry().bottom() - 1, 20);
  QCOMPARE(one.findChildren<QPushButton *>().size(), 4);
  QCOMPARE(two.findChildren<QPushButton *>().size(), 5);
}

class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl &url) { opened.append(url); }
};

void MessageBoxTest::linkOpensItsAddressAndKeepsTheBoxOpen() {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("zephtest"), &catcher, "open");
  QMessageBoxExs box(nullptr, QStringLiteral("内容"), QStringLiteral("提示"),
                     QStringLiteral("查看帮助"), QStringLiteral("zephtest://help/page"), 0x50000001,
                     1, QStringLiteral("好的"), QString(), QString());
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QPushButton *link = nullptr;
  for (QPushButton *button : box.findChildren<QPushButton *>()) {
    if (button->text() == QStringLiteral("查看帮助")) link = button;
  }
  QVERIFY(link != nullptr);
  QTest::mouseClick(link, Qt::LeftButton);
  QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("zephtest://help/page"))});
  QVERIFY(box.isVisible());
  QCOMPARE(box.messageResult(), 0U);
  QDesktopServices::unsetUrlHandler(QStringLiteral("zephtest"));
}

void MessageBoxTest::centredOnParent() {
  QWidget parent;
  parent.setGeometry(100, 100, 800, 600);
  parent.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent));
  QPoint centre;
  whenShown<QMessageBoxExs>([&centre](QMessageBoxExs *box) {
    centre = box->geometry().center();
    box->button(1)->click();
  });
  QCOMPARE(
      QMessageBoxExs::create(&parent, QStringLiteral("内容"), QStringLiteral("提示"), 0x20000001, 1,
                             QStringLiteral("确定"), QString(), QString(), -1, true),
      1U);
  const QPoint expected = parent.mapToGlobal(parent.rect().center());
  QVERIFY2((centre - expected).manhattanLength() <= 2,
           qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
}

void MessageBoxTest::lineBreaking_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("maxWidth");
  QTest::addColumn<QString>("expected");  // empty: check the properties below instead
  QTest::newRow("empty stays empty") << QString() << 100 << QString();
  QTest::newRow("fitting lines unchanged, empty lines kept")
      << QStringLiteral("ab\n\ncd\n") << 300 << QStringLiteral("ab\n\ncd\n");
  QTest::newRow("twice too wide") << textOfWidth(measuring(), 600) << 300 << QString();
  QTest::newRow("repeated piece") << QStringLiteral("网络异常，").repeated(12) << 120 << QString();
  QTest::newRow("no character fits: each keeps a line")
      << QStringLiteral("宽字") << 1 << QStringLiteral("宽\n字");
  QTest::newRow("a surrogate pair is never split")
      << QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80") << 1
      << QString::fromUtf8("\xF0\x9F\x98\x80\n\xF0\x9F\x98\x80");
}

void MessageBoxTest::lineBreaking() {
  QFETCH(QString, text);
  QFETCH(int, maxWidth);
  QFETCH(QString, expected);
  const QFont font = measuring();
  const QString broken = autoLineFeedFromText(text, font, maxWidth);
  if (!expected.isNull() || text.isEmpty()) {
    QCOMPARE(broken, expected.isNull() ? QString() : expected);
    return;
  }
  const QStringList lines = broken.split(QLatin1Char('\n'));
  QVERIFY(lines.size() >= 2);
  QCOMPARE(lines.join(QString()), text);
  for (const QString &line : lines) QVERIFY(getTextWidth(font, line) <= maxWidth);
}

void MessageBoxTest::bisectionFindsTheSameBreaksAsTheLinearSearch() {
  const QFont font = measuring();
  const QString samples[] = {
      QStringLiteral("The quick brown fox jumps over the lazy dog, again and again and again."),
      QStringLiteral("投屏连接已断开，请检查网络设置后重新连接，或使用USB数据线投屏本机。"),
      QStringLiteral("iiiiiiiiiiWWWWWWWWWWiiiiiiiiiiWWWWWWWWWW mixed widths 1234567890")};
  for (const QString &sample : samples) {
    for (int width : {40, 97, 160, 324}) {
      QCOMPARE(autoLineFeedFromText(sample, font, width), breakLinearly(sample, font, width));
    }
  }
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
