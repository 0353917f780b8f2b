// Annotation tool memory and one-time flags: remembered state, stored without a change
// notice (silent writes).
#include "config/settings.h"

namespace {
const QString kAnnotationGroup = QStringLiteral("InteractAnnotation");
const QString kCastWindowGroup = QStringLiteral("RecvCastscreen");
const QString kHasShowTipWizard = QStringLiteral("hasShowTipWizard");
const QString kNewFunctionGroup = QStringLiteral("NewFunctionFlag");
}  // namespace

int Settings::lastSelectAnnotationBtnId() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastSelectBtnId"), -1).toInt();
}
void Settings::setLastSelectAnnotationBtnId(int id) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastSelectBtnId"), id);
}

QString Settings::lastSelectAnnotationBtnName() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastSelectBtnName"), QString()).toString();
}
void Settings::setLastSelectAnnotationBtnName(const QString& name) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastSelectBtnName"), name);
}

int Settings::lastSelectAnnotationBtnSize() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastSelectBtnSize"), -1).toInt();
}
void Settings::setLastSelectAnnotatioinBtnSize(int size) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastSelectBtnSize"), size);
}

QString Settings::lastSelectAnnotationBtnColor() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastSelectBtnColor"), QString()).toString();
}
void Settings::setLastSelectAnnotationBtnColor(const QString& color) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastSelectBtnColor"), color);
}

int Settings::lastSelectAnnotationBtnFillMode() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastSelectBtnFillMode"), 0).toInt();
}
void Settings::setLastSelectAnnotationBtnFillMode(int mode) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastSelectBtnFillMode"), mode);
}

int Settings::lastSelectAnnotationBtnGraphicType() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastSelectBtnGraphicType"), -1).toInt();
}
void Settings::setLastSelectAnnotationBtnGraphicType(int type) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastSelectBtnGraphicType"), type);
}

int Settings::lastAnnotationBrushSize() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastBrushSize"), -1).toInt();
}
void Settings::setLastAnnotationBrushSize(int size) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastBrushSize"), size);
}

QString Settings::lastAnnotationBrushColor() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastBrushColor"), QString()).toString();
}
void Settings::setLastAnnotationBrushColor(const QString& color) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastBrushColor"), color);
}

int Settings::lastAnnotationTextSize() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastTextSize"), -1).toInt();
}
void Settings::setLastAnnotationTextSize(int size) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastTextSize"), size);
}

QString Settings::lastAnnotationTextColor() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastTextColor"), QString()).toString();
}
void Settings::setLastAnnotationTextColor(const QString& color) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastTextColor"), color);
}

int Settings::lastAnnotationGraphicType() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastGraphicType"), -1).toInt();
}
void Settings::setLastAnnotationGraphicType(int type) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastGraphicType"), type);
}

int Settings::lastAnnotationGraphicFillMode() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastGraphicFillMode"), 0).toInt();
}
void Settings::setLastAnnotationGraphicFillMode(int mode) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastGraphicFillMode"), mode);
}

int Settings::lastAnnotationGraphicSize() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastGraphicSize"), -1).toInt();
}
void Settings::setLastAnnotationGraphicSize(int size) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastGraphicSize"), size);
}

QString Settings::lastAnnotationGraphicColor() const {
  return getConfigValueFromFile(kAnnotationGroup, QStringLiteral("lastGraphicColor"), QString()).toString();
}
void Settings::setLastAnnotationGraphicColor(const QString& color) {
  setConfigValueToFileSilently(kAnnotationGroup, QStringLiteral("lastGraphicColor"), color);
}

bool Settings::getHasShowTipWizard() {
  m_hasShowTipWizard = getConfigValueFromFile(kCastWindowGroup, kHasShowTipWizard, false).toBool();
  return m_hasShowTipWizard;
}
void Settings::setHasShowTipWizard(bool shown) {
  m_hasShowTipWizard = shown;
  setConfigValueToFileSilently(kCastWindowGroup, kHasShowTipWizard, shown);
}

bool Settings::getIsNewFunction(const QString& name) const {
  return getConfigValueFromFile(kNewFunctionGroup, name, true).toBool();
}
void Settings::setIsNewFunction(const QString& name, bool isNew) {
  setConfigValueToFileSilently(kNewFunctionGroup, name, isNew);
}
