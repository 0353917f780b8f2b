// Variants of the styled check box and text inputs under class names of their own (so style
// sheets can select them by type), the check box cell the table views paint per row, and a
// log view colouring the lines it is given.
#pragma once

#include <QColor>
#include <QList>
#include <QMutex>
#include <QRect>
#include <QTextCursor>

#include "qtessella/QCheckBoxSc.h"
#include "qtessella/QLineEditSc.h"
#include "qtessella/qtessella_export.h"

class QPainter;

class QTESSELLA_EXPORT ZephCheckBox {
 public:
  ZephCheckBox() = default;

  // Paints the state's cell of the check box sheet into rect, or into a centred square of
  // side `size` when rect is not that wide; states outside 0 to 19 draw nothing.
  void paint(QPainter *painter, const QRect &rect, int flags, int size);
  // The sheet cell (row, column) of a state, or (-1, -1) outside 0 to 19.
  static QPoint cellFor(int state);

  int state = 0;
};

class QTESSELLA_EXPORT QCheckBoxEx : public QCheckBoxSc {
  Q_OBJECT

 public:
  explicit QCheckBoxEx(QWidget *parent = nullptr) : QCheckBoxSc(parent, IconSquare) {}
};

class QTESSELLA_EXPORT QZephLineEdit : public QLineEditSc {
  Q_OBJECT

 public:
  explicit QZephLineEdit(QWidget *parent = nullptr) : QLineEditSc(parent) {}
};

class QTESSELLA_EXPORT QTextEditEx : public QTextEditSc {
  Q_OBJECT

 public:
  explicit QTextEditEx(QWidget *parent = nullptr) : QTextEditSc(parent) {}
};

class QTESSELLA_EXPORT QZephSearchEdit : public QSearchEditSc {
  Q_OBJECT

 public:
  explicit QZephSearchEdit(QWidget *parent = nullptr) : QSearchEditSc(parent) {}
};

class QTESSELLA_EXPORT QTextEditFlashLog : public QTextEditEx {
  Q_OBJECT

 public:
  enum SkinType { SkinDark = 0, SkinNavy = 1, SkinGreen = 2, SkinLight = 3 };
  struct LineColor {
    int lineNumber;
    QColor color;
  };
  struct Skin {
    QColor selectedLine, finishedText, greenText, lastText, failureLine;
    QString styleSheet;
  };

  explicit QTextEditFlashLog(QWidget *parent = nullptr);

  void setSkinType(SkinType type);
  void insertPlainTextEx(QString text);
  void setTextCursorColor(QColor color);
  void resetLastLineTextColor();
  void setNextLineColor(QColor color);
  void reset();

  static Skin skinFor(SkinType type);
  int finishedLineCount() const { return finishedLines; }

 public slots:
  void slotTextChanged();

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  void recolour(int start, int end, const QColor &color);
  void cursorToEnd();

  QTextCursor selectedLine;
  int lastStart = 0;
  int lastEnd = 0;
  bool greenMode = false;
  QString lastText;
  bool mouseDown = false;
  SkinType skin = SkinGreen;
  int finishedLines = 0;
  bool counting = true;
  int greenSteps = 0;
  bool greenShown = false;
  QMutex lock;
  QList<LineColor> lineColors;
};
