#include "controlUI/dialog_line_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controlUI/mac_traffic_lights.h"
#include "qtessella/QCheckBoxEx.h"
#include "qtessella/QSvgLabelSc.h"
#include "user/trust_list.h"

namespace {

constexpr char kTitleIcons[] = ":/Img/res/icon_message_title_24x24.svg";

}  // namespace

QDialogLineEdit::QDialogLineEdit(const QString& title, TrustUserInfo info, QWidget* parent)
    : QBaseDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      title(title),
      info(std::move(info)) {
  setAttribute(Qt::WA_DeleteOnClose);
  QWidget* bar = buildTitleBar();
  setTitleBar(bar);

  edit = new QZephLineEdit(this);
  edit->setFixedSize(340, 36);
  edit->setPlaceholderText(tr("请输入备注信息"));
  edit->setStyleSheet(QStringLiteral(
      "QZephLineEdit{background:#FFFFFF;border:1px solid #1277FF;border-radius:4px;font-size:12px;"
      "color:#2E323D;}QZephLineEdit:focus{border:1px solid #1277FF;}"));
  edit->setTextMargins(2, 0, 0, 0);
  edit->setText(this->info.reMark);

  ok = new QPushButton(tr("确定"), this);
  ok->setFixedSize(68, 32);
  ok->setObjectName(QStringLiteral("BlueButtonRound2"));
  cancel = new QPushButton(tr("取消"), this);
  cancel->setFixedSize(68, 32);
  cancel->setObjectName(QStringLiteral("GrayButtonRound2"));
  connect(ok, &QPushButton::clicked, this, &QDialogLineEdit::onOk);
  connect(cancel, &QPushButton::clicked, this, &QBaseDialog::slot_btn_closed);

  auto* editRow = new QHBoxLayout();
  editRow->setContentsMargins(0, 0, 0, 0);
  editRow->setSpacing(0);
  editRow->addSpacing(56);
  editRow->addWidget(edit);
  editRow->addStretch(1);
  auto* buttonRow = new QHBoxLayout();
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(0);
  buttonRow->addStretch(1);
  buttonRow->addWidget(ok);
  buttonRow->addSpacing(8);
  buttonRow->addWidget(cancel);
  buttonRow->addSpacing(24);
  auto* column = new QVBoxLayout();
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addSpacing(16);
  column->addLayout(editRow);
  column->addStretch(1);
  column->addLayout(buttonRow);
  column->addSpacing(24);
  QWidget::setLayout(column);
}

QWidget* QDialogLineEdit::buildTitleBar() {
  auto* bar = new QWidget(this);
  bar->setFixedHeight(48);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(12, 20, 20, 0);
  row->setSpacing(0);
  auto* buttons = new QMacTrafficLights(bar, QMacTrafficLights::CloseButton);
  connect(buttons, &QMacTrafficLights::signalCloseClicked, this, &QBaseDialog::slot_btn_closed);
  row->addWidget(buttons, 0, Qt::AlignBottom);
  row->addSpacing(16);
  titleIcon = new QSvgLabelSc(bar);
  titleIcon->setFixedSize(24, 24);
  titleIcon->setSvg(QString::fromLatin1(kTitleIcons), 1, 7, 0, 6);
  row->addWidget(titleIcon, 0, Qt::AlignBottom);
  row->addSpacing(8);
  auto* caption = new QLabel(title, bar);
  caption->setFixedHeight(24);
  caption->setStyleSheet(QStringLiteral("font-size:16px;font-weight:bold;color:#212429;"));
  row->addWidget(caption, 0, Qt::AlignBottom);
  row->addStretch(1);
  return bar;
}

void QDialogLineEdit::setTitleIcon(const QString& path, int rows, int columns, int row, int column) {
  titleIcon->setSvg(path, rows, columns, row, column);
}

void QDialogLineEdit::onOk() {
  info.reMark = edit->text();  // as typed: an empty remark clears it
  updateTrustUser(info);
  close();
}
