#include "controlUI/ad_player.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QUrl>

#include <json/json.h>

#include "UI/mainWindow/main_window.h"
#include "UI/webDialog/web_dialog.h"
#include "common/encrypt_url_helper.h"
#include "config/lang_mgr.h"
#include "controlUI/image_button.h"
#include "logger/WebLogger/log_worker.h"
#include "task/login_by_token_task.h"
#include "user/current_user.h"

namespace {

constexpr int kBannerClickLog = 10211;
const QSize kBannerSize(168, 200);

void styleDot(QAbstractButton *button, bool active) {
  auto *dot = static_cast<QImageButton *>(button);
  dot->setImage(active ? QStringLiteral(":/Img/res/btn_banner_seprator_14x4.svg")
                       : QStringLiteral(":/Img/res/btn_banner_seprator_6x4.svg"),
                4, 1, 0);
  dot->setFixedSize(active ? 14 : 6, 4);
  dot->setChecked(active);
}

// Account data goes only to the product's own web service, and only over https.
bool acceptsAccountData(const QUrl &link) {
  const QUrl service(CLangMgr::getUrlLumiray());
  return link.scheme() == QStringLiteral("https") && !link.host().isEmpty() &&
         link.host().compare(service.host(), Qt::CaseInsensitive) == 0 &&
         link.port(443) == service.port(443);
}

QString withAccountData(const QString &url, const QString &accountText) {
  const std::string encoded = EncryptUrlHelper::UrlEncode(accountText.toStdString());
  const QChar joiner = QUrl(url).hasQuery() ? QLatin1Char('&') : QLatin1Char('?');
  return url + joiner + QStringLiteral("remote=") + QString::fromStdString(encoded);
}

}  // namespace

CAdPlayer::CAdPlayer(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_MouseTracking);
  setCursor(Qt::PointingHandCursor);
  setObjectName(QStringLiteral("AdBanner"));
  pages = new QStackedWidget(this);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(pages);
  dotsArea = new QWidget(this);
  dotsArea->setFixedSize(168, 4);
  dotsArea->move(0, 188);
  dotsLayout = new QHBoxLayout(dotsArea);
  dotsLayout->setContentsMargins(0, 0, 0, 0);
  dotsLayout->setSpacing(0);
  dots = new QButtonGroup(this);
  connect(dots, &QButtonGroup::idClicked, this, &CAdPlayer::slot_seperator_btn_group_clicked);
  init();
  connect(&timer, &QTimer::timeout, this, &CAdPlayer::slot_timer_patrol);
}

CAdPlayer::~CAdPlayer() { timer.stop(); }

void CAdPlayer::init() {
  addPage(QStringLiteral(":/Img/res/image_banner_168x200@2x.png"), CLangMgr::getOfficalWebsite(),
          1, 380, 130, false);
}

