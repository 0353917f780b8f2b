#include "UI/settings/dialog_settings_v2.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "UI/account/dialog_delete_account.h"
#include "UI/account/dialog_delete_quon_account.h"
#include "UI/account/dialog_settings_change_login_password.h"
#include "UI/account/dialog_settings_change_phone_verify.h"
#include "UI/account/dialog_settings_need_edit_sms_tip.h"
#include "UI/mainWindow/main_window.h"
#include "UI/settings/about_settings_view.h"
#include "UI/settings/account_security_view.h"
#include "UI/settings/child_dialogs.h"
#include "UI/settings/general_settings_view.h"
#include "UI/settings/projection_settings_view.h"
#include "UI/settings/record_settings_view.h"
#include "UI/settings/shortcut_settings_view.h"
#include "UI/settings/virtual_camera_settings_view.h"
#include "common/utils.h"
#include "controlUI/item_delegate_selected_icon.h"
#include "logger/WebLogger/log_worker.h"
#include "task/update_task.h"

namespace {

const char *const kDialogStyle = "#CDialogSettingsV2{background-color:#FFFFFF;}";
const char *const kListStyle =
    "QListWidget::item {   border:none;   background-color:#F5F6FB;}QListWidget::item:hover {   "
    "background-color:#E6E9F0;}QListWidget::item:selected {   "
    "background-color:#DCDFE8;}QListWidget#lstwgPages{border-bottom-left-radius:10px;border-"
    "top-left-radius:10px;}";
const char *const kLeftPanelStyle =
    "QWidget#pLeftNavWiget{background-color:#F5F6FB;border-top-left-radius:10px;border-bottom-"
    "left-radius:10px;}";
const char *const kCaptionStyle =
    "QWidget#%1{border-top-left-radius:10px;border-top-right-radius:10px;}";
const char *const kPageStyle = "QWidget#SettingPageScrollArea{background-color:transparent;}";
const char *const kPageContainerStyle = "#pScrollAreaWidget{border:none;}";
constexpr int kDragBandHeight = 60;
constexpr int kCaptionHeight = 32;
constexpr int kUpdateCheckMode = 2;
constexpr int kRowHeight = 32;
constexpr int kDecorationSize = 16;

QIcon blankDecoration() {
  QPixmap blank(kDecorationSize, kDecorationSize);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

template <typename View>
View *viewOf(const QPointer<CDialogSettingsPageView> &view) {
  return qobject_cast<View *>(view.data());
}

}  // namespace

CDialogSettingsV2::CDialogSettingsV2(QWidget *parent, CDialogSettingsV2::Page page,
                                     const QString &anchor)
    : QShadowDialog(parent) {
  const LayoutSpec spec = layoutSpec();
  QWidget::setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  loadQss();
  setFixedSize(spec.dialog);
  setWindowTitle(tr("设置"));
  setObjectName(QStringLiteral("CDialogSettingsV2"));
  setStyleSheet(QString::fromLatin1(kDialogStyle));
  dragRect.setBottom(kDragBandHeight - 1);

  auto *caption = new QWidget(this);
  caption->setFixedSize(spec.dialog.width(), kCaptionHeight);
  caption->setAutoFillBackground(true);
  caption->setObjectName(QStringLiteral("captionBackground"));
  caption->setStyleSheet(QString::fromLatin1(kCaptionStyle).arg(caption->objectName()));
  setTitleBar(caption);

  auto *delegate = new QItemDelegate_selectedIcon(this);
  delegate->setTextColor_normal(QColor("#212429"));
  delegate->setTextColor_selected(QColor("#212429"));

  pages = new QListWidget(this);
  pages->setObjectName(QStringLiteral("lstwgPages"));
  pages->setFixedWidth(spec.pageListWidth);
  pages->setStyleSheet(listStyle);
  pages->setItemDelegate(delegate);
  connect(pages, &QListWidget::currentRowChanged, this,
          &CDialogSettingsV2::slotLeftPageRowChanged);

  auto *leftPanel = new QWidget(this);
  leftPanel->setObjectName(QStringLiteral("pLeftNavWiget"));
  leftPanel->setStyleSheet(QString::fromLatin1(kLeftPanelStyle));
  auto *leftLayout = new QVBoxLayout(leftPanel);
  // The rows start below the caption band, level with the pages' content, so the drawn close
  // button at the top left stays clear of them.
  leftLayout->setContentsMargins(0, spec.pageMargins.top(), 0, 0);
  leftLayout->setSpacing(0);
  leftLayout->addWidget(pages);

  stack = new QStackedWidget(this);
  stack->setObjectName(QStringLiteral("stkwgMainPanel"));
  auto *row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(leftPanel);
  row->addWidget(stack);
  contentLayout->addLayout(row);

  loadPages();
  if (const int pageRow = rowOfPage(page); pageRow >= 0) pages->setCurrentRow(pageRow);
  skipToTargetSetting(page, anchor);

  if (MainWindow *window = MainWindow::getMainWindow()) {
    connect(window, &MainWindow::signalUserLoginChanged, this,
            &CDialogSettingsV2::slotUserLoginChanged);
    connect(window, &MainWindow::signalUserAccountInfoChanged, this,
            &CDialogSettingsV2::slotUserAccountInfoChanged);
  }
  startUpdateCheck();
}

void CDialogSettingsV2::loadQss() { listStyle = QString::fromLatin1(kListStyle); }

void CDialogSettingsV2::loadPages() {
  addPage(AccountSecurityPage, tr("账号安全"));
  addPage(ProjectionPage, tr("投屏设置"));
  if (Utils::IsMacVersionLater(13)) addPage(VirtualCameraPage, tr("虚拟摄像头"));
  addPage(RecordPage, tr("录制设置"));
  addPage(GeneralPage, tr("常规"));
  addPage(ShortcutPage, tr("快捷键"));
  addPage(AboutPage, tr("关于我们"));
}

void CDialogSettingsV2::addPage(Page page, const QString &title) {
  auto *placeholder = new QWidget(this);
  const int index = stack->addWidget(placeholder);
  // Each row keeps a blank decoration's room, where the page list's delegate draws its check
  // mark for the selected row, so the mark never covers the title.
  auto *item = new QListWidgetItem(blankDecoration(), title);
  item->setSizeHint(QSize(layoutSpec().pageListWidth, kRowHeight));
  pages->addItem(item);
  pageRows[page] = index;
  builtPages.append(nullptr);
}

int CDialogSettingsV2::rowOfPage(Page page) const {
  const auto found = pageRows.find(page);
  return found == pageRows.end() ? -1 : found->second;
}

void CDialogSettingsV2::showPage(Page page) {
  if (const int row = rowOfPage(page); row >= 0) pages->setCurrentRow(row);
}

void CDialogSettingsV2::slotLeftPageRowChanged(int currentRow) {
  setStackWidget(currentRow);
  for (const auto &[page, row] : pageRows) {
    if (row == currentRow) QLogWorker::sendRoreRezovLog(usageIdOfPage(page));
  }
}

void CDialogSettingsV2::setStackWidget(int index) {
  if (index < 0 || index >= builtPages.size()) return;
  if (builtPages[index] == nullptr) {
    for (const auto &[page, row] : pageRows) {
      if (row != index) continue;
      QWidget *built = buildPage(page);
      QWidget *placeholder = stack->widget(index);
      stack->removeWidget(placeholder);
      placeholder->deleteLater();
      stack->insertWidget(index, built);
      builtPages[index] = built;
      break;
    }
  }
  stack->setCurrentIndex(index);
}

int CDialogSettingsV2::usageIdOfPage(Page page) {
  switch (page) {
    case AccountSecurityPage:
      return 11701;
    case ProjectionPage:
      return 11750;
    case VirtualCameraPage:
      return 11780;
    case RecordPage:
      return 11850;
    case GeneralPage:
      return 11900;
    case ShortcutPage:
      return 11950;
    case AboutPage:
      return 12000;
  }
  return 0;
}

QWidget *CDialogSettingsV2::buildPage(Page page) {
  switch (page) {
    case AccountSecurityPage:
      return buildAccountSecurityPage();
    case RecordPage:
      return buildRecordPage();
    case AboutPage:
      return buildAboutPage();
    case ProjectionPage:
      return installPageView(ProjectionPage, new settings_v2::ProjectionSettingsView(this));
    case VirtualCameraPage:
      return installPageView(VirtualCameraPage,
                             new settings_v2::VirtualCameraSettingsView(this));
    case GeneralPage:
      return installPageView(GeneralPage, new settings_v2::GeneralSettingsView(this));
    case ShortcutPage:
      return installPageView(ShortcutPage, new settings_v2::ShortcutSettingsView(this));
    default:
      return buildEmptyPage(page);
  }
}

QWidget *CDialogSettingsV2::buildAccountSecurityPage() {
  return installPageView(AccountSecurityPage, new settings_v2::AccountSecurityView(this));
}

QWidget *CDialogSettingsV2::buildRecordPage() {
  return installPageView(RecordPage, new settings_v2::RecordSettingsView(this));
}

QWidget *CDialogSettingsV2::buildAboutPage() {
  return installPageView(AboutPage, new settings_v2::AboutSettingsView(this));
}

QWidget *CDialogSettingsV2::installPageView(Page page, CDialogSettingsPageView *view) {
  views[page] = view;
  return buildSettingsPage(view);
}

QWidget *CDialogSettingsV2::buildEmptyPage(Page /*page*/) {
  auto *empty = new QWidget(this);
  auto *layout = new QVBoxLayout(empty);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addStretch();
  return wrapSettingPage(empty);
}

QWidget *CDialogSettingsV2::buildSettingsPage(CDialogSettingsPageView *view) {
  QWidget *container = wrapSettingPage(view);
  view->setScrollArea(container->findChild<QScrollArea *>());
  return container;
}

QWidget *CDialogSettingsV2::wrapSettingPage(QWidget *view) {
  const LayoutSpec spec = layoutSpec();
  view->setObjectName(QStringLiteral("SettingPageScrollArea"));
  view->setStyleSheet(QString::fromLatin1(kPageStyle));

  auto *area = new QScrollArea(this);
  area->setWidget(view);
  area->setFixedSize(spec.pageArea);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
  area->setWidgetResizable(true);
  area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  area->viewport()->setAutoFillBackground(false);

  auto *container = new QWidget(this);
  container->setObjectName(QStringLiteral("pScrollAreaWidget"));
  container->setStyleSheet(QString::fromLatin1(kPageContainerStyle));
  auto *layout = new QVBoxLayout(container);
  layout->setContentsMargins(spec.pageMargins);
  layout->setSpacing(0);
  layout->addWidget(area);
  return container;
}

CDialogSettingsPageView *CDialogSettingsV2::pageView(Page page) const {
  if (page < 0 || page >= kPageCount) return nullptr;
  return views[page].data();
}

QList<CDialogSettingsPageView *> CDialogSettingsV2::pageViews() const {
  QList<CDialogSettingsPageView *> live;
  for (const QPointer<CDialogSettingsPageView> &view : views) {
    if (view) live.append(view.data());
  }
  return live;
}

void CDialogSettingsV2::skipToTargetSetting(Page page, const QString &anchor) {
  if (page == AccountSecurityPage && anchor == QLatin1String("screenProjectionMode")) {
    if (auto *view = viewOf<settings_v2::AccountSecurityView>(views[page])) {
      view->scrollToScreenPrivacy();
    }
  } else if (page == ProjectionPage) {
    auto *view = viewOf<settings_v2::ProjectionSettingsView>(views[page]);
    if (view == nullptr) return;
    if (anchor == QLatin1String("castWindowSetting")) {
      view->scrollToCastWindowSetting();
    } else if (anchor == QLatin1String("codeDecodeSetting")) {
      view->scrollToCodeDecodeSetting();
    } else if (anchor == QLatin1String("androidAdbSetting")) {
      view->scrollToAndroidAdbSetting();
    } else if (anchor == QLatin1String("schedulePrioritySetting")) {
      view->scrollToSchedulePrioritySetting();
    }
  } else if (page == RecordPage && anchor == QLatin1String("recordSetting")) {
    if (auto *view = viewOf<settings_v2::RecordSettingsView>(views[page])) {
      view->scrollToRecordSetting();
    }
  }
}

void CDialogSettingsV2::refreshUserDependentPages() {
  for (CDialogSettingsPageView *view : pageViews()) view->refreshUserDependentState();
}

void CDialogSettingsV2::slotUserLoginChanged(User /*user*/, bool login, bool /*exit*/) {
  refreshUserDependentPages();
  if (!login) closeUserDependentChildDialogs();
}

void CDialogSettingsV2::slotUserAccountInfoChanged() { refreshUserDependentPages(); }

void CDialogSettingsV2::closeUserDependentChildDialogs() {
  for (QDialog *child : findChildren<QDialog *>()) {
    if (qobject_cast<CDialogSettingsNeedEditSmsTip *>(child) ||
        qobject_cast<CDialogSettingsChangePhoneVerify *>(child) ||
        qobject_cast<CDialogSettingsChangeLoginPassword *>(child) ||
        qobject_cast<CDialogDeleteAccount *>(child) ||
        qobject_cast<CDialogDeleteQuonAccount *>(child)) {
      child->done(0);
    }
  }
}

void CDialogSettingsV2::startUpdateCheck() {
  auto *task = new CTaskUpdate(kUpdateCheckMode);
  connect(task, &CTaskUpdate::sigUpdateVersionCheckResult, this,
          &CDialogSettingsV2::slotUpdateVersion);
  connect(task, &QThread::finished, task, &QObject::deleteLater);
  task->start(QThread::InheritPriority);
}

void CDialogSettingsV2::slotUpdateVersion(bool isUpdater, int updateLevel, int, int, int, int,
                                          QString configContent) {
  if (isUpdater) return;
  if (updateLevel != 0) {
    updateConfigText = configContent;
  } else {
    updateConfigText.clear();
  }
}

void CDialogSettingsV2::openCheckUpdateDialog() {
  if (!updateConfigText.isEmpty()) {
    close();
    settings_v2::execChildDialog({settings_v2::ChildDialog::UpdateLog,
                                  MainWindow::getMainWindow(), updateConfigText});
  } else {
    settings_v2::execChildDialog({settings_v2::ChildDialog::CheckUpdate, this, {}});
  }
}

void CDialogSettingsV2::openLoginDeviceManagement() {
  emit signalLoginDeviceManagementRequested();
  close();
}

bool CDialogSettingsV2::event(QEvent *event) {
  if (event->type() == QEvent::WindowActivate) {
    QWidget *owner = parentWidget();
    if (owner != nullptr && owner->window() != this) {
      owner->window()->raise();
      raise();
    }
  }
  return QShadowDialog::event(event);
}
