// Text inputs: the styled field with its warning, copy rules and menu, the connection-code
// field, the eye-button fields, the six-cell code and the shortcut recorder.
#include <QClipboard>
#include <QShortcut>
#include <QSignalSpy>

#include "control_fixture.h"
#include "controlUI/auth_code_edit.h"
#include "controlUI/code_line_edit.h"
#include "controlUI/image_btn.h"
#include "controlUI/image_button.h"
#include "controlUI/short_cut_key_edit.h"
#include "controlUI/short_cut_key_edit_validator.h"
#include "controlUI/zeph_device_code_line_edit.h"
#include "controlUI/zeph_line_edit_and_ps_btn_ex.h"
#include "controlUI/zeph_line_edit_icon.h"
#include "controlUI/zeph_line_edit_password.h"
#include "controlUI/zeph_line_edit_password_display.h"
#include "input_fixture.h"
#include "qtessella/QCheckBoxSc.h"
#include "qtessella/QMenuSc.h"

using namespace controlui_test;

namespace {

QClipboard *clipboard() { return QGuiApplication::clipboard(); }

void typeDigits(QWidget &edit, const QString &digits) {
  for (QChar digit : digits) QTest::keyClick(&edit, static_cast<Qt::Key>(digit.unicode()));
}

void sendKey(QWidget &widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
             quint32 scanCode = 0, quint32 virtualKey = 0, bool autoRepeat = false) {
  QKeyEvent event(type, key, modifiers, scanCode, virtualKey, 0, QString(), autoRepeat);
  QApplication::sendEvent(&widget, &event);
}

void focusIn(QWidget &widget, Qt::FocusReason reason) {
  QFocusEvent event(QEvent::FocusIn, reason);
  QApplication::sendEvent(&widget, &event);
}

class RefuseAll : public QShortCutKeyEditValidator {
 public:
  bool validate(QShortCutKeyEdit *, const QKeySequence &) override { return false; }
};

}  // namespace

class InputsTest : public QObject {
  Q_OBJECT

 private slots:
  void codeFieldGroupsWhileTyping();
  void codeFieldPaste_data();
  void codeFieldPaste();
  void codeFieldCopiesWithoutBlankAndStyles();
  void warningShowsClearsAndIsNeverText();
  void noCopyOrCutOutsideNormalEcho();
  void contextMenuHoldsTheFiveEntries();
  void eyeButtonFieldToggles();
  void passwordFieldEyeBox();
  void passwordDisplayTakesNoInput();
  void iconFieldRestrictsInput();
  void sixCellsEmitOnceAndStepBack();
  void sixCellsPasteAndClear();
  void shortcutRecords_data();
  void shortcutRecords();
  void shortcutRepeatValidatorAndClearing();
  void shortcutRecordsAnApplicationShortcut();
};

void InputsTest::codeFieldGroupsWhileTyping() {
  QZephDeviceCodeLineEdit edit;
  QSignalSpy returned(&edit, &QLineEdit::returnPressed);
  typeDigits(edit, QStringLiteral("1234"));
  QCOMPARE(edit.QLineEdit::text(), QStringLiteral("123 4"));
  QCOMPARE(edit.cursorPosition(), 5);
  typeDigits(edit, QStringLiteral("56"));
  QCOMPARE(edit.QLineEdit::text(), QStringLiteral("123 456"));
  typeDigits(edit, QStringLiteral("7"));  // a seventh digit is refused
  QTest::keyClick(&edit, Qt::Key_A);
  QTest::keyClick(&edit, Qt::Key_Return);
  QTest::keyClick(&edit, Qt::Key_Minus);
  QCOMPARE(edit.QLineEdit::text(), QStringLiteral("123 456"));
  QCOMPARE(edit.getCodeText(), QStringLiteral("123456"));
  QCOMPARE(returned.count(), 0);
  // The cursor stays behind the typed digit when the grouping moves the text.
  edit.setText(QStringLiteral("123 45"));
  edit.setCursorPosition(1);
  typeDigits(edit, QStringLiteral("9"));
  QCOMPARE(edit.QLineEdit::text(), QStringLiteral("192 345"));
  QCOMPARE(edit.cursorPosition(), 2);
  // A digit typed just before the blank moves past it, and the cursor with it, so the next
  // digit follows it instead of landing in front of it.
  edit.setText(QStringLiteral("123 4"));
  edit.setCursorPosition(3);
  typeDigits(edit, QStringLiteral("9"));
  QCOMPARE(edit.QLineEdit::text(), QStringLiteral("123 94"));
  QCOMPARE(edit.cursorPosition(), 5);
  typeDigits(edit, QStringLiteral("8"));
  QCOMPARE(edit.getCodeText(), QStringLiteral("123984"));
  // Backspace edits; the next digit regroups.
  edit.setText(QStringLiteral("123 4"));
  edit.setCursorPosition(4);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QCOMPARE(edit.QLineEdit::text(), QStringLiteral("1234"));
  edit.setCursorPosition(4);
  typeDigits(edit, QStringLiteral("5"));
  QCOMPARE(edit.QLineEdit::text(), QStringLiteral("123 45"));
}

