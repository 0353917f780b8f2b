// The loopback camera extension: reading its state, enabling and disabling it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>

#include "camera_extension/loopback_camera_extension.h"
#include "camera_extension/virtual_cam.h"
#include "testsupport/deadline.h"

using namespace camera_extension;
using namespace std::chrono_literals;

namespace {

// A sysfs and module tree under a temporary folder.
class FakeTree {
 public:
  FakeTree() {
    paths.sysfsRoot = root.filePath(QStringLiteral("sys"));
    paths.modulesRoot = root.filePath(QStringLiteral("lib/modules"));
    paths.kernelRelease = QStringLiteral("6.1.0-test");
    QDir().mkpath(paths.sysfsRoot);
  }
  void installModule(const QString &relative) {
    const QString file = paths.modulesRoot + QStringLiteral("/6.1.0-test/") + relative;
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
  }
  void setLoaded(bool loaded, int devices) {
    QDir(paths.sysfsRoot + QStringLiteral("/module")).removeRecursively();
    QDir(paths.sysfsRoot + QStringLiteral("/devices")).removeRecursively();
    if (!loaded) return;
    QDir().mkpath(paths.sysfsRoot + QStringLiteral("/module/v4l2loopback"));
    for (int n = 0; n < devices; ++n) {
      QDir().mkpath(paths.sysfsRoot +
                    QStringLiteral("/devices/virtual/video4linux/video%1").arg(n));
    }
  }

  QTemporaryDir root;
  LoopbackPaths paths;
};

// Holds each run until the test ends it.
class FakeRunner : public ProcessRunner {
 public:
  struct Run {
    QString program;
    QStringList arguments;
    Finished done;
  };
  void start(const QString &program, const QStringList &arguments, Finished done) override {
    runs->push_back({program, arguments, std::move(done)});
  }
  std::shared_ptr<std::vector<Run>> runs = std::make_shared<std::vector<Run>>();
};

// An extension over a fake tree with the DKMS module installed, and a fake runner.
struct FakeRig {
  FakeRig() {
    tree.installModule(QStringLiteral("updates/dkms/v4l2loopback.ko"));
    auto runner = std::make_unique<FakeRunner>();
    runs = runner->runs;
    extension = std::make_unique<LoopbackCameraExtension>(LoopbackOptions{tree.paths},
                                                          std::move(runner));
  }
  FakeTree tree;
  std::shared_ptr<std::vector<FakeRunner::Run>> runs;
  std::unique_ptr<LoopbackCameraExtension> extension;
};

}  // namespace

class LoopbackTest : public QObject {
  Q_OBJECT

 private slots:
  void stateFollowsTheTree_data();
  void stateFollowsTheTree();
  void activationLoadsFiveLabelledDevices();
  void failedRequestsOfferARetry();
  void deactivationUnloadsTheModule();
  void requestsOnlyFromTheirStates();
  void realRunnerPassesTheArgumentsApart();
  void realRunnerReportsAMissingProgram();
  void callsGoToTheInstalledExtension();
  void realLoopbackDeviceReadsEnabled();
};

void LoopbackTest::stateFollowsTheTree_data() {
  QTest::addColumn<QString>("moduleFile");
  QTest::addColumn<bool>("loaded");
  QTest::addColumn<int>("devices");
  QTest::addColumn<int>("state");
  QTest::newRow("nothing") << QString() << false << 0 << 8;
  QTest::newRow("dkms build") << "updates/dkms/v4l2loopback.ko.xz" << false << 0 << 2;
  QTest::newRow("packaged module") << "kernel/drivers/media/v4l2loopback.ko" << false << 0 << 2;
  QTest::newRow("other module only") << "kernel/drivers/media/vivid.ko" << false << 0 << 8;
  QTest::newRow("loaded with devices") << "updates/dkms/v4l2loopback.ko" << true << 5 << 5;
  QTest::newRow("loaded, no device") << "updates/dkms/v4l2loopback.ko" << true << 0 << 2;
}

