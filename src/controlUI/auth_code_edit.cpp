#include "controlUI/auth_code_edit.h"

#include <QHBoxLayout>

#include <algorithm>

#include "controlUI/code_line_edit.h"

namespace {
constexpr int kCells = 6;
const QString kCellStyle = QStringLiteral(
    "QLineEdit { color : #485566;font-size : 16px; background-color: #F2F4F8;border: 1px solid "
    "transparent;border-radius: 2px;}");
}  // namespace

QAuthCodeEdit::QAuthCodeEdit(QWidget *parent) : QWidget(parent) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addSpacing(10);
  for (int i = 0; i < kCells; ++i) {
    auto *edit = new codeLineEdit(this);
    edit->setObjectName(QString::number(i));  // neighbours are found by this index
    edit->setFixedSize(50, 50);
    edit->setAlignment(Qt::AlignCenter);
    edit->setStyleSheet(kCellStyle);
    connect(edit, &QLineEdit::textChanged, this, &QAuthCodeEdit::slot_focusControl);
    connect(edit, &codeLineEdit::signal_back, this, &QAuthCodeEdit::slot_back);
    cells[i] = edit;
    row->addWidget(edit);
    row->addSpacing(i == 2 ? 30 : 10);  // two groups of three
  }
}

void QAuthCodeEdit::clear() {
  for (codeLineEdit *edit : cells) edit->clear();
  cells[0]->setEnabled(true);
  cells[0]->setFocus(Qt::OtherFocusReason);
}

QString QAuthCodeEdit::getAuthCode() const {
  QString code;
  for (const codeLineEdit *edit : cells) code += edit->text();
  return code;
}

int QAuthCodeEdit::senderIndex() const {
  auto *edit = qobject_cast<codeLineEdit *>(sender());
  if (edit == nullptr || std::find(cells.begin(), cells.end(), edit) == cells.end()) return -1;
  bool ok = false;
  const int index = edit->objectName().toInt(&ok);
  return ok ? index : 0;
}

void QAuthCodeEdit::focusCell(int index) {
  cells[index]->setEnabled(true);
  cells[index]->setFocus(Qt::OtherFocusReason);
}

void QAuthCodeEdit::slot_focusControl(const QString &text) {
  const int index = senderIndex();
  if (index < 0) return;
  codeLineEdit *edit = cells[index];
  if (edit->text().isEmpty()) return;
  if (text.size() >= 2) edit->setText(text.left(1));  // re-enters here with one character
  edit->setEnabled(false);
  if (index <= 4) focusCell(index + 1);
  const bool complete = std::none_of(cells.begin(), cells.end(),
                                     [](const codeLineEdit *cell) { return cell->text().isEmpty(); });
  if (complete && text.size() < 2) emit signal_verificationCodeComplete(getAuthCode());
}

void QAuthCodeEdit::slot_back() {
  const int index = senderIndex();
  if (index >= 1 && index <= 5) focusCell(index - 1);
}
