// Inputs and pop-ups: the suspended scroll bar, the styled menu, the line and search edits,
// the combo box with its popup.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include "qtessella/QComboBoxSc.h"
#include "qtessella/QComboBoxScPopupMenu.h"
#include "qtessella/QLineEditSc.h"
#include "qtessella/QMenuSc.h"
#include "qtessella/QPushButtonSc.h"
#include "qtessella/QSuspendedScrollBar.h"
#include "support/sprite_fixture.h"

namespace {

// Runs `step` once the next pop-up is open; the nested loop that opened it keeps running.
void whenPopupOpens(std::function<void(QWidget *)> step) {
  auto *poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
    QWidget *popup = QApplication::activePopupWidget();
    if (popup == nullptr || !popup->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    step(popup);
  });
  poll->start(10);
}

QStringList contextMenuEntries(QWidget *field) {
  QStringList names;
  whenPopupOpens([&names](QWidget *popup) {
    auto *menu = qobject_cast<QMenuSc *>(popup);
    if (menu == nullptr) return;
    for (const QAction *action : menu->actions()) names << action->text();
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          field->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(field, &event);
  return names;
}

// Pops the menu up and closes it again, so it went through its own resize.
void shown(QMenu &menu) {
  menu.popup(QPoint(100, 100));
  QVERIFY(QTest::qWaitForWindowExposed(&menu));
  menu.close();
}

}  // namespace

class InputTest : public QObject {
  Q_OBJECT

 private slots:
  void suspendedBarMirrorsTheAreasBar() {
    QWidget host;
    host.resize(200, 300);
    auto *area = new QScrollArea(&host);
    area->setGeometry(0, 0, 200, 300);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QLabel;
    content->setFixedSize(180, 100);
    area->setWidget(content);
    QScrollBar *source = area->verticalScrollBar();
    QSuspendedScrollBar bar(Qt::Vertical, false, area, area, source);
    bar.setAnchorMargin(0, 20, 2, 10);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(!bar.isVisible());

    content->setFixedSize(180, 1000);
    QTRY_VERIFY(bar.isVisible());
    QCOMPARE(bar.maximum(), source->maximum());
    QCOMPARE(bar.pageStep(), source->pageStep() * 2);
    bar.setValue(120);
    QCOMPARE(source->value(), 120);
    source->setValue(40);
    QCOMPARE(bar.value(), 40);
    QCOMPARE(bar.geometry(), QRect(area->width() - 2 - 5, 20, 5, area->height() - 30));

    area->resize(150, 25);
    QCOMPARE(bar.x(), 150 - 2 - 5);
    QCOMPARE(bar.height(), 300 - 30);  // shorter than the margins: height kept
    content->setFixedSize(180, 10);
    QTRY_VERIFY(!bar.isVisible());
  }

  void menuPanelLandsAtThePoint() {
    QMenuSc menu;
    menu.addAction(QStringLiteral("Open"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Quit"));
    const QPoint point(200, 150);
    menu.popup(point);
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTRY_COMPARE(menu.pos() + QPoint(30, 30), point);
    menu.close();

    QMenuSc shifted;
    shifted.addAction(QStringLiteral("One"));
    shifted.setOffeset(QPoint(0, 60));
    shifted.setOffeset(QPoint(0, 60));
    QCOMPARE(shifted.offset(), QPoint(-30, 90));
  }

  void menuItemsAndWidthLimits() {
    QMenuSc menu;
    QAction *plain = menu.addAction(QStringLiteral("Plain"));
    QAction *separator = menu.addSeparator();
    menu.addAction(QStringLiteral("After"));
    menu.setMinWidth(200);
    menu.setMaxWidth(150);
    QCOMPARE(menu.actionGeometry(separator).height(), 13);
    QCOMPARE(menu.actionGeometry(plain).height(), 32);
    QVERIFY(menu.sizeHint().width() <= 150);
    shown(menu);
    QCOMPARE(menu.style()->textMargins, QMargins(16, 0, 20, 0));

    QMenuSc withIcon;
    QPixmap dot(8, 8);
    dot.fill(Qt::red);
    withIcon.addAction(QIcon(dot), QStringLiteral("Icon"));
    shown(withIcon);
    QCOMPARE(withIcon.style()->textMargins.left(), 32);

    QMenuSc given;
    given.setTextMargins(QMargins(5, 0, 5, 0));
    given.addAction(QIcon(dot), QStringLiteral("Icon"));
    shown(given);
    QCOMPARE(given.style()->textMargins, QMargins(5, 0, 5, 0));

    const QColor unchanged = menu.style()->getColor()[1];
    menu.setColor(Qt::red, QColor(), Qt::green, Qt::blue);
    const auto colors = menu.style()->getColor();
    QCOMPARE(colors[0], QColor(Qt::red));
    QCOMPARE(colors[1], unchanged);
    QCOMPARE(colors[3], QColor(Qt::blue));

    QMenuSc *sub = menu.addMenu(QStringLiteral("More"));
    QCOMPARE(sub->objectName(), QStringLiteral("CustomSubMenu"));
    QCOMPARE(sub->style()->getColor()[0], QColor(Qt::red));
    QCOMPARE(sub->getMaxWidth(), 150);
  }

  void menuPaintsHighlightAndDisabledText() {
    QMenuSc menu;
    menu.addAction(QStringLiteral("Enabled"));
    QAction *disabled = menu.addAction(QStringLiteral("Off"));
    disabled->setEnabled(false);
    disabled->setCheckable(true);
    disabled->setChecked(true);
    menu.setActiveAction(menu.actions().first());
    menu.resize(menu.sizeHint());
    const QImage image = qtessella_test::rendered(menu);
    const QRect first = menu.actionGeometry(menu.actions().at(0));
    const QRect second = menu.actionGeometry(disabled);
    QVERIFY(qtessella_test::sameColour(image.pixelColor(first.left() + 4, first.center().y()),
                                       QColor(0xE1, 0xF0, 0xFF)));
    // A disabled item is never highlighted, even when checked.
    QVERIFY(qtessella_test::sameColour(image.pixelColor(second.left() + 4, second.center().y()),
                                       Qt::white));
  }

  void passwordWarningShowsTheMessageUntilTouched() {
    QLineEditSc field;
    field.setEchoMode(QLineEdit::Password);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.setWarning(true, QStringLiteral("Wrong password"));
    QVERIFY(field.isWarning());
    QCOMPARE(field.echoMode(), QLineEdit::Normal);
    QCOMPARE(field.QLineEdit::text(), QStringLiteral("Wrong password"));
    QCOMPARE(field.text(), QString());
    QTest::mouseClick(&field, Qt::LeftButton);
    QVERIFY(!field.isWarning());
    QCOMPARE(field.echoMode(), QLineEdit::Password);
    QCOMPARE(field.QLineEdit::text(), QString());
  }

  void copyNeverLeavesAPasswordField() {
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QLineEditSc field;
    field.setText(QStringLiteral("secret"));
    field.selectAll();
    field.setEchoMode(QLineEdit::Password);
    field.slotCopyText();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    field.setEchoMode(QLineEdit::Normal);
    field.slotCutText();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("secret"));
    QCOMPARE(field.text(), QString());
  }

  void contextMenusKeepFiveNamedEntries() {
    QLineEditSc field;
    field.setText(QStringLiteral("text"));
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    const QStringList expected = {QStringLiteral("剪切"), QStringLiteral("复制"),
                                  QStringLiteral("粘贴"), QStringLiteral("删除"),
                                  QStringLiteral("全选")};
    QCOMPARE(contextMenuEntries(&field), expected);

    QTextEditSc edit;
    edit.setMenuExportFileEnable(true);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy exported(&edit, &QTextEditSc::signalExportFileMenuClick);
    whenPopupOpens([](QWidget *popup) {
      auto *menu = qobject_cast<QMenuSc *>(popup);
      if (menu != nullptr) menu->actions().last()->trigger();
      popup->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit.viewport(), &event);
    QCOMPARE(exported.count(), 0);  // queued: after the menu has gone
    QTRY_COMPARE(exported.count(), 1);
  }

  void searchFieldClearButtonFollowsTheText() {
    QSearchEditSc search;
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    QVERIFY(!search.clearBtn()->isVisible());
    QTest::keyClicks(search.edit(), QStringLiteral("abc"));
    QCOMPARE(search.text(), QStringLiteral("abc"));
    QVERIFY(search.clearBtn()->isVisible());
    search.edit()->setFocus();
    QTest::mouseClick(search.clearBtn(), Qt::LeftButton);
    QCOMPARE(search.text(), QString());
    QCOMPARE(search.state(), 2);
    QVERIFY(!search.clearBtn()->isVisible());

    search.setEnabled(false);
    search.setText(QStringLiteral("x"));
    QVERIFY(!search.clearBtn()->isVisible());  // disabled: visibility left alone
    const QImage image = qtessella_test::rendered(search);
    QVERIFY(qtessella_test::sameColour(image.pixelColor(search.width() / 2, 0),
                                       QColor(0xED, 0xEF, 0xF2), 12));
    search.setEnabled(true);
    search.setText(QStringLiteral("y"));
    search.setVisible(false);
    QCOMPARE(search.text(), QString());
  }

  void comboChoosesActivatedBeforeTheIndexChanges() {
    QComboBoxSc combo;
    QSignalSpy counted(&combo, &QComboBoxSc::signal_count_changed);
    combo.addItem(QStringLiteral("first"));
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(counted.count(), 1);
    combo.addItems({QStringLiteral("second"), QStringLiteral("third")});
    combo.resize(160, 30);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));

    QList<int> indexWhenActivated;
    connect(&combo, &QComboBox::activated, this,
            [&](int) { indexWhenActivated << combo.currentIndex(); });
    whenPopupOpens([](QWidget *popup) {
      auto *menu = qobject_cast<QComboBoxScPopupMenu *>(popup);
      QComboBoxScPopupList *list = menu->popupList();
      const QPoint onThird(10, 2 * list->itemHeight + 5);
      QTest::mouseMove(list, onThird);
      QMouseEvent move(QEvent::MouseMove, onThird, list->mapToGlobal(onThird), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(list, &move);
      QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, onThird);
    });
    QTest::mouseClick(&combo, Qt::LeftButton);
    QCOMPARE(indexWhenActivated, QList<int>{0});
    QCOMPARE(combo.currentIndex(), 2);
    QVERIFY(!combo.comboStyle()->getListPopup());
  }

  void comboCancelsOnceFromTheShadowOrAClose_data() {
    QTest::addColumn<bool>("inShadow");
    QTest::newRow("release in the shadow band") << true;
    QTest::newRow("closed from outside") << false;
  }
  void comboCancelsOnceFromTheShadowOrAClose() {
    QFETCH(bool, inShadow);
    QComboBoxSc combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
    combo.setCurrentIndex(1);
    combo.resize(160, 30);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QSignalSpy activated(&combo, &QComboBox::activated);
    QList<int> reported;
    whenPopupOpens([&reported, inShadow](QWidget *popup) {
      auto *menu = qobject_cast<QComboBoxScPopupMenu *>(popup);
      connect(menu, &QComboBoxScPopupMenu::signalSelected, menu,
              [&reported](int row) { reported << row; });
      if (inShadow) {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
      } else {
        menu->close();
      }
    });
    QTest::mouseClick(&combo, Qt::LeftButton);
    QCOMPARE(reported, QList<int>{-1});
    QCOMPARE(activated.count(), 0);
    QCOMPARE(combo.currentIndex(), 1);
  }

  void emptyComboIgnoresClicks() {
    QComboBoxSc combo;
    combo.resize(120, 30);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QSignalSpy popups(&combo, &QComboBoxSc::signal_popup);
    QTest::mouseClick(&combo, Qt::LeftButton);
    QCOMPARE(popups.count(), 0);
    QVERIFY(combo.popup() == nullptr);
  }

  void comboEditAndArrows() {
    QComboBoxSc combo;
    QPixmap dot(16, 16);
    dot.fill(Qt::red);
    combo.addItem(QIcon(dot), QStringLiteral("with icon"));
    combo.addItem(QStringLiteral("plain"));
    combo.setEditable(true);
    combo.resize(200, 30);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    const QRect area = combo.contentsRect();
    QCOMPARE(combo.privateEdit()->x(), area.left() + 27);
    QCOMPARE(combo.privateEdit()->width(), area.width() - 27 - 30);
    combo.setCurrentIndex(1);
    QCOMPARE(combo.privateEdit()->x(), area.left() + 8);
    QCOMPARE(combo.lineEdit(), static_cast<QLineEdit *>(combo.privateEdit()));

    combo.setRightArow(QComboBoxSc::AROW_CUSTOM, QStringLiteral(":/Img/res/icon_messagebox.svg"),
                       4, 1, 2, 0);
    QCOMPARE(combo.comboStyle()->arrowCell(QComboBoxSc::AROW_CUSTOM), QPoint(2, 0));
    combo.setRightArow(QComboBoxSc::AROW_CUSTOM, QString(), 0, 0, 0, 0);
    QCOMPARE(combo.comboStyle()->arrowCell(QComboBoxSc::AROW_CUSTOM), QPoint(-1, -1));
    QCOMPARE(combo.comboStyle()->arrowCell(QComboBoxSc::AROW_NORMAL), QPoint(1, 0));
  }

  void disabledComboVeilsItsArrow() {
    QComboBoxSc combo;
    combo.addItem(QStringLiteral("item"));
    combo.resize(160, 30);
    combo.setEnabled(false);
    const QImage image = qtessella_test::rendered(combo);
    // The arrow box is veiled white: no pixel there is darker than the veil allows.
    const QRect arrow(combo.width() - 1 - 22, (30 - 14) / 2, 14, 14);
    int darkest = 255;
    for (int y = arrow.top(); y <= arrow.bottom(); ++y) {
      for (int x = arrow.left(); x <= arrow.right(); ++x) {
        darkest = std::min(darkest, qGray(image.pixel(x, y)));
      }
    }
    QVERIFY2(darkest > 160, qPrintable(QString::number(darkest)));
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  InputTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "input_test.moc"
