// Typed JSON member reads and the clipboard helper.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "qtessella/CJsoncpp.h"

class JsonClipboardTest : public QObject {
  Q_OBJECT

 private slots:
  void typedReads() {
    Json::Value root;
    QVERIFY(CJsoncpp::sc_parseJson(R"({"n": 3, "s": "3", "d": 2.5, "b": true, "big": 5000000000})",
                                   root));
    int n = -1;
    QVERIFY(CJsoncpp::sc_getJsonVal(root, n, "n"));
    QCOMPARE(n, 3);
    QVERIFY(!CJsoncpp::sc_getJsonVal(root, n, "s"));
    QCOMPARE(n, 0);
    double d = 0;
    QVERIFY(CJsoncpp::sc_getJsonVal(root, d, "n"));  // integers read as doubles
    QCOMPARE(d, 3.0);
    float f = 0;
    QVERIFY(CJsoncpp::sc_getJsonVal(root, f, "d"));
    QCOMPARE(f, 2.5f);
    bool b = false;
    QVERIFY(CJsoncpp::sc_getJsonVal(root, b, "b"));
    QVERIFY(b);
    long long big = 0;
    QVERIFY(CJsoncpp::sc_getJsonVal(root, big, "big"));
    QCOMPARE(big, 5000000000LL);
    unsigned int narrow = 7;
    QVERIFY(!CJsoncpp::sc_getJsonVal(root, narrow, "big"));
    QCOMPARE(narrow, 0u);
    std::string text = "x";
    QVERIFY(!CJsoncpp::sc_getJsonVal(root, text, "n"));
    QVERIFY(text.empty());
    QVERIFY(CJsoncpp::sc_getJsonVal(root, text, "s"));
    QCOMPARE(text, std::string("3"));
  }

  void absentMembersAreLeftBehindAsNull() {
    Json::Value root;
    QVERIFY(CJsoncpp::sc_parseJson("{}", root));
    int n = 5;
    QVERIFY(!CJsoncpp::sc_getJsonVal(root, n, "n"));
    QCOMPARE(n, 0);
    QVERIFY(root.isMember("n"));
    QVERIFY(root["n"].isNull());
  }

  // jsoncpp throws for member access on arrays and scalars; the read refuses instead.
  void nonObjectRootsAreRefused() {
    for (const char *text : {"[1, 2]", "42", "\"text\""}) {
      Json::Value root;
      QVERIFY(CJsoncpp::sc_parseJson(text, root));
      int n = 9;
      QVERIFY(!CJsoncpp::sc_getJsonVal(root, n, "n"));
      QCOMPARE(n, 0);
    }
  }

  void parseFailures() {
    Json::Value root;
    QVERIFY(!CJsoncpp::sc_parseJson("", root));
    QVERIFY(!CJsoncpp::sc_parseJson("{\"a\":", root));
  }

  void clipboardTakesTheSameCharactersFromBothForms() {
    const QString expected = QStringLiteral("投屏 Écran ✓");
    usyshelper::copyTextToClipboard(expected.toUtf8().constData());
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QGuiApplication::clipboard()->clear();
    const std::wstring wide = expected.toStdWString();
    usyshelper::copyTextToClipboard(wide.c_str());
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  JsonClipboardTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "json_clipboard_test.moc"