void InputsTest::codeFieldPaste_data() {
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QString>("shown");
  QTest::newRow("six digits with blanks") << " 1 23 45 6 " << "123 456";
  QTest::newRow("four digits") << "1234" << "123 4";
  QTest::newRow("seven digits refused") << "1234567" << "98";
  QTest::newRow("a letter refused") << "12a456" << "98";
  QTest::newRow("empty clipboard empties") << "" << "";
}

void InputsTest::codeFieldPaste() {
  QFETCH(QString, clipboard);
  QFETCH(QString, shown);
  QZephDeviceCodeLineEdit edit;
  edit.setText(QStringLiteral("98"));
  ::clipboard()->setText(clipboard);
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(edit.QLineEdit::text(), shown);
}

void InputsTest::codeFieldCopiesWithoutBlankAndStyles() {
  QZephDeviceCodeLineEdit edit;
  QVERIFY(edit.styleSheet().contains(QStringLiteral("font-size:13px")));
  typeDigits(edit, QStringLiteral("123456"));
  QVERIFY(edit.styleSheet().contains(QStringLiteral("font-size:18px;font-weight: bold")));
  clipboard()->setText(QStringLiteral("before"));
  QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(clipboard()->text(), QStringLiteral("123456"));
  // A warning shows in the small style, not in red, and is not the code.
  const QString message = QStringLiteral("请输入正确的设备码");  // longer than a code
  edit.setWarning(true, message);
  QVERIFY(edit.styleSheet().contains(QStringLiteral("font-size:13px")));
  QVERIFY(!edit.styleSheet().contains(QStringLiteral("#ff5050")));
  QCOMPARE(edit.QLineEdit::text(), message);
  QCOMPARE(edit.getCodeText(), QString());
  QCOMPARE(edit.text(), QString());
  // The first key clears the message and the code is limited again.
  typeDigits(edit, QStringLiteral("1234567"));
  QCOMPARE(edit.QLineEdit::text(), QStringLiteral("123 456"));
  QCOMPARE(edit.maxLength(), 7);
}

void InputsTest::warningShowsClearsAndIsNeverText() {
  QZephLineEditEx edit;
  edit.setEchoMode(QLineEdit::Password);
  edit.setWarning(true, QStringLiteral("密码错误"));
  QVERIFY(edit.isWarning());
  QCOMPARE(edit.echoMode(), QLineEdit::Normal);  // the message reads in clear
  QCOMPARE(edit.QLineEdit::text(), QStringLiteral("密码错误"));
  QCOMPARE(edit.text(), QString());
  QVERIFY(edit.styleSheet().contains(QStringLiteral("#ff5050")));
  // Re-activating the window leaves the message.
  focusIn(edit, Qt::ActiveWindowFocusReason);
  QVERIFY(edit.isWarning());
  // The first key clears it; the key lands in the empty field in password echo.
  QTest::keyClick(&edit, Qt::Key_A);
  QVERIFY(!edit.isWarning());
  QCOMPARE(edit.echoMode(), QLineEdit::Password);
  QCOMPARE(edit.text(), QStringLiteral("a"));
  // A press clears a warning too, and a second warning keeps the first saved mode.
  edit.setWarning(true, QStringLiteral("one"));
  edit.setWarning(true, QStringLiteral("two"));
  QTest::mousePress(&edit, Qt::LeftButton);
  QCOMPARE(edit.echoMode(), QLineEdit::Password);
  QCOMPARE(edit.QLineEdit::text(), QString());
  // Switched off by the caller, the warning also gives the password echo back.
  edit.setWarning(true, QStringLiteral("three"));
  edit.setWarning(false, QString());
  QVERIFY(!edit.isWarning());
  QCOMPARE(edit.echoMode(), QLineEdit::Password);
  edit.setWarning(false, QString());  // not shown: nothing to restore
  QCOMPARE(edit.echoMode(), QLineEdit::Password);
}

