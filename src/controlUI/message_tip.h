// A short-lived, self-deleting notice: a black strip with one line of white text and an
// optional blue link, shown centred on a widget for a while.
#pragma once

#include <QWidget>

#include <functional>

class MessageTip : public QWidget {
 public:
  explicit MessageTip(QWidget *parent);

  static void showMessage(const QString &message, const QString &linkText,
                          const int &durationMs, std::function<void()> callback,
                          QWidget *parent, bool topLevel);
  void initUI(const QString &message, const QString &linkText, bool topLevel);

 private:
  void onLinkClicked();

  std::function<void()> linkCallback;
};
