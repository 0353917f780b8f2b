#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/qr_code_helper.h"
#include "tests/fixtures/qt_application_environment.h"
#include "testsupport/captured_run.h"
#include "testsupport/loopback_services.h"

namespace {

using qrcodegen::QrCode;

[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment<QGuiApplication>);

constexpr char kShortText[] = "ZL-4821";  // fits a version-1 symbol at quartile

QrCode encode(const char* text) { return QrCode::encodeText(text, QrCode::Ecc::QUARTILE); }

QStringList linesOf(const QString& svg) { return svg.split('\n'); }

// The module positions of a path made of "M<x>,<y>h1v1h-1z" squares.
std::vector<std::pair<int, int>> modulesOf(const QString& pathData) {
  std::vector<std::pair<int, int>> modules;
  static const QRegularExpression kSquare(QStringLiteral("M(\\d+),(\\d+)h1v1h-1z"));
  for (auto it = kSquare.globalMatch(pathData); it.hasNext();) {
    const auto match = it.next();
    modules.emplace_back(match.captured(1).toInt(), match.captured(2).toInt());
  }
  return modules;
}

QString pathDataOfLine(const QString& line) {
  const auto start = line.indexOf("d=\"") + 3;
  return line.mid(start, line.indexOf('"', start) - start);
}

bool inFinderArea(int x, int y, int size) {
  return (x < 7 && y < 7) || (x >= size - 7 && y < 7) || (x < 7 && y >= size - 7);
}

TEST(QrCodeHelperTest, RoundedVersionOneSymbolLayout) {
  ASSERT_EQ(encode(kShortText).getSize(), 21);
  const QStringList lines = linesOf(QrCodeHelper::toSvgString(kShortText, 2));
  ASSERT_EQ(lines.size(), 13);  // 12 lines, each ended by a line feed
  EXPECT_EQ(lines[0], R"(<?xml version="1.0" encoding="UTF-8"?>)");
  EXPECT_EQ(lines[1], R"(<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" )"
                      R"("http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">)");
  EXPECT_EQ(lines[2], R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" viewBox="0 0 25 25" >)");
  EXPECT_EQ(lines[3], "\t<rect width=\"25\" height=\"25\" fill=\"#FFFFFF\"/>");
  EXPECT_TRUE(lines[4].startsWith("\t<path d=\" M")) << "module path data starts with a blank";
  EXPECT_TRUE(lines[4].endsWith("\" fill=\"#000000\"/>"));
  EXPECT_EQ(lines[5],
            "\t<path d=\"M2 3.5C2 2.67157 2.67157 2 3.5 2H7.5C8.32843 2 9 2.67157 9 3.5V7.5"
            "C9 8.32843 8.32843 9 7.5 9H3.5C2.67157 9 2 8.32843 2 7.5V3.5Z"
            "M3.5 3C3.22386 3 3 3.22386 3 3.5V7.5C3 7.77614 3.22386 8 3.5 8H7.5"
            "C7.77614 8 8 7.77614 8 7.5V3.5C8 3.22386 7.77614 3 7.5 3H3.5Z\" fill=\"#000000\"/>");
  EXPECT_EQ(lines[6], "\t<rect x=\"4\" y=\"4\" width=\"3\" height=\"3\" rx=\"0.5\" fill=\"black\"/>");
  EXPECT_TRUE(lines[7].startsWith("\t<path d=\"M16 3.5C16 2.67157 16.6716 2 17.5 2H21.5"));
  EXPECT_EQ(lines[8], "\t<rect x=\"18\" y=\"4\" width=\"3\" height=\"3\" rx=\"0.5\" fill=\"black\"/>");
  EXPECT_TRUE(lines[9].startsWith("\t<path d=\"M2 17.5C2 16.6716 2.67157 16 3.5 16H7.5"));
  EXPECT_EQ(lines[10], "\t<rect x=\"4\" y=\"18\" width=\"3\" height=\"3\" rx=\"0.5\" fill=\"black\"/>");
  EXPECT_EQ(lines[11], "</svg>");
  EXPECT_EQ(lines[12], "") << "the closing tag ends with a line feed too";

  // Exactly the dark modules outside the finder areas, row by row.
  const QrCode qr = encode(kShortText);
  std::vector<std::pair<int, int>> expected;
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 21; ++x) {
      if (qr.getModule(x, y) && !inFinderArea(x, y, 21)) expected.emplace_back(x + 2, y + 2);
    }
  }
  EXPECT_EQ(modulesOf(pathDataOfLine(lines[4])), expected);
}

