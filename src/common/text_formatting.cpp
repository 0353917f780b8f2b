#include "common/text_formatting.h"

#include <QClipboard>
#include <QDateTime>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>

#include "common/utils.h"

namespace {

QString zeroFilled(int value, int width) {
  return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

}  // namespace

QString convSecsSinceEpochToString(qint64 seconds, QString pattern) {
  const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds);
  const QDate date = time.date();
  const QTime clock = time.time();

  QStringList dateParts;
  QStringList timeParts;
  for (const QString& piece : pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (piece.contains(QLatin1String("yy"), Qt::CaseInsensitive)) {
      dateParts += piece.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    } else if (piece.contains(QLatin1String("hh"), Qt::CaseInsensitive)) {
      timeParts += piece.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    }
  }

  QString text;
  for (const QString& part : dateParts) {
    if (part == QLatin1String("yyyy") || part == QLatin1String("YYYY")) {
      text += zeroFilled(date.year(), 4) + QLatin1Char('-');
    } else if (part == QLatin1String("MM") || part == QLatin1String("mm")) {
      text += zeroFilled(date.month(), 2) + QLatin1Char('-');
    } else if (part == QLatin1String("dd") || part == QLatin1String("DD")) {
      text += zeroFilled(date.day(), 2);
    }
  }
  if (!timeParts.isEmpty() && !text.isEmpty()) text += QLatin1Char(' ');
  for (const QString& part : timeParts) {
    if (part == QLatin1String("HH")) {
      const int hour = clock.hour();
      text += zeroFilled(hour > 12 ? hour - 12 : hour, 2) + QLatin1Char(':');
    } else if (part == QLatin1String("hh")) {
      text += zeroFilled(clock.hour(), 2) + QLatin1Char(':');
    } else if (part == QLatin1String("MM") || part == QLatin1String("mm")) {
      text += zeroFilled(clock.minute(), 2) + QLatin1Char(':');
    } else if (part == QLatin1String("SS") || part == QLatin1String("ss")) {
      text += zeroFilled(clock.second(), 2);
    }
  }
  return text;
}

QString ConvertTime(const unsigned long long& milliseconds) {
  const int seconds = static_cast<int>(milliseconds / 1000);
  return QString::asprintf("%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60,
                           seconds % 60);
}

QString phoneNumberEncrypt(QString number) {
  if (number.size() <= 10) return number;
  return number.left(3) + QStringLiteral("****") + number.right(4);
}

QString getMaskedEmail(const QString& address) {
  const qsizetype at = address.indexOf(QLatin1Char('@'));
  if (at < 0) return address;
  const QString local = address.left(at);
  QString masked;
  if (local.size() > 6) {
    masked = local.left(3) + QStringLiteral("***") + local.right(3);
  } else {
    masked = local.left(1) + QStringLiteral("***") + local.right(1);
  }
  return masked + address.mid(at);
}

QString separateCodeId(QString code) {
  code.remove(QLatin1Char(' '));
  QString grouped;
  for (qsizetype i = 0; i < code.size(); ++i) {
    if (i > 0 && i % 3 == 0) grouped += QLatin1Char(' ');
    grouped += code[i];
  }
  return grouped;
}

QString escapeJavascriptString(const QString& text) {
  static const QRegularExpression kSpecial(QStringLiteral("(\\r|\\n|\\\\|\"|')"));
  QString escaped;
  qsizetype copied = 0;
  for (auto it = kSpecial.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    escaped += text.mid(copied, match.capturedStart() - copied);
    const QChar c = match.captured().at(0);
    if (c == QLatin1Char('\r')) {
      escaped += QStringLiteral("\\r");
    } else if (c == QLatin1Char('\n')) {
      escaped += QStringLiteral("\\n");
    } else {
      escaped += QLatin1Char('\\') + c;
    }
    copied = match.capturedEnd();
  }
  return escaped + text.mid(copied);
}

QColor rgbaF(int r, int g, int b, double alpha) {
  QColor color(r, g, b);
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

int getTextWidth(const QFont& font, const QString& text) {
  return QFontMetrics(font).horizontalAdvance(text);
}

void SaveToClipboard(const QImage& image) {
  if (image.isNull()) return;
  QGuiApplication::clipboard()->setImage(image);
}

QColor Utils::rgbaF(int r, int g, int b, double alpha) { return ::rgbaF(r, g, b, alpha); }

bool Utils::IsMacVersionLater(int) { return true; }
