// The program's settings window: a frameless dialog with a page list on the left and the
// chosen page on the right. A page is built the first time its row is shown; callers open
// the dialog on a page and may name an anchored section of it to scroll to.
#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QString>

#include <array>
#include <map>

#include "controlUI/shadow_dialog.h"
#include "user/user.h"

class CDialogSettingsPageView;
class QListWidget;
class QStackedWidget;

class CDialogSettingsV2 : public QShadowDialog {
  Q_OBJECT

 public:
  // The pages in list order.
  enum Page {
    AccountSecurityPage = 0,
    ProjectionPage = 1,
    VirtualCameraPage = 2,
    RecordPage = 3,
    GeneralPage = 4,
    ShortcutPage = 5,
    AboutPage = 6,
  };
  static constexpr int kPageCount = 7;

  struct LayoutSpec {
    QSize dialog{680, 460};
    int pageListWidth = 120;
    QSize pageArea{536, 420};
    QMargins pageMargins{24, 40, 0, 0};
  };

  CDialogSettingsV2(QWidget *parent, CDialogSettingsV2::Page page, const QString &anchor);

  // Makes the page's row current; nothing for a page without a row.
  void showPage(Page page);
  // Scrolls a built page to an anchored section; other pages and anchors do nothing.
  void skipToTargetSetting(Page page, const QString &anchor);
  // The update dialog when a new version is known (closing this dialog first), else the
  // check-for-update dialog over this one.
  void openCheckUpdateDialog();
  // Asks the opener to manage the devices logged into the account, and closes.
  void openLoginDeviceManagement();
  void refreshUserDependentPages();
  // Ends the account dialogs opened over this one with 0.
  void closeUserDependentChildDialogs();
  // The built page views, in page order.
  QList<CDialogSettingsPageView *> pageViews() const;
  static LayoutSpec layoutSpec() { return {}; }
  void loadQss();

  // The row of a page, or -1 when it has none.
  int rowOfPage(Page page) const;
  QListWidget *pageList() const { return pages; }
  QStackedWidget *pageStack() const { return stack; }
  // The view of a built page, else null.
  CDialogSettingsPageView *pageView(Page page) const;
  const QString &updateText() const { return updateConfigText; }

 signals:
  void signalLoginDeviceManagementRequested();

 public slots:
  void slotLeftPageRowChanged(int currentRow);
  void slotUserLoginChanged(User user, bool login, bool exit);
  void slotUserAccountInfoChanged();
  void slotUpdateVersion(bool isUpdater, int updateLevel = 0, int waitForUpdater = 0,
                         int updaterCheckUpdate = 0, int download = 0, int autoUpdateFlag = 0,
                         QString configContent = QString());

 protected:
  bool event(QEvent *event) override;

 private:
  void loadPages();
  void addPage(Page page, const QString &title);
  void setStackWidget(int index);
  QWidget *buildPage(Page page);
  QWidget *buildAccountSecurityPage();
  QWidget *buildRecordPage();
  QWidget *buildAboutPage();
  QWidget *buildEmptyPage(Page page);
  QWidget *buildSettingsPage(CDialogSettingsPageView *view);
  QWidget *wrapSettingPage(QWidget *view);
  // Stores the view as the page's and wraps it.
  QWidget *installPageView(Page page, CDialogSettingsPageView *view);
  void startUpdateCheck();
  static int usageIdOfPage(Page page);

  QListWidget *pages = nullptr;
  QStackedWidget *stack = nullptr;
  std::map<Page, int> pageRows;
  QList<QWidget *> builtPages;
  QString listStyle;
  QString updateConfigText;
  std::array<QPointer<CDialogSettingsPageView>, kPageCount> views;
};
