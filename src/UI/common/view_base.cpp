#include "UI/common/view_base.h"

#include "common/backend_object.h"

IViewBase::IViewBase(QWidget* parent) : QWidget(parent) {
  // By signature, so that the connection calls each page's own override.
  BackendObject* backend = BackendObject::instance();
  connect(backend, SIGNAL(localAddressChanged(QString)), this, SLOT(slotLocalAddressChanged(QString)));
  connect(backend, SIGNAL(wifiNameChanged(QString)), this, SLOT(slotWifiNameChanged(QString)));
}
