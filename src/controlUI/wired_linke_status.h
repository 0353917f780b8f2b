// The wired connection panel, 1000 x 174: one page per state (no device, service loading,
// ready to start, failed, connected); the owner fills in the titles and details.
#pragma once

#include <QWidget>

class QLabel;
class QRotateCtrlSc;
class QStackedWidget;
class QPushButtonStart;

class WiredLinkeStatus : public QWidget {
  Q_OBJECT

 public:
  enum Status { NoDevice = 0, LoadService = 1, StartService = 2, ServiceFailed = 3, ServiceOk = 4 };

  explicit WiredLinkeStatus(QWidget *parent = nullptr);

  void setStatus(Status status, const QString &title, const QString &detail);
  Status status() const { return current; }
  // A label without parent in the plain-text format every label of the panel uses.
  QLabel *createLabel();

  QStackedWidget *pageStack() const { return pages; }
  QRotateCtrlSc *busyIndicator() const { return loadingSpinner; }
  QPushButtonStart *startButton() const { return startBtn; }
  QLabel *loadingTitle() const { return loadTitle; }
  QLabel *loadingDetail() const { return loadDetail; }
  QLabel *startTitle() const { return readyTitle; }
  QLabel *connectedTitle() const { return okTitle; }
  QLabel *connectedDetail() const { return okDetail; }
  QLabel *failedTitle() const { return failTitle; }
  QLabel *failedDetail() const { return failDetail; }

 signals:
  void signal_startBtnClicked();

 private:
  QLabel *titleLabel(const QString &text = QString());
  QLabel *detailLabel(const QString &text = QString());

  Status current = NoDevice;
  QStackedWidget *pages = nullptr;
  QRotateCtrlSc *loadingSpinner = nullptr;
  QLabel *loadTitle = nullptr;
  QLabel *loadDetail = nullptr;
  QLabel *readyTitle = nullptr;
  QLabel *okTitle = nullptr;
  QLabel *okDetail = nullptr;
  QLabel *failTitle = nullptr;
  QLabel *failDetail = nullptr;
  QPushButtonStart *startBtn = nullptr;
};
