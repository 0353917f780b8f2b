// GoogleTest with an application object, for the parts that need Qt's event loop.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("ZephLumiray"));
  QCoreApplication::setApplicationVersion(QStringLiteral("6.0.3.17"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
