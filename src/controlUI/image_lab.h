// A 64-pixel square thumbnail of a picture file with rounded corners, a thin blue border and
// a close button at its top-right corner; closing reports the picture's path.
#pragma once

#include <QPixmap>
#include <QWidget>

class QIconBtn;

class QImageLab : public QWidget {
  Q_OBJECT

 public:
  explicit QImageLab(QWidget *parent = nullptr);

  bool setImg(const QString &path);
  // The centred square of `image`, scaled to size x size.
  static QPixmap scaledImage(const QPixmap &image, int size);

  QString imagePath() const { return path; }
  QPixmap image() const { return picture; }
  QIconBtn *closeButton() const { return closeBtn; }

 signals:
  void signal_removeItem(QString path);

 public slots:
  void slotCloseClicked();

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  int imageSize = 64;
  int radius = 4;
  int topMargin = 4;
  QString path;
  QPixmap picture;
  QIconBtn *closeBtn = nullptr;
};
