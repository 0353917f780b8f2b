#ifndef ZEPH_DEVICE_AD_TUTORIALS_DATA_H
#define ZEPH_DEVICE_AD_TUTORIALS_DATA_H

#include <QString>

// One banner of the list the web service returns for the main window.
struct CAdTutorialsData {
  QString imagePath;       // the banner image, downloaded to a local file
  QString targetUrl;       // "targetUrl"
  int targetType = 0;      // "targetType": 1 the system browser, 2 a web pop-up dialog
  int intervalTime = 0;    // "intervalTime": display interval in seconds
  int popWidth = -1;       // "popSize" as width x height; -1 when absent
  int popHeight = -1;
  bool withToken = false;  // "configParams" holds "addUserJson" equal to 1
};

#endif  // ZEPH_DEVICE_AD_TUTORIALS_DATA_H
