// What the settings dialog's tests share: a recorder for the dialogs the pages open, an
// answerer for message boxes, a catcher for opened addresses and a bounded wait.
#pragma once

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <vector>

#include "UI/settings/child_dialogs.h"

class QMessageBoxExs;

namespace settings_test {

// Waits (bounded) until the predicate holds; false when it never did.
bool waitUntil(const std::function<bool()> &predicate);

// Replaces the dialogs the pages open with ones that end at once, and notes each request.
class ChildDialogRecorder {
 public:
  ChildDialogRecorder();
  ~ChildDialogRecorder();
  ChildDialogRecorder(const ChildDialogRecorder &) = delete;
  ChildDialogRecorder &operator=(const ChildDialogRecorder &) = delete;

  std::vector<settings_v2::ChildDialogRequest> requests;
};

// Answers the next message box that opens: optionally ticks its check box, then presses the
// button with the given text. Gives up (closing the box) when the deadline passes.
class BoxAnswerer : public QObject {
  Q_OBJECT

 public:
  BoxAnswerer(QString buttonText, bool tickCheckBox);

  int boxesSeen() const { return seen; }
  QString lastTitle() const { return title; }
  QString lastText() const { return text; }

 private:
  void poll();

  QString buttonText;
  bool tickCheckBox;
  QTimer timer;
  int seen = 0;
  int polls = 0;
  QString title;
  QString text;
};

// Addresses that would go to the desktop's handler.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  UrlCatcher();
  ~UrlCatcher() override;
  QList<QUrl> urls;

 public slots:
  void openUrl(const QUrl &url) { urls << url; }
};

}  // namespace settings_test
