#include <QApplication>

#include "table_tests.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  const int model = runTableModelTests(argc, argv);
  const int view = runTableViewTests(argc, argv);
  const int family = runTableFamilyTests(argc, argv);
  return model != 0 ? model : view != 0 ? view : family;
}
