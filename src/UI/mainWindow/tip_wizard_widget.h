// The tour's speech bubble: one step at a time, its picture as background, a title, a text
// and the buttons to go back, forward, skip or finish.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

class QTipWizardWidget : public QWidget {
  Q_OBJECT

 public:
  enum class Type { MainWindow = 1, CastWindow = 2 };

  QTipWizardWidget(QWidget* parent, QList<QString> titles, QList<QString> texts, QList<QString> pictures,
                   QList<QPoint> textPositions, int steps, Type type);

  int step() const { return m_step; }
  QPushButton* backButton() const { return m_back; }
  QPushButton* nextButton() const { return m_next; }
  QPushButton* skipButton() const { return m_skip; }
  QLabel* titleLabel() const { return m_title; }

 signals:
  void sig_page_changed(int step);
  void sig_skip_step();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showStep(int step);

  const QList<QString> m_titles;
  const QList<QString> m_texts;
  const QList<QString> m_pictures;
  const QList<QPoint> m_textPositions;
  const int m_steps;
  int m_step = -1;
  QImage m_picture;
  QWidget* m_information;
  QLabel* m_title;
  QLabel* m_text;
  QPushButton* m_back;
  QPushButton* m_next;
  QPushButton* m_skip;
};
