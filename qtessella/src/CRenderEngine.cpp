#include "qtessella/CRenderEngine.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <memory>

namespace {

struct ListButtonColours {
  const char *background;
  const char *text;
  const char *frame;  // null: no frame
};

// Indexed by status: normal, hover, pressed, disabled, focus.
constexpr ListButtonColours kBlueList[] = {
    {"#FFFFFF", "#2785FF", "#2785FF"},
    {"#006FFF", "#FFFFFF", nullptr},
    {"#006FFF", "#E5FFFFFF", nullptr},
    {"#198E9AA9", "#808E9AA9", "#CFD5DC"},
    {"#E1F0FF", "#2785FF", nullptr},
};
constexpr ListButtonColours kWhiteList[] = {
    {"#FFFFFF", "#606E80", "#CFD5DC"},
    {"#FFFFFF", "#2785FF", "#CFD5DC"},
    {"#FFFFFF", "#006FFF", "#CFD5DC"},
    {"#198E9AA9", "#808E9AA9", "#CFD5DC"},
    {"#FFFFFF", "#606E80", "#CFD5DC"},
};

void drawListButton(QPainter *painter, QRect &rect, int status, QString &text, int textOffsetY,
                    const ListButtonColours (&scheme)[5]) {
  if (painter == nullptr || status < 0 || status > 4) return;
  const ListButtonColours &colours = scheme[status];
  QPainterPath path;
  path.addRoundedRect(QRectF(rect), 2, 2);
  painter->fillPath(path, QColor(QString::fromLatin1(colours.background)));
  if (colours.frame != nullptr) {
    CRenderEngine::DrawRect(painter, rect, QColor(QString::fromLatin1(colours.frame)), 2);
  }
  painter->setPen(QColor(QString::fromLatin1(colours.text)));
  rect.translate(0, textOffsetY);
  QRect bounding;
  painter->drawText(rect, Qt::AlignCenter, text, &bounding);
  rect = bounding;
}

void drawStretched(QPainter &painter, const QPixmap &source, const QRect &target,
                   const QRect &corner) {
  std::unique_ptr<QPixmap> stretched(
      NinePatch(&source, corner.left(), corner.top(), target.width(), target.height()));
  if (stretched && !stretched->isNull()) {
    painter.drawPixmap(QRectF(target), *stretched, QRectF());
  }
}

}  // namespace

QPixmap *NinePatch(const QPixmap *source, int L, int T, int w, int h) {
  if (source == nullptr) return nullptr;
  const int W = source->width();
  const int H = source->height();
  const QPixmap topLeft = source->copy(0, 0, L, T);
  QPixmap top = source->copy(L, 0, W - 2 * L, T);
  const QPixmap topRight = source->copy(W - L, 0, L, T);
  QPixmap left = source->copy(0, T, L, H - 2 * T);
  QPixmap centre = source->copy(L, T, W - 2 * L, H - 2 * T);
  QPixmap right = source->copy(W - L, T, L, H - 2 * T);
  const QPixmap bottomLeft = source->copy(0, H - T, L, T);
  QPixmap bottom = source->copy(L, H - T, W - 2 * L, T);
  const QPixmap bottomRight = source->copy(W - L, H - T, L, T);

  auto stretch = [](QPixmap &piece, int pw, int ph) {
    piece = piece.scaled(pw, ph, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  };
  stretch(top, w - 2 * L, T);
  stretch(bottom, w - 2 * L, T);
  stretch(left, L, h - 2 * T);
  stretch(right, L, h - 2 * T);
  stretch(centre, w - 2 * L, h - 2 * T);

  auto *result = new QPixmap(w, h);
  if (!result->isNull()) {
    QPainter painter(result);
    painter.drawPixmap(0, 0, topLeft);
    painter.drawPixmap(L, 0, top);
    painter.drawPixmap(w - L, 0, topRight);
    painter.drawPixmap(0, T, left);
    painter.drawPixmap(L, T, centre);
    painter.drawPixmap(w - L, T, right);
    painter.drawPixmap(0, h - T, bottomLeft);
    painter.drawPixmap(L, h - T, bottom);
    painter.drawPixmap(w - L, h - T, bottomRight);
  }
  return result;
}

void CRenderEngine::DrawText(QPainter &painter, QString &text, const QRect &rect,
                             QRect &boundingRect, int flags, bool elide) {
  QString shown = text;
  if (elide) {
    shown = QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, rect.width(), 0);
  }
  painter.drawText(rect, flags, shown, &boundingRect);
}

