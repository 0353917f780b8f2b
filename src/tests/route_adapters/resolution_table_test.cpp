// The built-in iOS device resolution table and the cast-screen code helpers.

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <filesystem>
#include <memory>

#include "config/deployment_config.h"
#include "rtmp_events.h"

#include "services/cast_screen_service_common/cast_screen_helpers.h"
#include "services/cast_screen_service_common/ios_device_resolution_table.h"

namespace {

TEST(IosDeviceResolutionTable, BuiltInTableAnswersExactProductTypes) {
  resetIosDeviceResolutionTableForTesting();
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone13,2"), QSize(-1, -1)) << "not loaded yet";
  loadIosDeviceResolutionTable();
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone13,2"), QSize(2532, 1170));
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone14,2"), QSize(2532, 1170));
  EXPECT_EQ(iosDeviceResolutionForModel("iPad13,4"), QSize(2732, 2048)) << "the later row wins";
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone1,1"), QSize(320, 480));
  EXPECT_EQ(iosDeviceResolutionForModel("iphone13,2"), QSize(-1, -1));
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone13"), QSize(-1, -1));
}

TEST(IosDeviceResolutionTable, PublishedTableReplacesTheBuiltInOne) {
  resetIosDeviceResolutionTableForTesting();
  loadIosDeviceResolutionTable(QByteArray(R"({"cpus":[
      {"productType":"X1,1","resolution":"100 X 200"},
      {"productType":"X2,1","resolution":"1170x"},
      {"productType":"X3,1","resolution":"1170x2532x3"},
      {"productType":"X4,1","resolution":"abc x 10"}]})"));
  EXPECT_EQ(iosDeviceResolutionForModel("X1,1"), QSize(100, 200));
  EXPECT_EQ(iosDeviceResolutionForModel("X2,1"), QSize(-1, -1));
  EXPECT_EQ(iosDeviceResolutionForModel("X3,1"), QSize(-1, -1));
  EXPECT_EQ(iosDeviceResolutionForModel("X4,1"), QSize(0, 10));
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone13,2"), QSize(-1, -1));

  resetIosDeviceResolutionTableForTesting();
  loadIosDeviceResolutionTable(QByteArray(R"({"cpus":[]})"));
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone13,2"), QSize(2532, 1170)) << "an empty table is ignored";
  resetIosDeviceResolutionTableForTesting();
}

// A one-answer HTTP server on loopback, served by the event loop the loader runs while it waits.
class TableServer {
 public:
  TableServer(int status, QByteArray body) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this, status, body] {
      QTcpSocket* socket = server_.nextPendingConnection();
      auto request = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, request, status, body] {
        request->append(socket->readAll());
        if (!request->contains("\r\n\r\n")) return;
        socket->write(QStringLiteral("HTTP/1.1 %1 X\r\nContent-Length: %2\r\nConnection: close\r\n\r\n")
                          .arg(status)
                          .arg(body.size())
                          .toLatin1() +
                      body);
        socket->disconnectFromHost();
      });
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/rYjQj2aa").arg(server_.serverPort())); }

 private:
  QTcpServer server_;
};

TEST(IosDeviceResolutionTable, PublishedTableIsDownloadedAndAFailedDownloadFallsBack) {
  rtmp_test::application();
  TableServer published(200, R"({"cpus":[{"productType":"X1,1","resolution":"100 x 200"}]})");
  resetIosDeviceResolutionTableForTesting();
  loadIosDeviceResolutionTableFrom(published.url());
  EXPECT_EQ(iosDeviceResolutionForModel("X1,1"), QSize(100, 200));
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone13,2"), QSize(-1, -1));

  TableServer missing(404, "gone");
  resetIosDeviceResolutionTableForTesting();
  loadIosDeviceResolutionTableFrom(missing.url());
  EXPECT_EQ(iosDeviceResolutionForModel("iPhone13,2"), QSize(2532, 1170));
  resetIosDeviceResolutionTableForTesting();
}

TEST(IosDeviceResolutionTable, TheShippedDeploymentNamesNoPublishedTable) {
  ASSERT_TRUE(DeploymentConfig::useFile(std::filesystem::path(ZEPH_SOURCE_DIR) / "src/res/deployment.ini"));
  EXPECT_TRUE(publishedIosDeviceTableAddress().isEmpty()) << "its hosts lie under .invalid";
}

TEST(CastScreenHelpers, DeviceTypesAndRemoteAppCodes) {
  EXPECT_EQ(CastScreen::toDeviceType(6), -1);
  EXPECT_EQ(CastScreen::toDeviceType(-1), -1);
  EXPECT_EQ(CastScreen::toDeviceType(5), 5);
  EXPECT_EQ(CastScreen::normalizeRemoteAppCompatibleErrorCode(184589377), 40001);
  EXPECT_EQ(CastScreen::normalizeRemoteAppCompatibleErrorCode((11 << 24) | 40014), (11 << 24) | 40014);
  EXPECT_EQ(CastScreen::normalizeRemoteAppCompatibleErrorCode(40001), 40001);
  EXPECT_EQ(CastScreen::formatRemoteAppCompatibleErrorCode(184589377), "0x0b009c41");
  EXPECT_EQ(CastScreen::formatRemoteAppCompatibleErrorCode(40001), "0x0b009c41");
}

}  // namespace
