#include "network/dialog_updated_log.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

CDialogUpdatedLog::CDialogUpdatedLog(QWidget* parent, const QString& version, const QString& log)
    : QBaseDialog(parent), m_log(new QTextBrowser(this)) {
  setEnableSystemTitleBar(false);
  QWidget* caption = createTitleBar(tr("已更新至V%1版本").arg(version));
  m_log->setPlainText(log);
  m_log->setFrameShape(QFrame::NoFrame);
  m_log->setStyleSheet(QStringLiteral("color: #485566; font-size: 12px; background: transparent;"));
  auto* confirm = new QPushButton(tr("我知道了"), this);
  confirm->setObjectName(QStringLiteral("BlueButtonRound2"));
  confirm->setFixedSize(88, 32);
  connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 20);
  layout->addWidget(caption);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(24, 8, 24, 0);
  body->setSpacing(16);
  body->addWidget(m_log, 1);
  body->addWidget(confirm, 0, Qt::AlignRight);
  layout->addLayout(body, 1);
  setFixedSize(420, 300);
  setWindowTitle(tr("已更新至V%1版本").arg(version));
}
