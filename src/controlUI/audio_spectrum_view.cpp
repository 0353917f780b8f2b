#include "controlUI/audio_spectrum_view.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "UI/castWindow/qml_audio_spectrum.h"
#include "av/session/media_session.h"
#include "controlUI/audio_coverart_label.h"
#include "controlUI/audio_spectrum_bar.h"
#include "controlUI/lyric_widget.h"
#include "controlUI/track_info_parser.h"
#include "mgr/media/media_manager.h"
#include "qtessella/QSvgLabelSc.h"

QAudioSpectrumView::QAudioSpectrumView(QWidget *parent) : QWidget(parent) {
  coverLabel = new QAudioCoverartLab(this);
  coverLabel->setMinimumSize(300, 300);
  coverImage = QPixmap(defaultCoverPath).toImage();
  coverLabel->setImg(coverImage);

  auto *header = new QHBoxLayout();
  header->setContentsMargins(0, 0, 0, 0);
  header->setSpacing(0);
  auto *indicator = new QSvgLabelSc(this);
  indicator->setFixedSize(20, 20);
  indicator->setSvg(QStringLiteral(":/Img/res/music_indicator.svg"), 1, 1, 0, 0);
  auto *playing = new QLabel(tr("正在播放音乐"), this);
  playing->setFixedSize(96, 21);
  playing->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  playing->setStyleSheet(QStringLiteral("font-size:16px;color:#C3C8D5;"));
  header->addWidget(indicator);
  header->addSpacing(10);
  header->addWidget(playing);
  header->addStretch(1);

  titleLabel = new QLabel(this);
  titleLabel->setFixedHeight(26);
  titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  titleLabel->setStyleSheet(QStringLiteral("font-size:24px;color:#FFFFFF;"));
  artistLabel = new QLabel(this);
  artistLabel->setFixedHeight(18);
  artistLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  artistLabel->setStyleSheet(QStringLiteral("font-size:14px;color:#C3C8D5;"));
  lyricWidget = new QLyricW(this);
  lyricWidget->setFixedHeight(90);
  bars = new QAudioSpectrumBar(this);
  bars->setMaximumWidth(width());
  bars->setMinimumHeight(160);

  auto *column = new QVBoxLayout();
  column->setContentsMargins(30, 50, 30, 0);
  column->setSpacing(0);
  column->addWidget(coverLabel, 1, Qt::AlignHCenter);
  column->addSpacing(50);
  column->addLayout(header, 0);
  column->addSpacing(20);
  column->addWidget(titleLabel, 1, Qt::AlignHCenter);
  column->addSpacing(20);
  column->addWidget(artistLabel, 1, Qt::AlignHCenter);
  column->addSpacing(20);
  column->addWidget(lyricWidget, 1, Qt::AlignHCenter);
  auto *bottom = new QHBoxLayout();
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->setSpacing(0);
  bottom->addWidget(bars, 1);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addLayout(column, 85);
  outer->addLayout(bottom, 15);

  spectrum = new QmlAudioSpectrum(this);
  spectrum->setSpectrumEnabled(true);
  connect(spectrum, &QmlAudioSpectrum::spectrumChanged, this,
          &QAudioSpectrumView::slotSpectrumChanged);
}

void QAudioSpectrumView::connectSession(const QString &id, bool attach) {
  CMediaSession *session = MediaManager::getInstance()->getMediaSession(id);
  if (session == nullptr) return;
  if (attach) {
    connect(session, &CMediaSession::audioConverart, this,
            &QAudioSpectrumView::slotAudioCoverartChanged);
    connect(session, &CMediaSession::audioMetadata, this,
            &QAudioSpectrumView::slotMetaDataChanged);
    connect(session, &CMediaSession::audioFlush, this, &QAudioSpectrumView::slotAudioFlush);
    connect(session, &CMediaSession::audioArrived, this, &QAudioSpectrumView::slotAudioData);
  } else {
    disconnect(session, nullptr, this, nullptr);
  }
}

