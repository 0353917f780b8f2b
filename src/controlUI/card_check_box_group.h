// Stacks card check boxes in a row or column, keeps exactly one checked and reports the choice
// by the card's id.
#pragma once

#include <QBoxLayout>
#include <QList>
#include <QWidget>

class QCardCheckBox;

class QCardCheckBoxGroup : public QWidget {
  Q_OBJECT

 public:
  QCardCheckBoxGroup(QWidget *parent, int spacing);
  QCardCheckBoxGroup(QBoxLayout::Direction direction, QWidget *parent, int spacing);

  int addCardCheckBox(QCardCheckBox *card, int id, bool filterEvents);
  void addInstallEventFilter(QCardCheckBox *card);
  void setChecked(int id);
  void setClicked(int id);
  int getCheckedIndex() const { return checkedId; }
  int positionOfId(int id) const { return ids.indexOf(id); }
  int idAtPosition(int position) const;

 signals:
  void cardClicked(int index, QCardCheckBox *selectedCardCheckBox);
  void eventFiltered(int index, QCardCheckBox *selectedCardCheckBox);
  void sig_checkChanged(int index);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private slots:
  void onCardClicked();

 private:
  void updateGroupSize();

  int currentId = -1;
  int checkedId = -1;
  QList<int> ids;
  QList<QCardCheckBox *> cards;
  QBoxLayout *layout = nullptr;
  bool filterInstalled = false;
  int spacing;
};