void LoopbackTest::stateFollowsTheTree() {
  QFETCH(QString, moduleFile);
  QFETCH(bool, loaded);
  QFETCH(int, devices);
  QFETCH(int, state);
  FakeTree tree;
  if (!moduleFile.isEmpty()) tree.installModule(moduleFile);
  tree.setLoaded(loaded, devices);
  QCOMPARE(static_cast<int>(readLoopbackState(tree.paths)), state);
}

void LoopbackTest::activationLoadsFiveLabelledDevices() {
  FakeRig rig;
  rig.extension->query();
  QCOMPARE(rig.extension->state(), 2);
  rig.extension->requestActivation();
  QCOMPARE(rig.extension->state(), 4);
  QCOMPARE(rig.runs->size(), 1U);
  QCOMPARE(rig.runs->at(0).program, QStringLiteral("pkexec"));
  QCOMPARE(rig.runs->at(0).arguments,
           (QStringList{QStringLiteral("/sbin/modprobe"), QStringLiteral("v4l2loopback"),
                        QStringLiteral("devices=5"),
                        QStringLiteral("card_label=Zephy投屏1,Zephy投屏2,Zephy投屏3,"
                                       "Zephy投屏4,Zephy投屏5")}));
  rig.extension->query();  // a query while it runs changes nothing
  QCOMPARE(rig.extension->state(), 4);
  rig.tree.setLoaded(true, 5);
  rig.runs->at(0).done(true);
  QCOMPARE(rig.extension->state(), 5);
}

void LoopbackTest::failedRequestsOfferARetry() {
  FakeRig rig;
  rig.extension->query();
  rig.extension->requestActivation();
  rig.runs->at(0).done(false);  // the password was refused
  QCOMPARE(rig.extension->state(), 9);
  rig.extension->query();
  QCOMPARE(rig.extension->state(), 9);
  rig.extension->requestActivation();
  QCOMPARE(rig.runs->size(), 2U);
  QCOMPARE(rig.extension->state(), 4);
  rig.runs->at(1).done(false);
  QCOMPARE(rig.extension->state(), 9);
  // Loaded by other means: the query shows it.
  rig.tree.setLoaded(true, 1);
  rig.extension->query();
  QCOMPARE(rig.extension->state(), 5);
}

void LoopbackTest::deactivationUnloadsTheModule() {
  FakeRig rig;
  rig.tree.setLoaded(true, 5);
  rig.extension->query();
  QCOMPARE(rig.extension->state(), 5);
  rig.extension->requestDeactivation();
  QCOMPARE(rig.extension->state(), 6);
  QCOMPARE(rig.runs->at(0).arguments,
           (QStringList{QStringLiteral("/sbin/modprobe"), QStringLiteral("-r"),
                        QStringLiteral("v4l2loopback")}));
  rig.runs->at(0).done(false);  // a program still holds a device
  QCOMPARE(rig.extension->state(), 10);
  rig.extension->query();
  QCOMPARE(rig.extension->state(), 10);
  rig.extension->requestDeactivation();
  rig.tree.setLoaded(false, 0);
  rig.runs->at(1).done(true);
  QCOMPARE(rig.extension->state(), 2);
}

void LoopbackTest::requestsOnlyFromTheirStates() {
  FakeTree tree;  // nothing installed
  auto runner = std::make_unique<FakeRunner>();
  auto runs = runner->runs;
  LoopbackCameraExtension extension({tree.paths}, std::move(runner));
  extension.query();
  QCOMPARE(extension.state(), 8);
  extension.requestActivation();
  extension.requestDeactivation();
  QVERIFY(runs->empty());
  QCOMPARE(extension.state(), 8);
}