void InputsTest::noCopyOrCutOutsideNormalEcho() {
  QZephLineEditEx edit;
  edit.setText(QStringLiteral("secret"));
  for (auto mode : {QLineEdit::Password, QLineEdit::PasswordEchoOnEdit, QLineEdit::NoEcho}) {
    edit.setEchoMode(mode);
    edit.selectAll();
    clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    edit.slotCopyText();
    edit.slotCutText();
    QCOMPARE(clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(edit.text(), QStringLiteral("secret"));
  }
  edit.setEchoMode(QLineEdit::Normal);
  edit.setSelection(0, 3);
  QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(clipboard()->text(), QStringLiteral("sec"));
  QCOMPARE(edit.text(), QStringLiteral("ret"));
}

void InputsTest::contextMenuHoldsTheFiveEntries() {
  QZephLineEditEx edit;
  edit.setText(QStringLiteral("secret"));
  edit.selectAll();
  std::unique_ptr<QMenuSc> menu(edit.createStyledContextMenu());
  QStringList labels;
  for (QAction *action : menu->actions()) labels << action->text().section(QLatin1Char('\t'), 0, 0);
  QCOMPARE(labels, (QStringList{"剪切(&T)", "复制(&C)", "粘贴(&P)", "删除", "全选"}));
  // The menu's copy follows the field's rule: nothing leaves a password field.
  edit.setEchoMode(QLineEdit::Password);
  clipboard()->setText(QStringLiteral("before"));
  menu->actions().at(1)->trigger();
  menu->actions().at(0)->trigger();
  QCOMPARE(clipboard()->text(), QStringLiteral("before"));
  QCOMPARE(edit.text(), QStringLiteral("secret"));
}

void InputsTest::eyeButtonFieldToggles() {
  QZephLineEditAndPsBtnEx edit;
  QSignalSpy focusedIn(&edit, &QZephLineEditEx::signalFocusIn);
  QCOMPARE(edit.echoMode(), QLineEdit::Normal);
  QVERIFY(edit.eyeButton()->isHidden());
  focusIn(edit, Qt::TabFocusReason);
  QCOMPARE(focusedIn.count(), 1);
  QVERIFY(!edit.eyeButton()->isHidden());
  QTest::mouseClick(edit.eyeButton(), Qt::LeftButton);
  QCOMPARE(edit.echoMode(), QLineEdit::Password);
  QCOMPARE(edit.eyeButton()->buttonStyle()->columnIndex, 0);
  QTest::mouseClick(edit.eyeButton(), Qt::LeftButton);
  QCOMPARE(edit.echoMode(), QLineEdit::Normal);
  QCOMPARE(edit.eyeButton()->buttonStyle()->columnIndex, 1);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&edit, &out);
  QVERIFY(edit.eyeButton()->isHidden());
}

void InputsTest::passwordFieldEyeBox() {
  QZephLineEditPassword edit;
  QCOMPARE(edit.echoMode(), QLineEdit::Password);
  QCOMPARE(edit.eyeBox()->currentColumn(), 2);
  QCOMPARE(edit.eyeBox()->pos(), QPoint(0, 0));  // placed only by setFixedSize
  edit.setFixedSize(300, 36);
  QCOMPARE(edit.eyeBox()->geometry(), QRect(272, 8, 20, 20));
  edit.setRightOrTop(12, 10);
  QCOMPARE(edit.eyeBox()->pos(), QPoint(272, 8));
  edit.setFixedSize(300, 36);
  QCOMPARE(edit.eyeBox()->pos(), QPoint(268, 10));
  QTest::mouseClick(edit.eyeBox(), Qt::LeftButton, {}, {10, 10});
  QCOMPARE(edit.echoMode(), QLineEdit::Normal);
  QCOMPARE(edit.eyeBox()->currentColumn(), 3);
  QTest::mouseClick(edit.eyeBox(), Qt::LeftButton, {}, {10, 10});
  QCOMPARE(edit.echoMode(), QLineEdit::Password);
  QCOMPARE(edit.eyeBox()->currentColumn(), 2);
}

void InputsTest::passwordDisplayTakesNoInput() {
  QWidget window;
  QZephLineEditPasswordDisplay display(&window);
  display.setText(QStringLiteral("pushkey"));
  display.setFixedSize(300, 36);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  display.setFocus();
  QVERIFY(!display.hasFocus());
  focusIn(display, Qt::MouseFocusReason);
  QVERIFY(!display.hasFocus());
  QTest::keyClicks(&display, QStringLiteral("ab"));
  QTest::keyClick(&display, Qt::Key_Backspace);
  QTest::mousePress(&display, Qt::LeftButton, {}, {5, 18});
  QTest::mouseMove(&display, {200, 18});
  QTest::mouseRelease(&display, Qt::LeftButton, {}, {200, 18});
  QTest::mouseDClick(&display, Qt::LeftButton, {}, {20, 18});
  QCOMPARE(display.text(), QStringLiteral("pushkey"));
  QVERIFY(!display.hasSelectedText());
  // The eye box still toggles.
  QTest::mouseClick(display.eyeBox(), Qt::LeftButton, {}, {10, 10});
  QCOMPARE(display.echoMode(), QLineEdit::Normal);
}

