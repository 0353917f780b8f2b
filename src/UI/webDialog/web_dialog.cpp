#include "UI/webDialog/web_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

// The page area is where the widget library's web view base goes; until then it names the
// address it would load.
QWebDialog::QWebDialog(QString title, QString url, int width, int height, QWidget *parent)
    : QDialog(parent), pageTitle(std::move(title)), pageUrl(QUrl(url)) {
  setWindowTitle(pageTitle);
  setFixedSize(width, height);
  auto *caption = new QLabel(pageTitle, this);
  caption->setObjectName(QStringLiteral("WebDialogTitle"));
  caption->setFixedHeight(40);
  auto *page = new QLabel(pageUrl.toDisplayString(), this);
  page->setObjectName(QStringLiteral("WebDialogPage"));
  page->setWordWrap(true);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(caption);
  layout->addWidget(page, 1);
}