void CAdPlayer::addPage(const QString &imagePath, const QString &url, int pop, int popWidth,
                        int popHeight, bool withToken) {
  auto *page = new QLabel(pages);
  page->setObjectName(QStringLiteral("Banner"));
  page->setAttribute(Qt::WA_MouseTracking);
  page->installEventFilter(this);
  const QString suffix = QFileInfo(imagePath).suffix().toUpper();
  if (suffix == QStringLiteral("SVG")) {
    QString path = imagePath;
    page->setStyleSheet(QStringLiteral("image:url(%1);").arg(path.replace('\\', '/')));
  } else if (suffix == QStringLiteral("PNG")) {
    QPixmap picture(imagePath);
    picture.setDevicePixelRatio(1.0);  // an "@2x" name must not halve the banner
    page->setPixmap(
        picture.scaled(kBannerSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  page->setProperty("url", url);
  page->setProperty("pop", pop);
  page->setProperty("popWidth", popWidth);
  page->setProperty("popHeight", popHeight);
  page->setProperty("withToken", withToken);
  pages->addWidget(page);
}

void CAdPlayer::updateAd(QList<CAdTutorialsData> list) {
  if (list.isEmpty()) return;
  timer.stop();
  while (pages->count() > 0) {
    QWidget *page = pages->widget(0);
    pages->removeWidget(page);
    delete page;
  }
  for (QAbstractButton *dot : dots->buttons()) dots->removeButton(dot);
  while (QLayoutItem *item = dotsLayout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const bool several = list.size() > 1;
  if (several) dotsLayout->addSpacing(8);
  for (int i = 0; i < list.size(); ++i) {
    const CAdTutorialsData &entry = list.at(i);
    addPage(entry.imagePath, entry.targetUrl, entry.targetType, entry.popWidth, entry.popHeight,
            entry.withToken);
    if (!several) continue;
    auto *dot = new QImageButton(dotsArea, QString(), 4, 1, 0);
    dot->setCheckable(true);
    styleDot(dot, false);
    dots->addButton(dot, i);
    dotsLayout->addWidget(dot);
    if (i + 1 < list.size()) dotsLayout->addSpacing(4);
  }
  if (several) dotsLayout->addStretch(1);
  if (pages->count() > 1) {
    for (QAbstractButton *dot : dots->buttons()) styleDot(dot, dots->id(dot) == 0);
    // An interval of 0 or less turns no pages; the dots still do.
    const int interval = list.last().intervalTime;
    if (interval > 0) {
      timer.setInterval(interval * 1000);
      timer.start();
    }
  }
}

void CAdPlayer::showPage(int index) {
  pages->setCurrentIndex(index);
  const QList<QAbstractButton *> all = dots->buttons();
  for (int position = 0; position < all.size(); ++position) {
    styleDot(all.at(position), position == index);
  }
}

void CAdPlayer::slot_timer_patrol() {
  if (pages->count() == 0) return;
  const int current = pages->currentIndex();
  showPage(current == pages->count() - 1 ? 0 : current + 1);
}

void CAdPlayer::slot_seperator_btn_group_clicked(int id) { showPage(id); }

bool CAdPlayer::eventFilter(QObject *watched, QEvent *event) {
  auto *page = qobject_cast<QLabel *>(watched);
  if (event->type() == QEvent::MouseButtonRelease && page != nullptr &&
      page->objectName() == QStringLiteral("Banner")) {
    const QString url = page->property("url").toString();
    if (!url.isEmpty()) {
      Json::Value more;
      more["url"] = url.toStdString();
      QLogWorker::sendRoreRezovLogWithMore(kBannerClickLog, more);
      const int pop = page->property("pop").toInt();
      const int width = page->property("popWidth").toInt();
      const int height = page->property("popHeight").toInt();
      const bool withAccount = page->property("withToken").toBool() &&
                               currentUserSnapshot().isValid() && acceptsAccountData(QUrl(url));
      if (withAccount && (pop == 1 || pop == 2)) {
        openWithAccount(url, pop, width, height);
      } else {
        openLink(url, pop, width, height, this);
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CAdPlayer::openLink(const QString &url, int pop, int width, int height, QWidget *parent) {
  if (pop == 1) {
    QDesktopServices::openUrl(QUrl(url));
  } else if (pop == 2) {
    QWebDialog dialog(CLangMgr::getToolsName(), url, width, height, parent);
    dialog.exec();
  }
}

void CAdPlayer::openWithAccount(const QString &url, int pop, int width, int height) {
  const User user = currentUserSnapshot();
  auto *task = new QTaskLoginByToken(user);
  connect(task, &QThread::finished, task, &QObject::deleteLater);
  connect(task, &QTaskLoginByToken::loginByTokenResult, this,
          [this, url, pop, width, height, user](bool, const QString &data) {
            const QString account = data.isEmpty() ? user.getEncryJsonDataSafe() : data;
            openLink(withAccountData(url, account), pop, width, height,
                     pop == 2 ? static_cast<QWidget *>(MainWindow::getMainWindow()) : this);
          });
  task->start();
}