void InputsTest::iconFieldRestrictsInput() {
  QZephLineEditIcon edit(nullptr, true);
  QTest::keyClicks(&edit, QStringLiteral("ab-C1_23x"));
  QCOMPARE(edit.text(), QStringLiteral("abC123"));
  QSignalSpy clicked(&edit, &QZephLineEditIcon::sigIconClicked);
  QTest::mouseClick(edit.iconButton(), Qt::LeftButton);
  QCOMPARE(clicked.count(), 1);
  edit.setFixedSize(200, 36);
  QCOMPARE(edit.iconButton()->pos(), QPoint(200 - 8 - 20, 8));
  QZephLineEditIcon free(nullptr, false);
  QTest::keyClicks(&free, QStringLiteral("a-b_c d12345"));
  QCOMPARE(free.text(), QStringLiteral("a-b_c d12345"));
}

void InputsTest::sixCellsEmitOnceAndStepBack() {
  QAuthCodeEdit code;
  code.show();
  QVERIFY(QTest::qWaitForWindowActive(&code));
  QSignalSpy complete(&code, &QAuthCodeEdit::signal_verificationCodeComplete);
  for (int i = 0; i < 3; ++i) QTest::keyClicks(code.cell(i), QString::number(i + 1));
  QVERIFY(code.cell(3)->hasFocus());
  QVERIFY(!code.cell(2)->isEnabled());
  // Backspace in an empty cell steps back without clearing; a second one clears.
  QTest::keyClick(code.cell(3), Qt::Key_Backspace);
  QVERIFY(code.cell(2)->hasFocus());
  QCOMPARE(code.cell(2)->text(), QStringLiteral("3"));
  QTest::keyClick(code.cell(2), Qt::Key_Backspace);
  QCOMPARE(code.cell(2)->text(), QString());
  QTest::keyClicks(code.cell(2), QStringLiteral("x"));  // letters are codes too
  QVERIFY(code.cell(3)->hasFocus());
  for (int i = 3; i < 6; ++i) QTest::keyClicks(code.cell(i), QString::number(i + 1));
  QCOMPARE(complete.count(), 1);
  QCOMPARE(complete.first().first().toString(), QStringLiteral("12x456"));
  QCOMPARE(code.getAuthCode(), QStringLiteral("12x456"));
  for (int i = 0; i < 6; ++i) QVERIFY(!code.cell(i)->isEnabled());
}

void InputsTest::sixCellsPasteAndClear() {
  QAuthCodeEdit code;
  code.show();
  QVERIFY(QTest::qWaitForWindowActive(&code));
  QSignalSpy complete(&code, &QAuthCodeEdit::signal_verificationCodeComplete);
  QTest::keyClick(code.cell(0), Qt::Key_Backspace);  // nothing before cell 0
  code.cell(0)->setFocus();
  code.cell(0)->insert(QStringLiteral("123456"));
  QCOMPARE(code.cell(0)->text(), QStringLiteral("1"));
  QVERIFY(code.cell(1)->hasFocus());
  QCOMPARE(complete.count(), 0);
  for (int i = 1; i < 6; ++i) QTest::keyClicks(code.cell(i), QStringLiteral("9"));
  QCOMPARE(complete.count(), 1);
  code.clear();
  QCOMPARE(code.getAuthCode(), QString());
  QVERIFY(code.cell(0)->isEnabled() && code.cell(0)->hasFocus());
  for (int i = 1; i < 6; ++i) QVERIFY(!code.cell(i)->isEnabled());
}

