#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "image_cut_test.moc"
