#include <QApplication>
#include <QTest>

#include "image/image_tests.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  int status = 0;
  {
    ImageHelperTest test;
    status |= QTest::qExec(&test, argc, argv);
  }
  {
    RenderEngineTest test;
    status |= QTest::qExec(&test, argc, argv);
  }
  return status;
}
