// The main window's left navigation: one entry per main page, the app download and user
// centre links, and the banner carousel. It only emits; the main window switches pages.
#pragma once

#include <QList>
#include <QWidget>

#include "device/ad_tutorials_data.h"

class CAdPlayer;
class QButtonGroup;

class CWidgetMainWindowLeftNav : public QWidget {
  Q_OBJECT

 public:
  explicit CWidgetMainWindowLeftNav(QWidget* parent = nullptr);

  // Checks the entry with this id; an unknown id changes nothing.
  void setCurrentNavigation(int id);
  void updateBannerAds(const QList<CAdTutorialsData>& banners);

  QButtonGroup* buttonGroup() const { return m_pButtonGroup; }
  CAdPlayer* adPlayer() const { return m_pAdPlayer; }

 signals:
  void signalNavigationClicked(int id);
  void signalAppDownloadClicked();
  void signalUserCenterClicked();
  void signalTutorialCenterClicked();

 private:
  QButtonGroup* m_pButtonGroup = nullptr;
  CAdPlayer* m_pAdPlayer = nullptr;
};