void CRenderEngine::DrawImage(QPainter &painter, QString &path, const QRect &rect) {
  const QImage image(path);
  if (!image.isNull()) painter.drawImage(QPoint(rect.left(), rect.top()), image);
}

void CRenderEngine::DrawImage(QPainter &painter, QString &path, const QRect &target,
                              const QRect &source) {
  const QImage image(path);
  if (!image.isNull()) painter.drawImage(QRectF(target), image, QRectF(source));
}

void CRenderEngine::DrawImage(QPainter &painter, QString &path, const QRect &target,
                              const QRect &source, const QRect &corner) {
  const QPixmap pixmap(path);
  DrawImage(painter, pixmap, target, source, corner);
}

void CRenderEngine::DrawImage(QPainter &painter, const QPixmap &pixmap, const QRect &target,
                              const QRect &source, const QRect &corner) {
  if (pixmap.isNull()) return;
  const QPixmap region = source.isNull() ? pixmap : pixmap.copy(source);
  drawStretched(painter, region, target, corner);
}

void CRenderEngine::DrawImage(QPainter &painter, const QPixmap &pixmap, const QRect &target) {
  if (!pixmap.isNull()) painter.drawPixmap(QRectF(target), pixmap, QRectF());
}

void CRenderEngine::DrawImage(QPainter &painter, QImage &image, const QRect &target,
                              const QRect &corner) {
  if (image.isNull()) return;
  drawStretched(painter, QPixmap::fromImage(image), target, corner);
}

void CRenderEngine::DrawImage(QPainter &painter, char *data, const int &length,
                              const QRect &target, const QRect &source) {
  if (data == nullptr || length < 1) return;
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar *>(data), length)) return;
  if (image.size() == target.size()) {
    painter.drawImage(QRectF(target), image, QRectF(source), Qt::AutoColor);
  } else {
    const QImage scaled =
        image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(QRectF(target), scaled, QRectF());
  }
}

QPixmap *CRenderEngine::GetNinePatch(QPixmap &pixmap, const QRect &source, const QRect &target,
                                     const QRect &corner) {
  if (pixmap.isNull()) return nullptr;
  const QPixmap region = source.isNull() ? pixmap : pixmap.copy(source);
  if (region.isNull()) return nullptr;
  return NinePatch(&region, corner.left(), corner.top(), target.width(), target.height());
}

QImage CRenderEngine::ScaledImage(QString &path, const QSize &size, const QRect &source) {
  QImage image;
  if (!image.load(path)) return image;
  return ScaledImage(image, size, source);
}

