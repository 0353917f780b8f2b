// The transient hint and the trusted-user remark dialog.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "common/text_formatting.h"
#include "config/settings.h"
#include "controlUI/dialog_hint.h"
#include "controlUI/dialog_line_edit.h"
#include "controlUI/mac_traffic_lights.h"
#include "qtessella/QCheckBoxEx.h"
#include "tests/fixtures/settings_sandbox.h"
#include "testsupport/deadline.h"
#include "user/trust_list.h"

using namespace zeph::testing;
using namespace std::chrono_literals;

namespace {

const int kWait = static_cast<int>(allowed(10s).count());

QDialogHint* lastHint() {
  QDialogHint* found = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* hint = dynamic_cast<QDialogHint*>(widget)) found = hint;
  }
  return found;
}

TrustUserInfo trusted(const QString& id, const QString& remark) {
  TrustUserInfo info;
  info.id = id;
  info.reMark = remark;
  info.trustTime = 1700000000;
  return info;
}

QString storedRemark(const QString& id) {
  TrustUserInfo info;
  return getTrustUser(id, info) ? info.reMark : QStringLiteral("<absent>");
}

}  // namespace

class HintDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void hintWidthFollowsTheText_data();
  void hintWidthFollowsTheText();
  void hintIsCentredOnItsParentOrTheScreen();
  void hintClosesAfterItsTime();
  void hintWithoutActivation();
  void remarkDialog_data();
  void remarkDialog();

 private:
  SettingsSandbox sandbox_;
};

void HintDialogsTest::hintWidthFollowsTheText_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("empty") << QString();
  QTest::newRow("short") << QStringLiteral("已复制");
  QTest::newRow("long") << QString(QStringLiteral("投屏码已过期，请刷新后重试。")).repeated(8);
}

void HintDialogsTest::hintWidthFollowsTheText() {
  QFETCH(QString, text);
  QDialogHint::create(text, 60000, nullptr, true, false, true);
  QPointer<QDialogHint> hint = lastHint();
  QVERIFY(hint != nullptr);
  QCOMPARE(hint->width(), getTextWidth(hint->label()->font(), text) + 32);
  if (text.isEmpty()) QCOMPARE(hint->width(), 32);
  QVERIFY(!hint->label()->wordWrap());
  QCOMPARE(hint->label()->text(), text);
  QVERIFY(hint->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QVERIFY(hint->windowFlags().testFlag(Qt::FramelessWindowHint));
  hint->close();
}

void HintDialogsTest::hintIsCentredOnItsParentOrTheScreen() {
  for (const QPoint& at : {QPoint(200, 150), QPoint(-300, 40)}) {  // the second lies partly off screen
    QWidget parent;
    parent.setGeometry(QRect(at, QSize(600, 400)));
    parent.show();
    QDialogHint::create(QStringLiteral("已保存"), 60000, &parent, false, false, true);
    QPointer<QDialogHint> hint = lastHint();
    QVERIFY(hint != nullptr);
    const QPoint origin = parent.mapToGlobal(QPoint(0, 0));
    QCOMPARE(hint->geometry().topLeft(), QPoint(origin.x() + (600 - hint->width()) / 2,
                                                origin.y() + (400 - hint->height()) / 2));
    hint->close();
  }
  QDialogHint::create(QStringLiteral("已保存"), 60000, nullptr, false, false, true);
  QPointer<QDialogHint> hint = lastHint();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QCOMPARE(hint->geometry().topLeft(),
           QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, hint->size(), screen).topLeft());
  hint->close();
}

void HintDialogsTest::hintClosesAfterItsTime() {
  for (const int milliseconds : {0, 300}) {
    QDialogHint::create(QStringLiteral("稍后关闭"), milliseconds, nullptr, true, false, true);
    QPointer<QDialogHint> hint = lastHint();
    QVERIFY(hint != nullptr);
    QVERIFY(hint->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(hint.isNull(), kWait);  // closed and deleted by its timer
  }
  // A hint that is closed early cancels its timer with it.
  QDialogHint::create(QStringLiteral("提前关闭"), 200, nullptr, true, false, true);
  QPointer<QDialogHint> early = lastHint();
  early->close();
  QTRY_VERIFY_WITH_TIMEOUT(early.isNull(), kWait);
  QTest::qWait(400);
}

void HintDialogsTest::hintWithoutActivation() {
  QDialogHint::create(QStringLiteral("不抢焦点"), 300, nullptr, false, true, false);
  QPointer<QDialogHint> hint = lastHint();
  QVERIFY(hint->testAttribute(Qt::WA_ShowWithoutActivating));
  QVERIFY(hint->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  QVERIFY(!hint->hasFocus());
  QTRY_VERIFY_WITH_TIMEOUT(hint.isNull(), kWait);
}

void HintDialogsTest::remarkDialog_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("stored");
  QTest::newRow("ok writes the remark") << "ok" << "客厅电视" << "客厅电视";
  QTest::newRow("ok writes an empty remark") << "ok" << "" << "";
  QTest::newRow("cancel") << "cancel" << "changed" << "old";
  QTest::newRow("close button") << "close" << "changed" << "old";
  QTest::newRow("window close") << "window" << "changed" << "old";
}

void HintDialogsTest::remarkDialog() {
  QFETCH(QString, how);
  QFETCH(QString, typed);
  QFETCH(QString, stored);
  QFile::remove(Settings::instance()->getTrustListFile());
  TrustUserInfo info = trusted(QStringLiteral("friend"), QStringLiteral("old"));
  QVERIFY(addTrustUser(info));
  TrustUserInfo other = trusted(QStringLiteral("other"), QStringLiteral("keep"));
  QVERIFY(addTrustUser(other));

  QPointer dialog = new QDialogLineEdit(QStringLiteral("备注名称"), info, nullptr);
  dialog->QBaseDialog::setFixedSize(420, 184);
  QCOMPARE(dialog->lineEdit()->text(), QStringLiteral("old"));
  QCOMPARE(dialog->lineEdit()->placeholderText(), QStringLiteral("请输入备注信息"));
  QTimer::singleShot(0, dialog, [&] {
    dialog->lineEdit()->setText(typed);
    if (how == QLatin1String("ok")) dialog->okButton()->click();
    if (how == QLatin1String("cancel")) dialog->cancelButton()->click();
    if (how == QLatin1String("close")) emit dialog->findChild<QMacTrafficLights*>()->signalCloseClicked();
    if (how == QLatin1String("window")) dialog->close();
  });
  dialog->exec();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(dialog.isNull());
  QCOMPARE(storedRemark(QStringLiteral("friend")), stored);
  QCOMPARE(storedRemark(QStringLiteral("other")), QStringLiteral("keep"));
}

QTEST_MAIN(HintDialogsTest)
#include "hint_dialogs_test.moc"
