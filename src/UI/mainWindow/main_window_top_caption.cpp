#include "UI/mainWindow/main_window_top_caption.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>

#include "controlUI/mac_traffic_lights.h"
#include "controlUI/nav_login_button.h"
#include "controlUI/text_button_with_icon2.h"
#include "qtessella/QPushButtonSc.h"

namespace {

const QString kDefaultHead = QStringLiteral(":/Img/res/icon_user_head_default_20x20.svg");
const QString kHeadMask = QStringLiteral(":/Img/res/icon_head_image_mask_20x20.svg");
constexpr int kNickNameMaxWidth = 100;
constexpr int kPhoneWidth = 72;

}  // namespace

CWidgetMainWindowTopCaption::CWidgetMainWindowTopCaption(QWidget* parent) : QWidget(parent) {
  window()->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(800, 44);
  setObjectName(QStringLiteral("TopCaptionW"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral(
      "QWidget#TopCaptionW{background-color:#ffffff;border-bottom: 1px solid #EAECF5;border-top-right-radius: 10px;}"));

  m_pUserStack = new QStackedWidget(this);
  m_pUserStack->setFixedHeight(24);

  auto* loggedOut = new QWidget(m_pUserStack);
  m_pLoginButton = new QNavLoginButton(loggedOut, kDefaultHead, 1, 1, 0);
  m_pLoginButton->setFixedSize(76, 20);
  m_pLoginButton->setText(tr("立即登录"));
  m_pLoginButton->setMask(kHeadMask, 4, 1);
  auto* loggedOutRow = new QHBoxLayout(loggedOut);
  loggedOutRow->setContentsMargins(0, 0, 0, 0);
  loggedOutRow->setSpacing(0);
  loggedOutRow->addStretch(1);
  loggedOutRow->addWidget(m_pLoginButton, 0, Qt::AlignVCenter);

  auto* loggedIn = new QWidget(m_pUserStack);
  m_pUserHeadButton = new QTextButtonWithIcon2(loggedIn, kDefaultHead, 1, 1, 0);
  m_pUserHeadButton->setStyleSheet(QStringLiteral("border:none;"));
  m_pUserHeadButton->setFixedSize(20, 20);
  m_pUserHeadButton->setIconSize(QSize(20, 20));
  m_pUserHeadButton->setLeftSpacing(0);
  m_pUserHeadButton->setMask(kHeadMask, 4, 1);
  m_pUserHeadButton->setCursor(Qt::PointingHandCursor);
  m_pUserNickNameButton = new QPushButton(loggedIn);
  m_pUserNickNameButton->setObjectName(QStringLiteral("BlackTextButton"));
  m_pUserNickNameButton->setFixedSize(kPhoneWidth, 16);
  m_pUserNickNameButton->setFocusPolicy(Qt::NoFocus);
  auto* loggedInRow = new QHBoxLayout(loggedIn);
  loggedInRow->setContentsMargins(0, 0, 0, 0);
  loggedInRow->setSpacing(0);
  loggedInRow->addWidget(m_pUserHeadButton, 0, Qt::AlignVCenter);
  loggedInRow->addSpacing(8);
  loggedInRow->addWidget(m_pUserNickNameButton, 0, Qt::AlignVCenter);

  m_pUserStack->addWidget(loggedOut);
  m_pUserStack->addWidget(loggedIn);
  m_pUserStack->setCurrentIndex(0);

  m_pMoreButton =
      new QPushButtonSc(QStringLiteral(":/Img/res/btn_dialog_title_system_btns_24x24.svg"), 4, 4, 0, this);
  m_pMoreButton->setToolTip(tr("设置"));
  m_pMoreButton->setFixedSize(20, 20);
  m_pMoreButton->setFocusPolicy(Qt::NoFocus);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 12, 0);
  row->setSpacing(0);
  row->addStretch(1);
  row->addWidget(m_pUserStack, 0, Qt::AlignVCenter);
  row->addSpacing(12);
  row->addWidget(m_pMoreButton, 0, Qt::AlignVCenter);
  row->addSpacing(8);

  // The window buttons sit in the window's own top left corner, over the navigation.
  m_pWindowButtons = new QMacTrafficLights(window(), QMacTrafficLights::CloseButton | QMacTrafficLights::MinButton);
  m_pWindowButtons->move(10, 10);
  m_pWindowButtons->raise();

  connect(m_pWindowButtons, &QMacTrafficLights::signalCloseClicked, this,
          &CWidgetMainWindowTopCaption::signalCloseClicked);
  connect(m_pWindowButtons, &QMacTrafficLights::signalMinClicked, this,
          &CWidgetMainWindowTopCaption::signalMinimizeClicked);
  connect(m_pMoreButton, &QPushButton::clicked, this, &CWidgetMainWindowTopCaption::signalMoreClicked);
  connect(m_pLoginButton, &QPushButton::clicked, this, &CWidgetMainWindowTopCaption::signalLoginClicked);
  connect(m_pUserHeadButton, &QPushButton::clicked, this, &CWidgetMainWindowTopCaption::signalUserHeadClicked);
  connect(m_pUserNickNameButton, &QPushButton::clicked, this,
          &CWidgetMainWindowTopCaption::signalUserNickNameClicked);
}

void CWidgetMainWindowTopCaption::setLoginState(bool loggedIn) { m_pUserStack->setCurrentIndex(loggedIn ? 1 : 0); }

QString CWidgetMainWindowTopCaption::maskedPhone(const QString& phone) {
  if (phone.isEmpty()) return {};
  return phone.left(3) + QStringLiteral("****") + phone.right(4);
}

void CWidgetMainWindowTopCaption::updateUserInfoDisplay(const User& user) {
  const QString nickName = user.account().m_strNickName;
  if (!nickName.isEmpty()) {
    const QFontMetrics metrics(m_pUserNickNameButton->font());
    QString text = nickName;
    int width = metrics.horizontalAdvance(nickName);
    if (width > kNickNameMaxWidth) {
      text = metrics.elidedText(nickName, Qt::ElideRight, kNickNameMaxWidth);
      width = kNickNameMaxWidth;
    }
    m_pUserNickNameButton->setFixedWidth(width);
    m_pUserNickNameButton->setText(text);
  } else {
    m_pUserNickNameButton->setFixedWidth(kPhoneWidth);
    m_pUserNickNameButton->setText(maskedPhone(user.phone()));
  }
  const QString headFace = user.account().m_strHeadFace;
  if (!headFace.isEmpty()) m_pUserHeadButton->setImage(headFace, 1, 1, 0);
}

void CWidgetMainWindowTopCaption::resetUserInfoDisplay() {
  m_pUserHeadButton->setImage(kDefaultHead, 1, 1, 0);
  m_pUserNickNameButton->setText(QString());
  m_pUserStack->setCurrentIndex(0);
}

int CWidgetMainWindowTopCaption::moreButtonHeight() const {
  return m_pMoreButton != nullptr ? m_pMoreButton->height() : 0;
}

QPoint CWidgetMainWindowTopCaption::mapMoreButtonToGlobal(const QPoint& point) const {
  if (m_pMoreButton != nullptr) return m_pMoreButton->mapToGlobal(point);
  return mapToGlobal(point);
}

bool CWidgetMainWindowTopCaption::isUserButtonObject(QObject* object) const { return object == m_pUserHeadButton; }

void CWidgetMainWindowTopCaption::raiseWindowButtons() { m_pWindowButtons->raise(); }