QImage CRenderEngine::ScaledImage(QImage &image, const QSize &size, const QRect &source) {
  if (image.isNull()) return image;
  const QImage working = source.isNull() ? image : image.copy(source);
  if (working.isNull() || working.size() == size) return working;
  return working.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void CRenderEngine::DrawImageRound(QPainter &painter, const QImage &image, const QRect &rect) {
  const QImage round = RoundImage(image, rect.width());
  painter.drawImage(QRectF(rect), round, QRectF());
}

QImage CRenderEngine::RoundImage(const QImage &image, int size) {
  QImage result(size, size, QImage::Format_ARGB32);
  if (result.isNull()) return result;
  result.fill(Qt::transparent);
  if (image.isNull()) return result;
  QPainter painter(&result);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::transparent);
  painter.setBrush(QBrush(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  painter.drawEllipse(QRect(0, 0, size, size));
  return result;
}

void CRenderEngine::DrawRect(QPainter *painter, const QRect &rect, const QColor &color,
                             int radius) {
  if (painter == nullptr) return;
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  const QRectF outer(rect);
  const QRectF inner(rect.left() + 1, rect.top() + 1, rect.width() - 2, rect.height() - 2);
  if (radius <= 0) {
    path.addRect(outer);
    path.addRect(inner);
  } else {
    path.addRoundedRect(outer, radius, radius);
    path.addRoundedRect(inner, radius, radius);
  }
  painter->fillPath(path, QBrush(color));
}

void CRenderEngine::DrawRedBubble(QPainter *painter, const QPoint &pos, const QSize &size) {
  if (painter == nullptr) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath path;
  path.addRoundedRect(QRectF(pos.x(), pos.y(), size.width(), size.height()), size.width() / 2,
                      size.height() / 2);
  painter->fillPath(path, QBrush(Qt::red));
  painter->restore();
}

void CRenderEngine::DrawListBlueButton(QPainter *painter, QRect &rect,
                                       QProxyStyleBaseButton::QButtonStatus status, QString &text,
                                       int textOffsetY) {
  drawListButton(painter, rect, status, text, textOffsetY, kBlueList);
}

void CRenderEngine::DrawListWhiteButton(QPainter *painter, QRect &rect,
                                        QProxyStyleBaseButton::QButtonStatus status,
                                        QString &text, int textOffsetY) {
  drawListButton(painter, rect, status, text, textOffsetY, kWhiteList);
}

void CRenderEngine::DrawPixmap(QPainter *painter, const QRect &target, const QPixmap &pixmap,
                               const QMargins &m, const QRect &source) {
  if (painter == nullptr) return;
  if (m.left() == 0 && m.top() == 0 && m.right() == 0 && m.bottom() == 0) {
    painter->drawPixmap(QRectF(target), pixmap, QRectF());
    return;
  }
  const QPixmap working = source.isNull() ? pixmap : pixmap.copy(source);
  const int W = working.width();
  const int H = working.height();
  if (working.isNull() || W <= 0 || H <= 0) return;
  const int L = m.left(), T = m.top(), R = m.right(), B = m.bottom();
  const int x1 = target.left(), y1 = target.top(), x2 = target.right(), y2 = target.bottom();
  auto piece = [&](qreal x, qreal y, qreal w, qreal h, qreal fx, qreal fy, qreal fw, qreal fh) {
    painter->drawPixmap(QRectF(x, y, w, h), working, QRectF(fx, fy, fw, fh));
  };
  piece(x1, y1, L, T, 0, 0, L, T);
  piece(x2 - R, y1, R, T, W - R, 0, R, T);
  piece(x1, y2 - B, L, B, 0, H - B, L, B);
  piece(x2 - R, y2 - B, R, B, W - R, H - B, R, B);
  piece(x1, y1 + T, L, (y2 - y1) - (T + B), 0, T, L, H - (T + B));
  piece(x1 + L, y1, (x2 - x1) - (L + R), T, L, 0, W - (L + R), T);
  piece(x2 - R, y1 + T, R, (y2 - y1) - (T + B), W - R, T, R, H - (T + B));
  piece(x1 + L, y2 - B, (x2 - x1) - (L + R), B, L, H - B, W - (L + R), B);
  piece(x1 + L, y1 + T, (x2 - x1) - (L + R) + 1, (y2 - y1) - (T + B) + 1, L, T, W - (L + R),
        H - (T + B));
}

void CRenderEngine::DrawIPAType(QPainter *painter, const QRect &rect, int type,
                                bool withImported) {
  if (painter == nullptr) return;
  int index = 0;
  if (withImported) {
    index = (type >= 0 && type <= 4) ? type : 0;
  } else {
    if (type == 0) return;
    if (type == 7) {
      index = 5;
    } else if (type >= 1 && type <= 5) {
      index = type;
    }
  }
  static QImageHelper badges;
  if (!badges.isValid()) badges.load(QStringLiteral(":/Img/res/icon_back_ipa_type.svg"), 6, 1);

  static const char *const kLabels[] = {
      QT_TRANSLATE_NOOP("QObject", "外部导入"), QT_TRANSLATE_NOOP("QObject", "共享正版"),
      QT_TRANSLATE_NOOP("QObject", "其他正版"), QT_TRANSLATE_NOOP("QObject", "越狱版"),
      QT_TRANSLATE_NOOP("QObject", "苹果正版"), QT_TRANSLATE_NOOP("QObject", "个人正版"),
  };
  painter->save();
  badges.paint(painter, index, 0, rect);
  QFont font = painter->font();
  font.setPixelSize(11);
  painter->setFont(font);
  painter->setPen(QColor(index == 4 ? "#485566" : "#ffffff"));
  painter->drawText(rect, Qt::AlignCenter,
                    QCoreApplication::translate("QObject", kLabels[index]));
  painter->restore();
}
