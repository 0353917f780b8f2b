#include "controlUI/tip_wizard_widget.h"

#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>

#include "controlUI/wizard_information_widget.h"

namespace {
Q_LOGGING_CATEGORY(lcTipWizard, "zeph.controls.tipwizard")
}  // namespace

QTipWizardWidget::QTipWizardWidget(QWidget *parent, QList<QString> titles, QList<QString> texts,
                                   QList<QString> stepImages, QList<QPoint> stepPositions,
                                   int count, Type cardType)
    : QWidget(parent),
      images(std::move(stepImages)),
      positions(std::move(stepPositions)),
      pageCount(count),
      type(cardType) {
  if (type == TourType || type == SingleTipType) {
    panel =
        new QWizardInformationWidget(this, std::move(titles), std::move(texts), pageCount, type);
    connect(panel, &QWizardInformationWidget::sig_page_changed, this, &QTipWizardWidget::setPage);
    connect(panel, &QWizardInformationWidget::sig_skip_step, this,
            &QTipWizardWidget::sig_skip_step);
  }
  updatePageLayout(0);
  qCDebug(lcTipWizard) << "this->size() " << size();
}

void QTipWizardWidget::setPage(int newPage) {
  if (newPage < 0) return;
  page = newPage;
  updatePageLayout(newPage);
  emit sig_page_changed(newPage);
}

void QTipWizardWidget::updatePageLayout(int step) {
  if (step < 0) return;
  if (step < images.size()) {
    QImageReader reader(images.at(step));
    const QImage image = reader.read();
    qCDebug(lcTipWizard) << "QTipWizardWidget image size:" << image.size();
    // Step pictures are made at double resolution: shown at half their pixel size.
    const QSize logical(image.width() / 2, image.height() / 2);
    const qreal ratio = devicePixelRatioF();
    picture = QPixmap::fromImage(
        image.scaled(logical * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    picture.setDevicePixelRatio(ratio);
    setFixedSize(logical);
  }
  if (panel != nullptr && step < positions.size()) panel->move(positions.at(step));
}

void QTipWizardWidget::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(rect(), picture);
  QWidget::paintEvent(event);
}