void QAudioSpectrumView::setDeviceID(const QString &id) {
  if (id.isEmpty()) return;
  if (id != deviceId) {
    if (!deviceId.isEmpty()) connectSession(deviceId, false);
    deviceId = id;
    connectSession(deviceId, true);
    if (CMediaSession *session = MediaManager::getInstance()->getMediaSession(deviceId)) {
      const QByteArray metadata = session->cachedAudioMetadata();
      if (!metadata.isEmpty()) slotMetaDataChanged(metadata);
      const QByteArray coverart = session->cachedAudioCoverart();
      if (!coverart.isEmpty()) slotAudioCoverartChanged(coverart);
    }
  }
  if (MediaManager::getInstance()->getMediaSessionInfomation(deviceId).castScreenType == 1) {
    if (isHidden()) show();
  } else {
    hide();
  }
}

void QAudioSpectrumView::autoResize(QSize area) {
  const QSize s = QSize(410, 812).scaled(area, Qt::KeepAspectRatio);
  setFixedSize(s);
  move((area.width() - s.width()) / 2, (area.height() - s.height()) / 2);
}

void QAudioSpectrumView::setSpectrumEnabled(bool enabled) {
  spectrum->setSpectrumEnabled(enabled);
}

void QAudioSpectrumView::slotAudioFlush() { spectrum->flush(); }

void QAudioSpectrumView::slotAudioData(QByteArray pcm, int channels, int format, int freq) {
  if (isHidden()) return;
  spectrum->sendAudioData(std::move(pcm), channels, format, freq);
}

void QAudioSpectrumView::slotAudioCoverartChanged(QByteArray bytes) {
  if (isHidden()) show();
  coverImage = QImage::fromData(bytes);
  coverLabel->setImg(coverImage);
}

void QAudioSpectrumView::slotMetaDataChanged(QByteArray metainfo) {
  if (isHidden()) show();
  trackInfo.clear();
  const auto items = controlui::parseTrackInfo(metainfo);
  if (!items) return;
  for (const auto &[key, text] : *items) trackInfo.insert(key, text);
  qDebug("[%s] - metadata:", "slotMetaDataChanged");
  for (const auto &[key, text] : *items) {
    qDebug("metaData: %s: %s", key.toUtf8().constData(), text.toUtf8().constData());
  }
  const QString lyric = trackInfo.value(QStringLiteral("lyric")).toString();
  if (!lyric.isEmpty()) lyricWidget->addLyric(lyric);
  titleLabel->setText(trackInfo.value(QStringLiteral("title")).toString());
  const QString artist = trackInfo.value(QStringLiteral("artist")).toString();
  artistLabel->setText(tr("歌手：") + artist);
  emit signalAudioInformationChanged(artist, lyric);
  if (!titleLabel->text().isEmpty() && !artist.isEmpty()) emit signalSongAirplay();
}

void QAudioSpectrumView::slotSpectrumChanged(QVariant bands) {
  const QVariantList list = bands.toList();
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    const QVariant value = list.at(i).toMap().value(QStringLiteral("value"));
    bool ok = false;
    const double number = value.toDouble(&ok);
    bars->setSpectrumData(n, i, ok ? number : 0.0);
  }
}

void QAudioSpectrumView::slotSizeChanged(QSize size) { applyWidth(size.width()); }

void QAudioSpectrumView::resizeEvent(QResizeEvent *event) {
  applyWidth(event->size().width());
  QWidget::resizeEvent(event);
}

void QAudioSpectrumView::applyWidth(int w) {
  titleLabel->setFixedWidth(w - 60);
  artistLabel->setFixedWidth(w - 60);
  lyricWidget->setFixedWidth(w - 60);
  coverLabel->setFixedSize(w - 76, w - 76);
  bars->sizeChanged(QSize(w, bars->height()));
  updateGeometry();
}
