#include "UI/page_tutorialcenter/page_tutorial_center.h"

CPageTutorialCenter::CPageTutorialCenter(QWidget* parent) : IViewBase(parent) {}

void CPageTutorialCenter::closeCall() {}
