// Keeps one tab of a bar selected: connect each tab's clicked() to buttonClicked().
#pragma once

#include <QObject>
#include <QPointer>

class QTabControlBtn;

class ButtonGroup : public QObject {
  Q_OBJECT

 public:
  explicit ButtonGroup(QObject *parent = nullptr);

  QTabControlBtn *currentButton() const { return current; }

 public slots:
  void buttonClicked();

 private:
  QPointer<QTabControlBtn> current;  // the group does not own the tabs
};
