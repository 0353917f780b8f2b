#include "controlUI/button_group.h"

#include "controlUI/tab_control_btn.h"

ButtonGroup::ButtonGroup(QObject *parent) : QObject(parent) {}

void ButtonGroup::buttonClicked() {
  if (current != nullptr) {
    current->setSelect(false);
    current->change_updata();
  }
  current = qobject_cast<QTabControlBtn *>(sender());
  if (current != nullptr) {
    current->setSelect(true);
    current->change_updata();
  }
}
