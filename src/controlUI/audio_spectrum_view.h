// The panel shown in place of the picture while a device casts audio only: cover art, a
// now-playing header, title, artist, the current lyric line and 60 animated spectrum bars.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QVariant>
#include <QWidget>

class QAudioCoverartLab;
class QAudioSpectrumBar;
class QLabel;
class QLyricW;
class QmlAudioSpectrum;

class QAudioSpectrumView : public QWidget {
  Q_OBJECT

 public:
  explicit QAudioSpectrumView(QWidget *parent);

  void setDeviceID(const QString &id);
  void autoResize(QSize area);
  void setSpectrumEnabled(bool enabled);

  QAudioCoverartLab *cover() const { return coverLabel; }
  QLabel *title() const { return titleLabel; }
  QLabel *artist() const { return artistLabel; }
  QLyricW *lyric() const { return lyricWidget; }
  QAudioSpectrumBar *barRow() const { return bars; }
  QmlAudioSpectrum *spectrumSource() const { return spectrum; }
  const QMap<QString, QVariant> &trackInformation() const { return trackInfo; }

 signals:
  void signalAudioInformationChanged(QString artist, QString lyric);
  void signalSongAirplay();

 public slots:
  void slotAudioFlush();
  void slotAudioData(QByteArray pcm, int channels, int format, int freq);
  void slotAudioCoverartChanged(QByteArray bytes);
  void slotMetaDataChanged(QByteArray metainfo);
  void slotSpectrumChanged(QVariant bands);
  void slotSizeChanged(QSize size);

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  void applyWidth(int width);
  void connectSession(const QString &id, bool connect);

  QString defaultCoverPath = QStringLiteral(":/Img/res/default_audio.png");
  QAudioCoverartLab *coverLabel = nullptr;
  QLabel *titleLabel = nullptr;
  QLabel *artistLabel = nullptr;
  QLyricW *lyricWidget = nullptr;
  QAudioSpectrumBar *bars = nullptr;
  QmlAudioSpectrum *spectrum = nullptr;
  QString deviceId;
  QImage coverImage;
  QMap<QString, QVariant> trackInfo;
};
