// An entry of the main window's left navigation column: icon, label and a rounded highlight
// per state, blue when checked, with an optional red dot, version text and new-version notice.
#pragma once

#include <QColor>
#include <QPushButton>

#include "qtessella/QImageHelper.h"
#include "qtessella/QProxyStyleBaseButton.h"

class QLeftNavButton : public QPushButton {
  Q_OBJECT

 public:
  class QLeftNavButtonStyle : public QProxyStyleBaseButton {
   public:
    QLeftNavButtonStyle(const QString &path, int rows, int columns, int columnIndex);
    void paintButton(QPainter *painter, const QButtonStatus &status,
                     const QStyleOptionButton *button, const QStyleOption *option,
                     const QWidget *widget) const override;
    void setVersion(const QString &text) { version = text; }
    void setNewVersion(bool on) { newVersion = on; }
    void setRedDotShow(bool on) { redDotShow = on; }
    void setBkgroundShow(bool on) { bkgroundShow = on; }
    void setTextColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                      const QColor &disabled);

    bool leftBottomNavStyle = false;
    QImageHelper image;
    int columnIndex = 0;
    int rows = 0;
    int columns = 0;
    int iconLeft = 10;
    int textGap = 8;
    int fontSize = 13;
    QColor normalTextColor{"#212429"};
    QColor hoverTextColor{"#212429"};
    QColor pressedTextColor{"#FFFFFF"};
    QColor disabledTextColor{"#212429"};
    QString version;
    bool newVersion = false;
    bool redDotShow = false;
    bool bkgroundShow = true;
  };

  QLeftNavButton(QWidget *parent, QString imagePath, int rows, int columns, int column);
  ~QLeftNavButton() override;

  void setVersion(QString text);
  void setNewVersion(bool on);
  void setRedDotShow(bool on);
  void setBkgroundShow(bool on);
  void setTextColor(QColor normal, QColor hover, QColor pressed, QColor disabled);
  void setLeftBottomNavStyle(bool on);

  QLeftNavButtonStyle *buttonStyle() const { return style; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  QLeftNavButtonStyle *style = nullptr;
};

// Releases the drawn pressed state of `button` when the application loses activation.
void releaseOnDeactivation(QPushButton *button);
