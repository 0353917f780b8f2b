// Base of the settings dialog's pages: a page is built by its constructor, shown in a scroll
// area that the dialog hands it, and refreshed when the signed-in user changes.
#pragma once

#include <QWidget>

class CDialogSettingsV2;
class QScrollArea;
class QVBoxLayout;

class CDialogSettingsPageView : public QWidget {
  Q_OBJECT

 public:
  // The dialog is the page's parent and owner.
  explicit CDialogSettingsPageView(CDialogSettingsV2 *dialog);

  // Reads the account-dependent state again; most pages have none.
  virtual void refreshUserDependentState() {}
  virtual void setScrollArea(QScrollArea *area) { scrollArea = area; }

  // Scrolls the page so that the target's top is at the top of the view; nothing when the
  // target or the scroll area is missing.
  void scrollToWidget(QWidget *target);

  CDialogSettingsV2 *settingsDialog() const { return owner; }

 protected:
  // Builds the page's content; each page's constructor calls it.
  virtual void build() = 0;
  // Gives the page its vertical root layout, spacing 0, with these margins.
  QVBoxLayout *createRootLayout(const QMargins &margins = QMargins());

  CDialogSettingsV2 *const owner;
  QScrollArea *scrollArea = nullptr;
  QVBoxLayout *rootLayout = nullptr;
};