void InputsTest::shortcutRecords_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("scanCode");
  QTest::addColumn<int>("virtualKey");
  QTest::addColumn<QKeySequence>("recorded");
  const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
  QTest::newRow("a letter alone") << int(Qt::Key_A) << 0 << 0 << 0 << QKeySequence();
  QTest::newRow("control and a letter") << int(Qt::Key_A) << ctrl << 0 << 0
                                        << QKeySequence(Qt::CTRL | Qt::Key_A);
  QTest::newRow("alt and a function key") << int(Qt::Key_F5) << alt << 0 << 0
                                          << QKeySequence(Qt::ALT | Qt::Key_F5);
  QTest::newRow("shift digit by its character code") << int(Qt::Key_Exclam) << shift << 0 << 49
                                                     << QKeySequence(Qt::SHIFT | Qt::Key_1);
  QTest::newRow("shift digit by X11 keysym and scan code")
      << int(Qt::Key_Exclam) << shift << 10 << 0x21 << QKeySequence(Qt::SHIFT | Qt::Key_1);
  QTest::newRow("shift zero by scan code") << int(Qt::Key_ParenRight) << shift << 19 << 0x29
                                           << QKeySequence(Qt::SHIFT | Qt::Key_0);
  QTest::newRow("shifted symbol off the digit row") << int(Qt::Key_Exclam) << shift << 30 << 0x21
                                                    << QKeySequence();
  QTest::newRow("alt and F13") << int(Qt::Key_F13) << alt << 0 << 0 << QKeySequence();
  QTest::newRow("alt and space") << int(Qt::Key_Space) << alt << 0 << 0 << QKeySequence();
  QTest::newRow("meta is not a recorded modifier") << int(Qt::Key_A) << int(Qt::MetaModifier)
                                                   << 0 << 0 << QKeySequence();
  QTest::newRow("a lone modifier key") << int(Qt::Key_Control) << ctrl << 0 << 0
                                       << QKeySequence();
}

void InputsTest::shortcutRecords() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, scanCode);
  QFETCH(int, virtualKey);
  QFETCH(QKeySequence, recorded);
  QShortCutKeyEdit edit;
  QCOMPARE(edit.placeholderText(), QStringLiteral("空"));
  sendKey(edit, QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), scanCode, virtualKey);
  QCOMPARE(edit.storedSequence(), recorded);
  QCOMPARE(edit.keySequence(), recorded);
  QCOMPARE(edit.text(), QShortCutKeyEdit::displayText(recorded));
  if (!recorded.isEmpty()) QVERIFY(edit.text().contains(QStringLiteral(" + ")));
}

void InputsTest::shortcutRepeatValidatorAndClearing() {
  QShortCutKeyEdit edit;
  sendKey(edit, QEvent::KeyPress, Qt::Key_1, Qt::AltModifier);
  QCOMPARE(edit.text(), QStringLiteral("Alt + 1"));
  QCOMPARE(edit.keySequence(), QKeySequence(Qt::ALT | Qt::Key_1));
  sendKey(edit, QEvent::KeyPress, Qt::Key_5, Qt::AltModifier, 0, 0, true);  // auto-repeat
  QCOMPARE(edit.keySequence(), QKeySequence(Qt::ALT | Qt::Key_1));
  // A shown combination without its main key goes back to the stored one on release.
  edit.setKeySequenceText(QKeySequence(Qt::CTRL));
  QVERIFY(edit.text().endsWith(QStringLiteral(" + ")));
  sendKey(edit, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
  QCOMPARE(edit.text(), QStringLiteral("Alt + 1"));
  // Backspace clears on press, Delete on release.
  sendKey(edit, QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QCOMPARE(edit.keySequence(), QKeySequence());
  edit.setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_B), false);
  sendKey(edit, QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QCOMPARE(edit.keySequence(), QKeySequence(Qt::CTRL | Qt::Key_B));
  sendKey(edit, QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
  QCOMPARE(edit.keySequence(), QKeySequence());
  // A validator that refuses everything: nothing records, Backspace still clears.
  RefuseAll refuse;
  edit.setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_B), false);
  edit.setKeyValidator(&refuse);
  sendKey(edit, QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  edit.setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_D), true);
  QCOMPARE(edit.keySequence(), QKeySequence(Qt::CTRL | Qt::Key_B));
  sendKey(edit, QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QCOMPARE(edit.keySequence(), QKeySequence());
  // Application shortcuts do not fire while recording.
  QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Q, Qt::ControlModifier);
  QVERIFY(QApplication::sendEvent(&edit, &override));
  QSignalSpy clicked(&edit, &QShortCutKeyEdit::clicked);
  QTest::mousePress(&edit, Qt::LeftButton);
  QTest::mousePress(&edit, Qt::RightButton);
  QCOMPARE(clicked.count(), 1);
}

void InputsTest::shortcutRecordsAnApplicationShortcut() {
  // A combination the program already uses is recorded, not run, while the edit has focus.
  QWidget window;
  auto *edit = new QShortCutKeyEdit(&window);
  QShortcut shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window);
  QSignalSpy fired(&shortcut, &QShortcut::activated);
  window.show();
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Q, Qt::ControlModifier);
  QCOMPARE(fired.count(), 0);
  QCOMPARE(edit->keySequence(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

QTEST_MAIN(InputsTest)
#include "inputs_test.moc"
