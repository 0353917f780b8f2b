// The about page: logo, version and copyright, the update check, feedback and the legal links.
#pragma once

#include "UI/settings/dialog_settings_page_view.h"

namespace settings_v2 {

class AboutSettingsView : public CDialogSettingsPageView {
  Q_OBJECT

 public:
  explicit AboutSettingsView(CDialogSettingsV2 *dialog);

 protected:
  void build() override;
};

}  // namespace settings_v2
