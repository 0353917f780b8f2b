#include "UI/settings/settings_page_builders.h"

#include <QAbstractItemView>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "controlUI/card_check_box.h"
#include "controlUI/combo_box_ex.h"
#include "controlUI/tick_combo_box_delegate.h"

namespace settings_v2 {
namespace {

// The full path a path label shows elided.
const char *const kPathProperty = "fullPath";

// The look of the pages' "DialogSettingBtn" buttons.
const char *const kSettingButtonStyle =
    "QPushButton#DialogSettingBtn{background-color:#FFFFFF; border:1px solid rgba(115, 129, "
    "160, 0.3); border-radius:3px; color:#212429; font-size:12px; padding-left:6px; "
    "padding-right:6px;}QPushButton#DialogSettingBtn:hover{ background-color:rgba(115, 129, "
    "160, 0.1); }QPushButton#DialogSettingBtn:pressed{ background-color:rgba(115, 129, 160, "
    "0.2); }QPushButton#DialogSettingBtn:disabled{ background-color:transparent; border: 1px "
    "solid #E1E6F0; color: rgba(115,129,160,0.3); }";

const char *const kComboStyle =
    "QComboBox#DialogSettingCombox{padding-left:8px;padding-right:10px;border:1px solid "
    "#C3C8D5;border-radius:3px;font-size:12px;color:#212429;qproperty-shadowSize:12;qproperty-"
    "shadowColor:rgba(0,0,0,20%);background-color:white;}QComboBox#DialogSettingCombox:"
    "disabled{color:#212429;}QComboBox#DialogSettingCombox::drop-down{subcontrol-origin:"
    "padding;subcontrol-position:center right;right:10px;width:16px;height:16px;}QComboBox#"
    "DialogSettingCombox QAbstractItemView{padding:4px;background-color:white;border:0px solid "
    "#EDEDED;border-radius:4px;outline:0px;margin:1px 12px 12px 12px;}QComboBox#"
    "DialogSettingCombox QAbstractItemView::item{font-size:12px;color:#212429;padding:4px 4px "
    "4px 24px;background-color:transparent;}QComboBox#DialogSettingCombox "
    "QAbstractItemView::item:hover{border-radius:4px;background-color:rgba(225,230,240,30%);}"
    "QComboBox#DialogSettingCombox QAbstractItemView::item:selected{border-radius:4px;color:#"
    "1277FF;}";

}  // namespace

QComboBoxEx *createSettingsComboBox(QWidget *parent, const QSize &size) {
  auto *combo = new QComboBoxEx(parent);
  combo->setObjectName(QStringLiteral("DialogSettingCombox"));
  combo->setStyleSheet(QString::fromLatin1(kComboStyle));
  combo->setFixedSize(size);
  combo->setItemDelegate(new TickComboBoxDelegate(combo));
  combo->view()->setContextMenuPolicy(Qt::NoContextMenu);
  return combo;
}

QLabel *createPageTitle(QWidget *parent, const QString &text) {
  auto *label = new QLabel(text, parent);
  label->setFixedSize(200, 17);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13px; color:#212429;"));
  return label;
}

QLabel *createSectionTitle(QWidget *parent, const QString &text) {
  auto *label = new QLabel(text, parent);
  label->setFixedHeight(16);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setStyleSheet(
      QStringLiteral("font-weight: bold; font-size: %1px;color:#212429;").arg(12));
  return label;
}

QLabel *createTextLabel(QWidget *parent, const QString &text) {
  auto *label = new QLabel(text, parent);
  label->setFixedHeight(16);
  label->setStyleSheet(QStringLiteral("font-size: 12px; color:#212429;"));
  return label;
}

QCardCheckBox *createCheckCard(QWidget *parent, const QString &title, const QSize &size,
                               int boxType) {
  auto *card = new QCardCheckBox(parent, static_cast<QCardCheckBox::BoxType>(boxType));
  card->setFixedSize(size);
  card->setSimpleStyle();
  card->setContentLeftSpacing(4);
  card->setTitleText(title);
  return card;
}

QPushButton *createPageButton(QWidget *parent, const QString &text) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(QStringLiteral("DialogSettingBtn"));
  button->setStyleSheet(QString::fromLatin1(kSettingButtonStyle));
  button->setFixedSize(64, 24);
  return button;
}

QLabel *createPathLabel(QWidget *parent, const QString &path) {
  auto *label = new QLabel(parent);
  label->setStyleSheet(
      QStringLiteral("max-width: 386px;font-size: 12px;color:#212429;border: none;"));
  label->setFixedWidth(386);
  setElidedPath(label, path);
  return label;
}

QWidget *createPathFrame(QWidget *parent, QLabel *label) {
  auto *frame = new QWidget(parent);
  frame->setFixedSize(300, 24);
  frame->setStyleSheet(QStringLiteral("border: 1px solid #C3C8D5 ;border-radius: 4px;"));
  auto *layout = new QHBoxLayout(frame);
  layout->setSpacing(0);
  layout->setContentsMargins(8, 4, 8, 4);
  // The label fits inside the box, so the ellipsis of a long path stays visible.
  const int inside = frame->width() - layout->contentsMargins().left() -
                     layout->contentsMargins().right();
  if (label->width() > inside) {
    label->setFixedWidth(inside);
    setElidedPath(label, label->property(kPathProperty).toString());
  }
  layout->addWidget(label);
  layout->addStretch();
  return frame;
}

QLabel *createSeparator(QWidget *parent) {
  auto *line = new QLabel(parent);
  line->setFixedSize(512, 1);
  line->setObjectName(QStringLiteral("LabelSplitLine"));
  return line;
}

void setElidedPath(QLabel *label, const QString &path) {
  if (label == nullptr) return;
  // The style sheet's font decides the width the text takes.
  label->ensurePolished();
  label->setProperty(kPathProperty, path);
  label->setText(label->fontMetrics().elidedText(path, Qt::ElideRight, label->width()));
}

FolderRows addFolderRows(QWidget *page, QVBoxLayout *layout, const QString &caption,
                         const QString &folder, const QString &changeText,
                         const QString &openText) {
  FolderRows rows;
  auto *pathRow = new QHBoxLayout;
  pathRow->setContentsMargins(0, 0, 0, 0);
  pathRow->setSpacing(0);
  pathRow->addWidget(createTextLabel(page, caption));
  pathRow->addSpacing(20);
  rows.path = createPathLabel(page, folder);
  pathRow->addWidget(createPathFrame(page, rows.path));
  pathRow->addStretch();
  layout->addLayout(pathRow);
  layout->addSpacing(8);

  auto *buttonRow = new QHBoxLayout;
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(0);
  buttonRow->addSpacing(104);
  rows.change = createPageButton(page, changeText);
  rows.open = createPageButton(page, openText);
  buttonRow->addWidget(rows.change);
  buttonRow->addSpacing(8);
  buttonRow->addWidget(rows.open);
  buttonRow->addStretch();
  layout->addLayout(buttonRow);
  return rows;
}

void openFolderOnDesktop(const QString &folder) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
}

}  // namespace settings_v2
