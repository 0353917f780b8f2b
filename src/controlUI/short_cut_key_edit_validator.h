// Decides whether a key combination may be recorded in a shortcut edit; the page that owns
// several edits implements it to refuse a combination another edit already holds.
#pragma once

#include <QKeySequence>

class QShortCutKeyEdit;

class QShortCutKeyEditValidator {
 public:
  virtual ~QShortCutKeyEditValidator() = default;
  virtual bool validate(QShortCutKeyEdit *edit, const QKeySequence &candidate) = 0;
};
