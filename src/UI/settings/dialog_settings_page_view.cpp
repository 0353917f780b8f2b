#include "UI/settings/dialog_settings_page_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "UI/settings/dialog_settings_v2.h"

CDialogSettingsPageView::CDialogSettingsPageView(CDialogSettingsV2 *dialog)
    : QWidget(dialog), owner(dialog) {}

void CDialogSettingsPageView::scrollToWidget(QWidget *target) {
  if (target == nullptr || scrollArea == nullptr) return;
  QWidget *content = scrollArea->widget();
  QScrollBar *bar = scrollArea->verticalScrollBar();
  if (content == nullptr || bar == nullptr) return;
  if (target != content && !content->isAncestorOf(target)) return;
  // Callers may scroll before the dialog was first shown: lay the page out and let the
  // area size it first, so the positions and the scroll range are the final ones.
  if (QLayout *layout = content->layout()) layout->activate();
  QEvent layoutRequest(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(scrollArea, &layoutRequest);
  bar->setValue(target->mapTo(content, QPoint(0, 0)).y());
}

QVBoxLayout *CDialogSettingsPageView::createRootLayout(const QMargins &margins) {
  rootLayout = new QVBoxLayout(this);
  rootLayout->setContentsMargins(margins);
  rootLayout->setSpacing(0);
  return rootLayout;
}
