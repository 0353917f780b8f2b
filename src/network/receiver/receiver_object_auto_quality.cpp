// The receiver's side of automatic quality: samples in, switches out, the result announced.

#include <QDateTime>
#include <QMutexLocker>

#include "network/receiver/receiver_object.h"

namespace {

QString clarityName(int level) {
  switch (level) {
    case 0: return QObject::tr("标清");
    case 1: return QObject::tr("高清");
    case 2: return QObject::tr("超清");
    default: return QObject::tr("原画");
  }
}

}  // namespace

void ReceiverObject::setNetworkAutoQualityEnabled(bool enabled, bool relaxed) {
  autoQuality_.setEnabled(enabled, relaxed);
}

void ReceiverObject::setNetworkAutoQualityUserEnabled(bool /*enabled*/) {
  autoQuality_.setEnabled(false, autoQuality_.isRelaxed());
}

void ReceiverObject::resetNetworkAutoQualityState() { autoQuality_.reset(); }

void ReceiverObject::setNetworkDelaySample(int delayMs, qint64 sampleTimeMs) {
  autoQuality_.setSample(delayMs, sampleTimeMs);
}

int ReceiverObject::getNetworkDelay() { return autoQuality_.delay(); }

qint64 ReceiverObject::getNetworkDelayUpdateMsecs() { return autoQuality_.sampleTime(); }

void ReceiverObject::switchAutoNetworkClarity(int clarityLevel, int fpsLevel) {
  switchClarity(clarityLevel, fpsLevel);
}

void ReceiverObject::updateNetworkAutoQuality() {
  if (!autoQuality_.isEnabled() || released_.load() || !hasMediaProcess()) return;
  const auto request = autoQuality_.step(QDateTime::currentMSecsSinceEpoch());
  if (request) switchAutoNetworkClarity(request->clarityLevel, request->fpsLevel);
}

void ReceiverObject::onAutoNetworkClarityResult(bool success, int clarityLevel, int fpsLevel) {
  const auto change = autoQuality_.onResult(success, clarityLevel, fpsLevel);
  if (!change) return;
  const QString text = change->previous > change->current
                           ? tr("网络波动，投屏画质自动切换为%1")
                           : tr("网络良好，投屏画质自动切换为%1");
  emit mediaSession_->popupMsg(text.arg(clarityName(change->current)));
}
