#include "UI/mainWindow/tip_wizard_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

QTipWizardWidget::QTipWizardWidget(QWidget* parent, QList<QString> titles, QList<QString> texts,
                                   QList<QString> pictures, QList<QPoint> textPositions, int steps, Type)
    : QWidget(parent),
      m_titles(std::move(titles)),
      m_texts(std::move(texts)),
      m_pictures(std::move(pictures)),
      m_textPositions(std::move(textPositions)),
      m_steps(steps),
      m_information(new QWidget(this)),
      m_title(new QLabel(m_information)),
      m_text(new QLabel(m_information)),
      m_back(new QPushButton(tr("上一步"), m_information)),
      m_next(new QPushButton(m_information)),
      m_skip(new QPushButton(m_information)) {
  m_title->setStyleSheet(QStringLiteral("color: #212429; font-size: 16px; font-weight: bold;"));
  m_text->setStyleSheet(QStringLiteral("color: #485566; font-size: 12px;"));
  m_text->setWordWrap(true);
  m_skip->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #898E97; font-size: 12px; }"));
  m_back->setObjectName(QStringLiteral("GrayButtonRound2"));
  m_next->setObjectName(QStringLiteral("BlueButtonRound2"));
  for (QPushButton* button : {m_back, m_next}) button->setFixedHeight(28);
  m_skip->setCursor(Qt::PointingHandCursor);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 8, 0, 0);
  buttons->setSpacing(8);
  buttons->addWidget(m_skip);
  buttons->addStretch(1);
  buttons->addWidget(m_back);
  buttons->addWidget(m_next);
  auto* column = new QVBoxLayout(m_information);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(m_title);
  column->addWidget(m_text);
  column->addStretch(1);
  column->addLayout(buttons);

  connect(m_back, &QPushButton::clicked, this, [this] {
    showStep(m_step - 1);
    emit sig_page_changed(m_step);
  });
  connect(m_next, &QPushButton::clicked, this, [this] {
    if (m_step + 1 >= m_steps) {
      emit sig_page_changed(m_steps);
      return;
    }
    showStep(m_step + 1);
    emit sig_page_changed(m_step);
  });
  connect(m_skip, &QPushButton::clicked, this, &QTipWizardWidget::sig_skip_step);
  showStep(0);
}

void QTipWizardWidget::showStep(int step) {
  if (step < 0 || step >= m_steps) return;
  m_step = step;
  m_picture = QImage(m_pictures.value(step));
  // The picture is drawn at twice the bubble's size.
  if (!m_picture.isNull()) setFixedSize(m_picture.size() / 2);
  const QPoint textPosition = m_textPositions.value(step);
  m_information->setGeometry(textPosition.x(), textPosition.y(),
                             qMax(0, width() - textPosition.x() - 24), qMax(0, height() - textPosition.y() - 16));
  m_title->setText(m_titles.value(step));
  m_text->setText(m_texts.value(step));
  m_back->setVisible(step > 0);
  m_next->setText(step + 1 == m_steps ? tr("完成") : tr("下一步"));
  m_skip->setText(tr("跳过（%1/%2）").arg(step + 1).arg(m_steps));
  update();
}

void QTipWizardWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!m_picture.isNull()) {
    painter.drawImage(rect(), m_picture);
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(rect(), 10, 10);
}
