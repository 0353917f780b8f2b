// The media session: draw-area notices only on change, cached audio notices, id-tagged
// relays.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "av/session/media_session.h"

namespace {

TEST(MediaSessionTest, DrawAreaIsAnnouncedOnlyWhenACoordinateChanges) {
  CMediaSession session;
  session.info().deviceId = QStringLiteral("dev-1");
  QSignalSpy spy(&session, &CMediaSession::drawAreaRectChanged);
  const QRect rects[] = {QRect(0, 0, 100, 50), QRect(0, 0, 100, 50), QRect(1, 0, 100, 50),
                         QRect(1, 0, 100, 51)};
  for (const QRect& rect : rects) session.slot_drawAreaChanged(rect);
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("dev-1"));
  EXPECT_EQ(spy.at(2).at(1).toRect(), QRect(1, 0, 100, 51));
  EXPECT_EQ(session.info().drawAreaRect, QRect(1, 0, 100, 51));
}

TEST(MediaSessionTest, AudioNoticesAreCachedForListenersThatComeLater) {
  CMediaSession session;
  emit session.audioConverart(QByteArray("cover"));
  emit session.audioMetadata(QByteArray("title"));
  EXPECT_EQ(session.cachedAudioCoverart(), QByteArray("cover"));
  EXPECT_EQ(session.cachedAudioMetadata(), QByteArray("title"));
}

TEST(MediaSessionTest, ProcessNoticesAreStoredAndRelayedWithTheDeviceId) {
  CMediaSession session;
  session.info().deviceId = QStringLiteral("dev-2");
  QSignalSpy shown(&session, &CMediaSession::showStateChanged);
  QSignalSpy sized(&session, &CMediaSession::frameSizeChanged);
  session.slot_showStateChanged(0);
  session.slot_frameSizeChanged(QSize(1280, 720), 3);
  EXPECT_EQ(session.info().showState, 0);
  EXPECT_EQ(session.info().frameSize, QSize(1280, 720));
  ASSERT_EQ(shown.count(), 1);
  ASSERT_EQ(sized.count(), 1);
  EXPECT_EQ(sized.first().at(0).toString(), QStringLiteral("dev-2"));
  EXPECT_EQ(sized.first().at(2).toInt(), 3);
}

}  // namespace
