#ifndef ZEPH_TESTS_LOCALISATION_LANGUAGE_CHANGE_COUNTER_H
#define ZEPH_TESTS_LOCALISATION_LANGUAGE_CHANGE_COUNTER_H

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Counts the language-change events the application hears while the object lives: Qt
// sends one whenever a translator is installed.
class LanguageChangeCounter : public QObject {
 public:
  LanguageChangeCounter() { qApp->installEventFilter(this); }

  int count = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == qApp && event->type() == QEvent::LanguageChange) ++count;
    return false;
  }
};

#endif  // ZEPH_TESTS_LOCALISATION_LANGUAGE_CHANGE_COUNTER_H
