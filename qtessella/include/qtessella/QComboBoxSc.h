// The library's combo box: painted by its own common style and opened into the library's
// shadowed popup; its editable mode lays a styled line edit over the text area.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QCommonStyle>

#include "qtessella/QImageHelper.h"
#include "qtessella/qtessella_export.h"

class QComboBoxScPopupList;
class QComboBoxScPopupMenu;
class QLineEditSc;

class QTESSELLA_EXPORT QComboBoxSc : public QComboBox {
  Q_OBJECT

 public:
  enum AROW_STYLE_TYPE { AROW_NORMAL = 0, AROW_POPUP = 1, AROW_CUSTOM = 2 };

  explicit QComboBoxSc(QWidget *parent = nullptr);
  ~QComboBoxSc() override;

  void setEditable(bool editable);
  QLineEdit *lineEdit() const;

  void addItem(const QString &text, const QVariant &userData = QVariant());
  void addItem(const QIcon &icon, const QString &text, const QVariant &userData = QVariant());
  void addItems(const QStringList &texts);
  void insertItem(int index, const QString &text, const QVariant &userData = QVariant());
  void insertItem(int index, const QIcon &icon, const QString &text,
                  const QVariant &userData = QVariant());
  void insertItems(int index, const QStringList &texts);
  void removeItem(int index);

  QString currentText() const;
  QString itemText(int index) const;

  void setPlaceholderText(const QString &text);
  void setHoldPlaceholderText(const QString &text);
  void setBackgroundColor(const QColor &color);
  void setTextColor(const QColor &normal, const QColor &disabled);
  void setBorderVisble(bool visible);
  void setComboboxIconVisble(bool visible);
  void setRightArow(AROW_STYLE_TYPE type, const QString &path, int rows, int columns, int row,
                    int column);
  void setListItemHeight(int height);
  void setMaxListHeight(int height);
  void setRadius(int xRadius, int yRadius);
  void setPrivateList(QComboBoxScPopupList *list);
  void closePopupList();

  class QComboBoxStyleSc *comboStyle() const { return styleSc; }
  QLineEditSc *privateEdit() const { return lineEditSc; }
  QComboBoxScPopupMenu *popup() const { return popupMenu; }

 signals:
  void signal_count_changed();
  void signal_popup();

 public slots:
  void slot_text_changed(int nRow);
  void slot_text_edited(const QString &text);
  void slot_popup_dropdown();
  void setCurrentText(const QString &text);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  bool isEditableMode() const;
  void checkForEditable();
  void makeFirstCurrent();
  void releasePopup();

  int maxListHeight = 500;
  int listItemHeight = 30;
  class QComboBoxStyleSc *styleSc = nullptr;
  QComboBoxScPopupList *privateList = nullptr;
  QComboBoxScPopupMenu *popupMenu = nullptr;
  QLineEditSc *lineEditSc = nullptr;
  int popupRadius[2] = {0, 0};
};

class QTESSELLA_EXPORT QComboBoxStyleSc : public QCommonStyle {
  Q_OBJECT

 public:
  QComboBoxStyleSc();

  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                          QPainter *painter, const QWidget *widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                         const QWidget *widget) const override;

  void setHover(bool value) { hover = value; }
  void setListPopup(bool value) { listPopup = value; }
  bool getListPopup() const { return listPopup; }
  bool getComboboxIconVisble() const { return iconVisible; }
  void setHoldPlaceholderText(const QString &text) { holdPlaceholderText = text; }
  void setBackgroundColor(const QColor &color) { backgroundColor = color; }
  void setTextColor(const QColor &normal, const QColor &disabled);
  void setBorderVisble(bool visible) { borderVisible = visible; }
  void setComboboxIconVisble(bool visible) { iconVisible = visible; }
  void setRightArow(QComboBoxSc::AROW_STYLE_TYPE type, const QString &path, int rows,
                    int columns, int row, int column);

  // The arrow cell drawn now: (row, column) of the sprite in use.
  QPoint arrowCell(QComboBoxSc::AROW_STYLE_TYPE type) const { return arrowCells[type]; }
  bool isHover() const { return hover; }

 private:
  void resetArrows();

  bool hover = false;
  bool listPopup = false;
  bool borderVisible = true;
  bool iconVisible = true;
  QImageHelper arrowImages[3];
  QPoint arrowCells[3];
  QString holdPlaceholderText;
  QColor backgroundColor{0xFF, 0xFF, 0xFF};
  QColor textColor{0x60, 0x6E, 0x80};
  QColor disabledTextColor = QColor::fromRgba(0x998E9AA9);
};
