// The widget library's image button wrapped so that hovering it reports whether the user
// information should show.
#pragma once

#include <QWidget>

class QPushButtonSc;

class QPushButtonEnter : public QWidget {
  Q_OBJECT

 public:
  QPushButtonEnter(const QString &image, int rows, int columns, int column,
                   QWidget *parent = nullptr);
  ~QPushButtonEnter() override;

  void setSize(const QSize &size);
  void setIcon(const QString &path, const QSize &size);
  QPushButtonSc *button() const { return inner; }

 signals:
  void signal_showUserInfo(bool isShow);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QPushButtonSc *inner = nullptr;
};