void LoopbackTest::realRunnerPassesTheArgumentsApart() {
  QTemporaryDir bin;
  const QString record = bin.filePath(QStringLiteral("arguments"));
  const QString script = bin.filePath(QStringLiteral("pkexec"));
  {
    QFile out(script);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // One argument a line; the exit code the test asks for.
    out.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit \"$STANDIN_EXIT\"\n")
                  .arg(record)
                  .toUtf8());
  }
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  FakeTree tree;
  tree.installModule(QStringLiteral("updates/dkms/v4l2loopback.ko"));
  LoopbackOptions options{tree.paths};
  options.pkexec = script;
  options.cameraNames = {QStringLiteral("Cam $(touch x); one"), QStringLiteral("Cam, two")};
  LoopbackCameraExtension extension(options, std::make_unique<QProcessRunner>());
  extension.query();

  qputenv("STANDIN_EXIT", "1");
  extension.requestActivation();
  QVERIFY(QTest::qWaitFor([&] { return extension.state() == 9; },
                          static_cast<int>(zeph::testing::allowed(10s).count())));
  QFile written(record);
  QVERIFY(written.open(QIODevice::ReadOnly));
  QCOMPARE(QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
           (QStringList{QStringLiteral("/sbin/modprobe"), QStringLiteral("v4l2loopback"),
                        QStringLiteral("devices=2"),
                        QStringLiteral("card_label=Cam $(touch x); one,Cam two")}));
  QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("x"))));

  qputenv("STANDIN_EXIT", "0");
  extension.requestActivation();
  tree.setLoaded(true, 2);
  QVERIFY(QTest::qWaitFor([&] { return extension.state() == 5; },
                          static_cast<int>(zeph::testing::allowed(10s).count())));
  qunsetenv("STANDIN_EXIT");
}

void LoopbackTest::realRunnerReportsAMissingProgram() {
  FakeTree tree;
  tree.installModule(QStringLiteral("updates/dkms/v4l2loopback.ko"));
  LoopbackOptions options{tree.paths};
  options.pkexec = tree.root.filePath(QStringLiteral("no-such-pkexec"));
  LoopbackCameraExtension extension(options, std::make_unique<QProcessRunner>());
  extension.query();
  extension.requestActivation();
  QVERIFY(QTest::qWaitFor([&] { return extension.state() == 9; },
                          static_cast<int>(zeph::testing::allowed(10s).count())));
}

void LoopbackTest::callsGoToTheInstalledExtension() {
  FakeTree tree;
  tree.installModule(QStringLiteral("updates/dkms/v4l2loopback.ko"));
  auto runner = std::make_unique<FakeRunner>();
  auto runs = runner->runs;
  installCameraExtension(std::make_unique<LoopbackCameraExtension>(LoopbackOptions{tree.paths},
                                                                   std::move(runner)));
  VirtualCamMac_QueryCameraExtensionState();
  QCOMPARE(VirtualCamMac_GetCameraExtensionState(), 2);
  QVERIFY(VirtualCamMac_IsRunningFromApplicationsBundle());
  VirtualCamMac_RequestCameraExtensionActivation();
  QCOMPARE(VirtualCamMac_GetCameraExtensionState(), 4);
  tree.setLoaded(true, 5);
  runs->at(0).done(true);
  QCOMPARE(VirtualCamMac_GetCameraExtensionState(), 5);
  VirtualCamMac_RequestCameraExtensionDeactivation();
  QCOMPARE(VirtualCamMac_GetCameraExtensionState(), 6);
  installCameraExtension(nullptr);
}

void LoopbackTest::realLoopbackDeviceReadsEnabled() {
  const LoopbackPaths system;
  const bool device = !QDir(QStringLiteral("/sys/devices/virtual/video4linux"))
                           .entryList({QStringLiteral("video*")}, QDir::Dirs)
                           .isEmpty();
  if (!QFileInfo(QStringLiteral("/sys/module/v4l2loopback")).isDir() || !device) {
    QSKIP("no v4l2loopback device here");
  }
  QCOMPARE(static_cast<int>(readLoopbackState(system)), 5);
}

QTEST_GUILESS_MAIN(LoopbackTest)
#include "loopback_test.moc"
