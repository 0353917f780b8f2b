// A self-drawn body for one row of the popup menu: a state-coloured background, a one-line
// text and optional decorations (Beta and NEW badges, a grey remark, a "set as main screen"
// action text, an underlined link). Clicks on the link and the action text are reported here;
// any other click is left to the menu row that wraps this widget.
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

class QWidgetCheckActionCustom : public QWidget {
  Q_OBJECT

 public:
  QWidgetCheckActionCustom(QWidget *parent, QString text, QString remark);

  void setText(const QString &text);
  QString text() const { return rowText; }
  void setShowBeta(bool show) { setFlag(showBeta, show); }
  void setShowNewIcon(bool show) { setFlag(showNew, show); }
  void setShowRemark(bool show) { setFlag(showRemark, show); }
  void setShowPrimary(bool show) { setFlag(showPrimary, show); }
  void setShowSelectIcon(bool show) { setFlag(showSelectIcon, show); }
  void setShowHelpBtn(bool show) { setFlag(showHelpButton, show); }
  void setShowChecked(bool show) { setFlag(showChecked, show); }
  void setCustomChecked(bool checked) { setFlag(customChecked, checked); }
  void setEnabled(bool enabled) { setFlag(enabledFlag, enabled); }
  bool isEnabled() const { return enabledFlag; }
  void setChecked(bool checked);
  bool isChecked() const { return checkedFlag; }
  void setLeftSpacing(int spacing);
  void setRightSpacing(int spacing);
  void addLinkText(const QRect &rect, const QString &text);
  void updateWidth() {}

  int mouseState() const { return pointerState; }
  int linkState() const { return linkStateValue; }
  QRect primaryRect() const { return primary; }
  QRect helpSlot() const { return help; }
  int textRight() const { return drawnTextRight; }
  bool oddScaleActive() const { return oddScale; }

 public slots:
  void slot_check_state_changed(bool checked) { setFlag(customChecked, checked); }

 signals:
  void signalCustomCheckStateChanged(bool checked);
  void signalMenuCloseEnabled(bool enabled);
  void signalSetPrimaryClicked();
  void signalLinkTextClicked();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  void setFlag(bool &flag, bool value);
  bool inLink(const QPoint &point) const;

  QString rowText;
  QString betaText = QStringLiteral("Beta");
  QString remark;
  int leftSpacing = 12;
  int betaGap = 4;
  int rightSpacing = 12;
  bool customChecked = false;
  bool showBeta = false;
  bool showHelpButton = false;
  bool showChecked = true;
  bool checkedFlag = false;
  bool enabledFlag = true;
  bool oddScale = false;
  bool showNew = false;
  bool showRemark = false;
  bool showSelectIcon = false;
  bool showPrimary = false;
  QRect help;
  QRect primary;
  int pointerState = 0;
  QColor normalText{"#2E323D"};
  QRect linkRect;
  QString linkText;
  int linkStateValue = 0;
  int drawnTextRight = 0;
};
