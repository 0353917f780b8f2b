// A dialog with its own title bar that shows one web page at a fixed size.
#pragma once

#include <QDialog>
#include <QUrl>

class QWebDialog : public QDialog {
  Q_OBJECT

 public:
  QWebDialog(QString title, QString url, int width, int height, QWidget *parent);

  QString title() const { return pageTitle; }
  QUrl url() const { return pageUrl; }

 private:
  QString pageTitle;
  QUrl pageUrl;
};
