#include "settings_dialog_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QDesktopServices>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>

#include <chrono>

#include "controlUI/message_box_exs.h"
#include "qtessella/QCheckBoxSc.h"
#include "testsupport/deadline.h"

namespace settings_test {

using namespace std::chrono_literals;

bool waitUntil(const std::function<bool()> &predicate) {
  return QTest::qWaitFor(predicate, static_cast<int>(zeph::testing::allowed(10s).count()));
}

ChildDialogRecorder::ChildDialogRecorder() {
  settings_v2::setChildDialogFactory([this](const settings_v2::ChildDialogRequest &request) {
    requests.push_back(request);
    auto dialog = std::make_unique<QDialog>(request.parent);
    QDialog *raw = dialog.get();
    QTimer::singleShot(0, raw, [raw] { raw->done(0); });
    return dialog;
  });
}

ChildDialogRecorder::~ChildDialogRecorder() { settings_v2::setChildDialogFactory({}); }

BoxAnswerer::BoxAnswerer(QString button, bool tick)
    : buttonText(std::move(button)), tickCheckBox(tick) {
  timer.setInterval(5);
  connect(&timer, &QTimer::timeout, this, &BoxAnswerer::poll);
  timer.start();
}

void BoxAnswerer::poll() {
  constexpr int kPollsAllowed = 2000 * zeph::testing::kDeadlineScale;  // 5 ms each
  auto *box = qobject_cast<QMessageBoxExs *>(QApplication::activeModalWidget());
  if (box == nullptr) {
    if (++polls > kPollsAllowed) timer.stop();
    return;
  }
  ++seen;
  // The box shows its texts as rich text.
  title = QTextDocumentFragment::fromHtml(box->titleLabel()->text()).toPlainText();
  text = QTextDocumentFragment::fromHtml(box->messageLabel()->text()).toPlainText();
  if (tickCheckBox && box->checkBox() != nullptr) box->checkBox()->click();
  for (int number = 1; number <= 3; ++number) {
    QPushButton *button = box->button(number);
    if (button != nullptr && button->text() == buttonText) {
      button->click();
      return;
    }
  }
  box->reject();
}

UrlCatcher::UrlCatcher() {
  for (const char *scheme : {"http", "https", "file"}) {
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
  }
}

UrlCatcher::~UrlCatcher() {
  for (const char *scheme : {"http", "https", "file"}) {
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
}

}  // namespace settings_test
