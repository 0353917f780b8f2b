#include "config/watermark_setting.h"

#include "config/lang_mgr.h"

QString WatermarkSetting::defaultImagePath() {
  return QStringLiteral(":/Img/res/image_watermark_default_132x36.svg");
}

WatermarkSetting::WatermarkSetting()
    : watermarkText(CLangMgr::getToolsName()), watermarkImage(defaultImagePath()) {}
