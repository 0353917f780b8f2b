// One card of the first-run tour: the current step's picture (a cut-out of the window it
// explains) with the information panel placed at a per-step point on it.
#pragma once

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

class QWizardInformationWidget;

class QTipWizardWidget : public QWidget {
  Q_OBJECT

 public:
  enum Type { TourType = 1, SingleTipType = 2 };

  QTipWizardWidget(QWidget *parent, QList<QString> titles, QList<QString> texts,
                   QList<QString> images, QList<QPoint> positions, int pageCount, Type type);

  void updatePageLayout(int page);
  int currentPage() const { return page; }
  QWizardInformationWidget *informationPanel() const { return panel; }

 signals:
  void sig_skip_step();
  void sig_page_changed(int page);

 public slots:
  void setPage(int page);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QWizardInformationWidget *panel = nullptr;
  QList<QString> images;
  QList<QPoint> positions;
  QPixmap picture;
  int page = 0;
  int pageCount = 0;
  Type type;
};
