// The first-run tour of the main window: a translucent mask over the window with one bubble
// per step, which moves to the part of the window that step explains.
#pragma once

#include <QList>
#include <QPoint>

#include <functional>

#include "controlUI/mask_base.h"
#include "controlUI/tip_wizard_widget.h"

class QTipWizardMainWidget : public QMaskBase {
  Q_OBJECT

 public:
  QTipWizardMainWidget(QWidget* parent, QTipWizardWidget::Type type);

  QTipWizardWidget* bubble() const { return m_pTipWizardWidget; }
  const QList<QPoint>& bubblePositions() const { return m_tipWizardPosList; }

  // Called with the step on every page change, and with (0, 0) when the tour is skipped.
  std::function<void(const int& page, const int& flag)> m_pageChangedCallback;

 signals:
  void sig_close();
  void sig_page_changed(int page);

 public slots:
  void setPage(int page);

 private:
  QTipWizardWidget* m_pTipWizardWidget = nullptr;
  QList<QPoint> m_tipWizardPosList;
  QWidget* m_pParentWidget;
  QTipWizardWidget::Type m_type;
};
