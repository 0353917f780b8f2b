// The banner carousel of the left navigation: one banner at a time, turned by a timer, with
// clickable page dots; a click opens the banner's link in the browser or a web pop-up.
#pragma once

#include <QList>
#include <QTimer>
#include <QWidget>

#include "device/ad_tutorials_data.h"

class QButtonGroup;
class QHBoxLayout;
class QImageButton;
class QStackedWidget;

class CAdPlayer : public QWidget {
  Q_OBJECT

 public:
  explicit CAdPlayer(QWidget *parent);
  ~CAdPlayer() override;

  void init();
  void setFixedSize(int w, int h) { QWidget::setFixedSize(w, h); }
  void updateAd(QList<CAdTutorialsData> list);

  QStackedWidget *pageStack() const { return pages; }
  QButtonGroup *dotGroup() const { return dots; }
  const QTimer &patrolTimer() const { return timer; }

 public slots:
  void slot_timer_patrol();
  void slot_seperator_btn_group_clicked(int id);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void addPage(const QString &imagePath, const QString &url, int pop, int popWidth,
               int popHeight, bool withToken);
  void showPage(int index);
  void openLink(const QString &url, int pop, int width, int height, QWidget *parent);
  // Asks the account service for fresh account data and opens the linked address after.
  void openWithAccount(const QString &url, int pop, int width, int height);

  QTimer timer;
  QStackedWidget *pages = nullptr;
  QWidget *dotsArea = nullptr;
  QHBoxLayout *dotsLayout = nullptr;
  QButtonGroup *dots = nullptr;
};
