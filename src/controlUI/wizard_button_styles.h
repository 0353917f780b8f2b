// Style sheets of the tour panels' buttons. The pressed states are named ":press" as the
// panels have always used them; the page-stack panel uses the same rules without bold text.
#pragma once

#include <QString>

namespace wizard_styles {

inline QString withoutBold(QString sheet, bool bold) {
  return bold ? sheet : sheet.remove(QStringLiteral("font-weight: bold;"));
}

inline QString skip(bool bold) {
  return withoutBold(
      QStringLiteral(
          "QPushButton#TipWizardSkipBtn{font-weight: bold;font-size:12px;color:#FFFFFF;border:none;"
          "background-color:transparent;}"
          "QPushButton#TipWizardSkipBtn:hover{font-size:12px;color:rgba(255,255,255,0.6);border:"
          "none;"
          "background-color:transparent;}"
          "QPushButton#TipWizardSkipBtn:press{font-size:12px;color:#FFFFFF;border:none;"
          "background-color:transparent;}"
          "QPushButton#TipWizardSkipBtn:disabled{font-size:12px;color:rgba(255,255,255,0.3);"
          "border:none;background-color:transparent;}"),
      bold);
}

inline QString previous(bool bold) {
  return withoutBold(
      QStringLiteral(
          "QPushButton#TipWizardPreviousBtn{font-weight: bold;font-size:12px;color:#FFFFFF;"
          "border-radius:2px;border: 1px solid rgba(255,255,255,0.6);background: transparent;}"
          "QPushButton#TipWizardPreviousBtn:hover{font-size:12px;color: #E8EFFF;border-radius:2px;"
          "border: 1px solid rgba(255,255,255,0.4);background:transparent;}"
          "QPushButton#TipWizardPreviousBtn:press{font-size:12px;color: #D1E1FF;border-radius:2px;"
          "border: 1px solid rgba(255,255,255,0.6);background: transparent;}"
          "QPushButton#TipWizardPreviousBtn:disabled{font-size:14px;color:rgba(255,255,255,0.3);"
          "border-radius:2px;border: 1px solid rgba(255,255,255,0.3);background:transparent;}"),
      bold);
}

inline QString next(bool bold) {
  return withoutBold(
      QStringLiteral(
          "QPushButton#TipWizardNextBtn{font-weight: bold;font-size:12px;color: "
          "#347BF6;border:none;"
          "border-radius:2px;background: #FFFFFF;}"
          "QPushButton#TipWizardNextBtn:hover{font-size:12px;color: #347BF6;border:none;"
          "border-radius:2px;background: #E8EFFF;}"
          "QPushButton#TipWizardNextBtn:press{font-size:12px;color: #347BF6;border:none;"
          "border-radius:2px;background: #D1E1FF;}"
          "QPushButton#TipWizardNextBtn:disabled{font-size:12px;color: rgba(115,129,160,0.3);"
          "border:none;border-radius:2px;background: #FFFFFF;}"),
      bold);
}

inline QString ok() {
  return QStringLiteral(
      "QPushButton#TipWizardOKBtn{font-weight: bold;font-size:12px;color: #347BF6;border:none;"
      "border-radius:2px;background: #FFFFFF;}"
      "QPushButton#TipWizardOKBtn:hover{font-size:12px;color: #347BF6;border:none;"
      "border-radius:2px;background: #E8EFFF;}"
      "QPushButton#TipWizardOKBtn:pressed{font-size:12px;color: #347BF6;border:none;"
      "border-radius:2px;background: #D1E1FF;}"
      "QPushButton#TipWizardOKBtn:disabled{font-size:12px;color: rgba(115,129,160,0.3);"
      "border:none;border-radius:2px;background: #FFFFFF;}");
}

}  // namespace wizard_styles
