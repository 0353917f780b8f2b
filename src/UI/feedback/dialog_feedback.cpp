#include "UI/feedback/dialog_feedback.h"

CDialogFeedback::CDialogFeedback(QWidget *parent) : QDialog(parent) {}
