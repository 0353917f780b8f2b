// The main window's page of frequently asked questions and tutorials.
#pragma once

#include "UI/common/view_base.h"

class CPageTutorialCenter : public IViewBase {
  Q_OBJECT

 public:
  explicit CPageTutorialCenter(QWidget* parent = nullptr);

  void closeCall() override;
};
