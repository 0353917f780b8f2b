#include "UI/mainWindow/tip_wizard_main_widget.h"

#include "config/lang_mgr.h"

QTipWizardMainWidget::QTipWizardMainWidget(QWidget* parent, QTipWizardWidget::Type type)
    : QMaskBase(parent), m_pParentWidget(parent), m_type(type) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_StyledBackground);
  setObjectName(QStringLiteral("TipWizardMainWidget"));
  // The cast window's one-step hint joins with the cast window.
  if (type != QTipWizardWidget::TourType) return;

  const QList<QString> titles = {tr("欢迎使用%1").arg(CLangMgr::getToolsName()), tr("接收投屏画面"),
                                 tr("投屏设备列表"), tr("投屏设备管理"), tr("常见问题")};
  const QList<QString> texts = {
      tr("Zephy投屏支持iOS/Android/鸿蒙移动设备投屏至电脑，高清流畅画质，满足日常使用与直播需求。"),
      tr("Zephy投屏支持多种投屏方式，移动设备可使用网络投屏或USB数\n据线连接，将画面投屏至本机。"),
      tr("投屏成功后，设备列表内将显示正在投屏中的设备和通过USB连\n接本机的设备，可一键发起USB投屏。"),
      tr("本机可开启授权投屏功能，投屏至本机需本机授权同意；管理列\n表内显示受本机信任的账号，信任账号投屏本机无需授权。"),
      tr("新手和主播用户可在常见问题内查看详细的功能使用教程和问题\n解决方案。")};
  const QList<QString> pictures = {QStringLiteral(":/Img/res/image_tip_wizard_page1_380x180@2x.png"),
                                   QStringLiteral(":/Img/res/image_tip_wizard_page2_596x180@2x.png"),
                                   QStringLiteral(":/Img/res/image_tip_wizard_page3_596x180@2x.png"),
                                   QStringLiteral(":/Img/res/image_tip_wizard_page5_596x180@2x.png"),
                                   QStringLiteral(":/Img/res/image_tip_wizard_page6_596x180@2x.png")};
  const QList<QPoint> textPositions = {{24, 20}, {240, 24}, {20, 24}, {240, 24}, {240, 24}};
  m_tipWizardPosList = {{310, 250}, {20, 76}, {286, 45}, {20, 128}, {20, 290}};
  m_pTipWizardWidget = new QTipWizardWidget(this, titles, texts, pictures, textPositions,
                                            static_cast<int>(m_tipWizardPosList.size()), type);
  connect(m_pTipWizardWidget, &QTipWizardWidget::sig_skip_step, this, [this] {
    if (m_pageChangedCallback) m_pageChangedCallback(0, 0);
    emit sig_close();
    close();
  });
  connect(m_pTipWizardWidget, &QTipWizardWidget::sig_page_changed, this, &QTipWizardMainWidget::setPage);
  m_pTipWizardWidget->move(m_tipWizardPosList.first());
}

void QTipWizardMainWidget::setPage(int page) {
  if (page < m_tipWizardPosList.size()) {
    m_pTipWizardWidget->move(m_tipWizardPosList.at(page));
  } else {
    emit sig_close();
    close();
  }
  if (m_pageChangedCallback) m_pageChangedCallback(page, 0);
  emit sig_page_changed(page);
}
