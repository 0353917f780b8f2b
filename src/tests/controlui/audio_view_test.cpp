// The audio-only view: the track information block, its signals, the session binding, the
// PCM path and the geometry rules.
#include <QLabel>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include "UI/castWindow/qml_audio_spectrum.h"
#include "av/session/media_session.h"
#include "controlUI/audio_coverart_label.h"
#include "controlUI/audio_spectrum_bar.h"
#include "controlUI/audio_spectrum_view.h"
#include "controlUI/lyric_widget.h"
#include "controlUI/spectrum_item.h"
#include "controlUI/track_info_parser.h"
#include "mgr/media/media_manager.h"

using Items = QList<QPair<QString, QString>>;
Q_DECLARE_METATYPE(std::optional<Items>)

namespace {

QByteArray bigEndian(qint32 value) {
  QByteArray bytes(4, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

QByteArray item(const char *tag, const QByteArray &value) {
  return QByteArray(tag, 4) + bigEndian(static_cast<qint32>(value.size())) + value;
}

QByteArray block(const QByteArray &content) {
  return "mlit" + bigEndian(static_cast<qint32>(content.size())) + content;
}

const QByteArray kSong = block(item("minm", "Hello") + item("asar", "Band") +
                               item("asal", "Song") + item("astm", bigEndian(215000)));

}  // namespace

class AudioViewTest : public QObject {
  Q_OBJECT

 private slots:
  void parseBlocks_data();
  void parseBlocks();
  void metadataFillsLabelsAndSignals();
  void emptyAndBadBlocks();
  void deviceBinding();
  void pcmDroppedWhileHidden();
  void geometry();
  void spectrumValues();
};

void AudioViewTest::parseBlocks_data() {
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<std::optional<Items>>("expected");
  const auto row = [](const char *name, QByteArray input, std::optional<Items> expected) {
    QTest::newRow(name) << input << expected;
  };
  row("song", kSong,
      Items{{"lyric", "Hello"}, {"artist", "Band"}, {"title", "Song"}, {"duration", "03:35.000"}});
  row("an hour", block(item("astm", bigEndian(3600000))), Items{{"duration", "01:00:00.000"}});
  row("content length 0", block({}), Items{});
  row("unknown tags and empty values skipped",
      block(item("asgn", "Pop") + item("asar", "") + item("asal", "T")), Items{{"title", "T"}});
  row("both artists kept in order", block(item("asar", "A") + item("asar", "B")),
      Items{{"artist", "A"}, {"artist", "B"}});
  row("wrong magic", "mlix" + bigEndian(0), std::nullopt);
  row("length does not match", "mlit" + bigEndian(5) + "abc", std::nullopt);
  row("shorter than a header", QByteArray("mli"), std::nullopt);
  row("negative length ends the walk",
      block(item("asal", "Kept") + QByteArray("asar") + bigEndian(-20) + QByteArray(12, 'x')),
      Items{{"title", "Kept"}});
  row("item past the end ends the walk",
      block(item("asal", "Kept") + QByteArray("asar") + bigEndian(1000) + "abc"),
      Items{{"title", "Kept"}});
  row("short duration ends the walk",
      block(item("asar", "Kept") + item("astm", "ab") + item("asal", "Lost")),
      Items{{"artist", "Kept"}});
  row("trailing bytes shorter than an item header", block(item("asal", "T") + "xyz"),
      Items{{"title", "T"}});
}

void AudioViewTest::parseBlocks() {
  QFETCH(QByteArray, input);
  QFETCH(std::optional<Items>, expected);
  QCOMPARE(controlui::parseTrackInfo(input), expected);
}

void AudioViewTest::metadataFillsLabelsAndSignals() {
  QAudioSpectrumView view(nullptr);
  QList<QString> order;
  connect(&view, &QAudioSpectrumView::signalAudioInformationChanged, this,
          [&order](const QString &artist, const QString &lyric) {
            order << QStringLiteral("information %1 %2").arg(artist, lyric);
          });
  connect(&view, &QAudioSpectrumView::signalSongAirplay, this,
          [&order] { order << QStringLiteral("song"); });
  QByteArray caller = kSong;
  view.slotMetaDataChanged(caller);
  QCOMPARE(order, (QList<QString>{"information Band Hello", "song"}));
  QCOMPARE(view.title()->text(), QStringLiteral("Song"));
  QCOMPARE(view.artist()->text(), QStringLiteral("歌手：Band"));
  QCOMPARE(view.lyric()->currentLine(), QStringLiteral("Hello"));
  QCOMPARE(view.trackInformation().value("duration").toString(), QStringLiteral("03:35.000"));
  QVERIFY(view.isVisible() || !view.isHidden());
  QCOMPARE(caller, kSong);
  // Title without artist: no song signal.
  order.clear();
  view.slotMetaDataChanged(block(item("asal", "Only title")));
  QCOMPARE(order, (QList<QString>{"information  "}));
}

void AudioViewTest::emptyAndBadBlocks() {
  QAudioSpectrumView view(nullptr);
  view.slotMetaDataChanged(kSong);
  QSignalSpy information(&view, &QAudioSpectrumView::signalAudioInformationChanged);
  QSignalSpy song(&view, &QAudioSpectrumView::signalSongAirplay);
  view.slotMetaDataChanged("mlit" + bigEndian(9));  // bad header: everything stays
  QCOMPARE(view.title()->text(), QStringLiteral("Song"));
  QVERIFY(view.trackInformation().isEmpty());
  QCOMPARE(information.count(), 0);
  view.slotMetaDataChanged(block({}));
  QCOMPARE(view.title()->text(), QString());
  QCOMPARE(view.artist()->text(), QStringLiteral("歌手："));
  QCOMPARE(information.count(), 1);
  QCOMPARE(information.first().at(0).toString(), QString());
  QCOMPARE(song.count(), 0);
  QCOMPARE(view.lyric()->currentLine(), QStringLiteral("Hello"));  // the empty block adds no line
}

void AudioViewTest::deviceBinding() {
  CMediaSession music;
  music.info().castScreenType = 1;  // no picture
  music.relayAudioMetadata(kSong);
  MediaManager::getInstance()->addConnection(QStringLiteral("phone"), &music);
  CMediaSession video;
  MediaManager::getInstance()->addConnection(QStringLiteral("tablet"), &video);
  QWidget window;
  QAudioSpectrumView view(&window);
  view.hide();
  window.show();
  view.setDeviceID(QString());  // nothing at all
  QVERIFY(view.isHidden());
  view.setDeviceID(QStringLiteral("phone"));
  QVERIFY(!view.isHidden());
  QCOMPARE(view.title()->text(), QStringLiteral("Song"));  // the cached block replayed
  music.relayAudioMetadata(block(item("asal", "Next")));
  QCOMPARE(view.title()->text(), QStringLiteral("Next"));
  view.setDeviceID(QStringLiteral("tablet"));
  QVERIFY(view.isHidden());
  music.relayAudioMetadata(block(item("asal", "Ignored")));  // disconnected from the old one
  QCOMPARE(view.title()->text(), QStringLiteral("Next"));
  view.setDeviceID(QStringLiteral("nobody"));
  QVERIFY(view.isHidden());
  MediaManager::getInstance()->removeConnection(QStringLiteral("phone"));
  MediaManager::getInstance()->removeConnection(QStringLiteral("tablet"));
}

void AudioViewTest::pcmDroppedWhileHidden() {
  QWidget window;
  QAudioSpectrumView view(&window);
  window.show();
  const QByteArray pcm(4096, '\1');
  view.hide();
  view.slotAudioData(pcm, 2, 0, 44100);
  QCOMPARE(view.spectrumSource()->bufferedBytes(), 0);
  view.show();
  view.slotAudioData(pcm, 2, 0, 44100);
  QCOMPARE(view.spectrumSource()->bufferedBytes(), 4096);
  view.slotAudioFlush();
  QCOMPARE(view.spectrumSource()->bufferedBytes(), 0);
  view.setSpectrumEnabled(false);
  view.slotAudioData(pcm, 2, 0, 44100);
  QCOMPARE(view.spectrumSource()->bufferedBytes(), 0);
}

void AudioViewTest::geometry() {
  QWidget area;
  area.resize(820, 1000);
  QAudioSpectrumView view(&area);
  view.autoResize(QSize(820, 1000));
  QCOMPARE(view.geometry(), QRect(158, 0, 504, 1000));
  view.slotSizeChanged(QSize(436, 800));
  QCOMPARE(view.title()->width(), 376);
  QCOMPARE(view.artist()->width(), 376);
  QCOMPARE(view.lyric()->width(), 376);
  QCOMPARE(view.cover()->size(), QSize(360, 360));
  QCOMPARE(view.barRow()->bars().first()->width(), 7);
  view.slotAudioCoverartChanged(QByteArray("not a picture"));
  QVERIFY(view.cover()->img().isNull());
}

void AudioViewTest::spectrumValues() {
  QAudioSpectrumView view(nullptr);
  QVariantList bands;
  for (int i = 0; i < 30; ++i) bands << QVariantMap{{"value", i == 3 ? 0.5 : 0.005}};
  view.slotSpectrumChanged(bands);
  const auto &bars = view.barRow()->bars();
  QCOMPARE(bars.at(3)->riseAnimation()->state(), QAbstractAnimation::Running);
  QCOMPARE(bars.at(3)->riseAnimation()->endValue().toInt(), 80);
  QCOMPARE(bars.at(4)->riseAnimation()->state(), QAbstractAnimation::Stopped);  // 0.8 px: still
  QCOMPARE(bars.at(45)->riseAnimation()->state(), QAbstractAnimation::Stopped);
  QCOMPARE(bars.at(45)->height(), 160);
  view.slotSpectrumChanged(QVariant(42));  // not a list: nothing
}

QTEST_MAIN(AudioViewTest)
#include "audio_view_test.moc"