TEST(QrCodeHelperTest, SquareStyleDrawsEveryDarkModule) {
  const QrCode qr = encode(kShortText);
  const QByteArray svg = QrCodeHelper::toSvgString(qr, 0);
  const QStringList lines = linesOf(QString::fromUtf8(svg));
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[2], R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" viewBox="0 0 21 21" stroke="none">)");
  EXPECT_EQ(lines[3], "\t<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>");
  const QString data = pathDataOfLine(lines[4]);
  EXPECT_TRUE(data.startsWith("M0,0h1v1h-1z M1,0h1v1h-1z")) << "border 0 starts at 0";
  std::vector<std::pair<int, int>> expected;
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 21; ++x) {
      if (qr.getModule(x, y)) expected.emplace_back(x, y);
    }
  }
  EXPECT_EQ(modulesOf(data), expected);
  EXPECT_EQ(data.count(' '), qsizetype(expected.size()) - 1);
  EXPECT_EQ(lines[5], "</svg>");
}

TEST(QrCodeHelperTest, SameTextGivesByteIdenticalSvg) {
  const QString text = QStringLiteral("https://example.com/cast?code=123456789&名=投屏");
  EXPECT_EQ(QrCodeHelper::toSvgString(text, 2), QrCodeHelper::toSvgString(text, 2));
  EXPECT_EQ(QrCodeHelper::toSvgString(encode("abc"), 4), QrCodeHelper::toSvgString(encode("abc"), 4));
}

TEST(QrCodeHelperTest, BorderErrors) {
  const QrCode qr = encode(kShortText);
  const auto message = [](auto call) -> std::string {
    try {
      call();
    } catch (const std::domain_error& e) {
      return std::string("domain: ") + e.what();
    } catch (const std::overflow_error& e) {
      return std::string("overflow: ") + e.what();
    }
    return "no error";
  };
  EXPECT_EQ(message([] { QrCodeHelper::toSvgString(kShortText, -1); }),
            "domain: Border must be non-negative");
  EXPECT_EQ(message([&] { QrCodeHelper::toSvgString(qr, -1); }),
            "domain: Border must be non-negative");
  EXPECT_EQ(message([] { QrCodeHelper::toSvgString(kShortText, 1073741824); }),
            "overflow: Border too large");
  EXPECT_EQ(message([&] { QrCodeHelper::toSvgString(qr, 1073741814); }),
            "overflow: Border too large")
      << "2 x border exceeds INT_MAX - size";
  EXPECT_THROW(QrCodeHelper::toSvgString(QString(3000, 'x'), 2), qrcodegen::data_too_long);
}

// The debug lines printQrCode writes.
std::vector<QString> g_debugLines;
std::mutex g_debugLock;
void collectDebug(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg) return;
  std::lock_guard lock(g_debugLock);
  g_debugLines.push_back(text);
}

TEST(QrCodeHelperTest, PrintsRowsWithFindersBlank) {
  g_debugLines.clear();
  const QtMessageHandler previous = qInstallMessageHandler(collectDebug);
  QrCodeHelper::printQrCode(kShortText);
  qInstallMessageHandler(previous);
  const QrCode qr = encode(kShortText);
  ASSERT_EQ(g_debugLines.size(), 21u);
  for (int y = 0; y < 21; ++y) {
    const QString& row = g_debugLines[y];
    ASSERT_EQ(row.size(), 42);
    for (int x = 0; x < 21; ++x) {
      const bool dark = qr.getModule(x, y) && !inFinderArea(x, y, 21);
      EXPECT_EQ(row.mid(x * 2, 2), dark ? "##" : "  ") << x << "," << y;
    }
  }
}

TEST(QrCodeHelperTest, SavesTheRoundedSvg) {
  zeph::testing::TemporaryFolder folder;
  const QString path = QString::fromStdString((folder.path() / "code.svg").string());
  ASSERT_TRUE(QrCodeHelper::saveSvg(path, kShortText, 3));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QrCodeHelper::toSvgString(kShortText, 3).toLocal8Bit());
  EXPECT_FALSE(QrCodeHelper::saveSvg(path + "/not/a/folder.svg", kShortText, 3));
}

TEST(QrCodeHelperTest, RenderedRoundedSvgDecodesBack) {
  const QString text = QStringLiteral("{\"device_type\": 2,\"device_id\": \"123456789\"}");
  QSvgRenderer renderer(QrCodeHelper::toSvgString(text, 2).toUtf8());
  ASSERT_TRUE(renderer.isValid());
  const int extent = renderer.viewBox().width();
  QImage image(extent * 8, extent * 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    renderer.render(&painter);
  }
  zeph::testing::TemporaryFolder folder;
  const std::string png = (folder.path() / "code.png").string();
  ASSERT_TRUE(image.save(QString::fromStdString(png)));
  if (const char* keep = std::getenv("ZEPH_QR_SCREENSHOT")) image.save(keep);

  const auto run = zeph::testing::runCaptured({"zbarimg", "--raw", "-q", png});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(QString::fromStdString(run.out).trimmed(), text);
}

}  // namespace
