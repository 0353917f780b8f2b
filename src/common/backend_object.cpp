#include "common/backend_object.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QtDebug>

#include <mutex>

#include "common/backend_native_event_filter.h"
#include "common/local_addresses.h"
#include "common/wifi_name.h"
#include "config/lang_mgr.h"

// The stored facts. Setters run on the object's thread; getters may run on any thread
// (the diagnosis worker reads the local address), so one lock guards the values.
class BackendObjectPrivate {
 public:
  BackendSources sources;
  QString hostName;
  QTimer timer;
  bool addressChanged = false;  // object's thread only

  mutable std::mutex lock;
  QString localAddress;        // lock
  QList<QString> localAddresses;  // lock
  QString androidApkUrl;       // lock
  QString wifiName;            // lock
};

namespace {

double firstScreenRatio() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  return screens.isEmpty() ? 1.0 : screens.first()->devicePixelRatio();
}

// Stores `value` under the lock; true when it differed.
template <typename Value>
bool store(std::mutex& lock, Value& field, const Value& value) {
  std::lock_guard guard(lock);
  if (field == value) return false;
  field = value;
  return true;
}

template <typename Value>
Value load(std::mutex& lock, const Value& field) {
  std::lock_guard guard(lock);
  return field;
}

}  // namespace

BackendSources BackendSources::system() {
  return {&getLocalHostAddresses, &getCurrentWiFiName, std::chrono::milliseconds(3500)};
}

BackendObject* BackendObject::instance(QObject*) {
  static BackendObject* const object = new BackendObject;
  return object;
}

BackendObject::BackendObject(QObject* parent) : BackendObject(BackendSources::system(), parent) {}

BackendObject::BackendObject(BackendSources sources, QObject* parent)
    : QObject(parent), d_(std::make_shared<BackendObjectPrivate>()) {
  d_->sources = std::move(sources);
  d_->hostName = QStringLiteral("%1-%2").arg(CLangMgr::getToolsName(), QSysInfo::machineHostName());
  d_->addressChanged = false;
  const QStringList addresses = d_->sources.localAddresses();
  setLocalAddress(addresses.isEmpty() ? QString() : addresses.first());
  setLocalAddresses(addresses);

  auto* filter = new BackendNativeEventFilter(this);
  connect(filter, &BackendNativeEventFilter::windowPosChanging, this,
          &BackendObject::windowPosChanging);
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(application, &QGuiApplication::focusWindowChanged, this,
            &BackendObject::focusWindowChanged);
  }

  d_->timer.setTimerType(Qt::CoarseTimer);
  d_->timer.setInterval(d_->sources.refreshInterval);
  connect(&d_->timer, &QTimer::timeout, this, &BackendObject::refresh);
  d_->timer.start();
}

BackendObject::~BackendObject() {
  d_.reset();
  qDebug("[%s]", "~BackendObject");
}

QString BackendObject::localAddress() const { return load(d_->lock, d_->localAddress); }
QList<QString> BackendObject::localAddresses() const { return load(d_->lock, d_->localAddresses); }
QString BackendObject::wifiName() const { return load(d_->lock, d_->wifiName); }
QString BackendObject::androidAPKUrl() const { return load(d_->lock, d_->androidApkUrl); }
QString BackendObject::getHostName() const { return d_->hostName; }

void BackendObject::setLocalAddress(const QString& address) {
  if (!store(d_->lock, d_->localAddress, address)) return;
  d_->addressChanged = true;
  emit localAddressChanged(address);
}

void BackendObject::setLocalAddresses(const QList<QString>& addresses) {
  if (store(d_->lock, d_->localAddresses, addresses)) emit localAddressesChanged(addresses);
}

void BackendObject::setWifiName(const QString& name) {
  if (store(d_->lock, d_->wifiName, name)) emit wifiNameChanged(name);
}

QSize BackendObject::toPhysical(const QSize& size) const {
  return toPhysical(size, firstScreenRatio());
}

int BackendObject::toPhysical(int value) const { return toPhysical(value, firstScreenRatio()); }

QSize BackendObject::toPhysical(const QSize& size, double ratio) {
  return {toPhysical(size.width(), ratio), toPhysical(size.height(), ratio)};
}

int BackendObject::toPhysical(int value, double ratio) { return static_cast<int>(value * ratio); }

bool BackendObject::checkLockdownFolder() const { return true; }

void BackendObject::checkBonjourServiceState() {
  // The answer is emitted on this object's thread once the pool task has run; a watcher
  // that goes with this object drops it when the object is gone first.
  auto* watcher = new QFutureWatcher<int>(this);
  connect(watcher, &QFutureWatcher<int>::finished, this, [this, watcher] {
    emit signal_bonjourServiceState(watcher->result());
    watcher->deleteLater();
  });
  watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [] { return 0; }));
}

qint64 BackendObject::currentSecsSinceEpoch() const {
  return QDateTime::currentSecsSinceEpoch();
}

void BackendObject::refresh() {
  if (d_->addressChanged) {
    d_->addressChanged = false;
    startWifiLookup();
  }
  const QStringList addresses = d_->sources.localAddresses();
  setLocalAddress(addresses.isEmpty() ? QString() : addresses.first());
  setLocalAddresses(addresses);
}

void BackendObject::startWifiLookup() {
  // The name is asked on a pool thread and stored on this object's thread, so readers never
  // race the store; the watcher goes with this object, so a late answer does nothing.
  auto* watcher = new QFutureWatcher<std::string>(this);
  // An address change while the lookup ran keeps its flag, so the next tick asks again.
  connect(watcher, &QFutureWatcher<std::string>::finished, this, [this, watcher] {
    setWifiName(QString::fromStdString(watcher->result()));
    watcher->deleteLater();
  });
  watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), d_->sources.wifiName));
}
