// The library's text inputs: a line edit with a warning mode, a text edit, both with the
// library's own context menu, and a search field drawing its own frame around a line edit.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

#include "qtessella/QImageHelper.h"
#include "qtessella/qtessella_export.h"

class QMenu;
class QMenuSc;
class QPushButtonSc;

class QTESSELLA_EXPORT QLineEditSc : public QLineEdit {
  Q_OBJECT

 public:
  explicit QLineEditSc(QWidget *parent = nullptr);

  void setReadOnly(bool readOnly, bool applyStyle);
  void setWarning(bool warning, const QString &text);
  bool isWarning() const;
  // Empty while a warning is shown: the message is not the user's input.
  QString text() const;

 public slots:
  void slotCopyText();
  void slotCutText();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

 private:
  EchoMode savedEchoMode = Normal;
};

class QTESSELLA_EXPORT QTextEditSc : public QTextEdit {
  Q_OBJECT

 public:
  explicit QTextEditSc(QWidget *parent = nullptr);

  void setPlaceholderText(const QString &text);
  void setMenuExportFileEnable(bool enable);

 signals:
  void signalExportFileMenuClick();

 public slots:
  void slotCopyText();
  void slotCutText();

 protected:
  bool event(QEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

 private:
  QString placeholderBackup;
  bool exportFileEnabled = false;
};

class QTESSELLA_EXPORT QSearchEditSc : public QWidget {
  Q_OBJECT

 public:
  explicit QSearchEditSc(QWidget *parent = nullptr);

  QString text() const;
  void setText(const QString &text);
  void setPlaceholderText(const QString &text);
  void clearFilter();
  void setBackgroundColor(const QColor *colors);
  void setBorderColor(const QColor *colors);
  void changeSearchBtnState(int state);
  void setVisible(bool visible) override;
  void setEnabled(bool enabled);

  int state() const { return searchState; }
  QLineEditSc *edit() const { return lineEdit; }
  QPushButtonSc *clearBtn() const { return clearButton; }

 signals:
  void textChanged(const QString &strText);

 public slots:
  void slotTextChanged(const QString &text);
  void slotSearchClicked();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  int searchState = 0;
  QLineEditSc *lineEdit = nullptr;
  QPushButtonSc *clearButton = nullptr;
  QColor backgroundColors[4];
  QColor borderColors[4];
  QImageHelper searchIcon;
};
