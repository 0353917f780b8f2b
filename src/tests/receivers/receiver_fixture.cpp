#include "receiver_fixture.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>

#include "av/av_media_process.h"
#include "network/receiver/receiver_object.h"
#include "services/cast_screen_service_common/cast_screen_types.h"
#include "testsupport/child_process.h"

namespace receiver_test {

void ReceiverHostTest::SetUp() {
  RenderHostTest::SetUp();
  if (IsSkipped()) return;
  CastScreen::registerCastScreenMetaTypes();
  ReceiverObject::setSharedRenderHost(host_);
}

void ReceiverHostTest::TearDown() {
  ReceiverObject::setSharedRenderHost(nullptr);
  RenderHostTest::TearDown();
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return zeph::testing::waitUntil(
      [&] {
        QCoreApplication::processEvents();
        return done();
      },
      limit);
}

AudioPeak::AudioPeak(AVMediaProcess* process, QObject* context) {
  QObject::connect(
      process, &AVMediaProcess::audioArrived, context,
      [peak = peak_](QByteArray pcm, int, int, int) {
        const auto* samples = reinterpret_cast<const std::int16_t*>(pcm.constData());
        double loudest = peak->load();
        for (qsizetype i = 0; i < pcm.size() / 2; ++i) loudest = std::max(loudest, std::abs(1.0 * samples[i]));
        peak->store(loudest);
      },
      Qt::QueuedConnection);
}

FrameSizes::FrameSizes(AVMediaProcess* process, QObject* context) {
  QObject::connect(process, &AVMediaProcess::frameSizeChanged, context,
                   [sizes = sizes_](QSize size) { sizes->append(size); }, Qt::QueuedConnection);
}

}  // namespace receiver_test
