// Replacing the system caption of a top-level window by the program's own.
#pragma once

class QWidget;

namespace qtessella_detail {

// Makes `window` frameless. Qt keeps a frame while any title or caption-button hint is set,
// so those go too. A shown window is shown again, since changing flags hides it.
void dropSystemCaption(QWidget *window);

}  // namespace qtessella_detail
