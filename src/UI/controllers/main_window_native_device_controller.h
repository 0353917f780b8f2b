// This computer's own device record as the device service knows it: the cast-exchange record
// that describes this computer to others, the LAN broadcast content and the cast code, renewed
// every 590 seconds once the record is known. It also starts the wired routes a second after
// start and shows the cast privacy mode.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class MainWindow;

class MainWindowNativeDeviceController : public QObject {
  Q_OBJECT

 public:
  static constexpr int kCastCodeRenewalMs = 590000;

  MainWindowNativeDeviceController(MainWindow* mainWindow, QObject* parent);

  void initialize();
  void slotCompleted();
  void onNativeDeviceReadyFromMqtt();
  void GetScreenCastlaneInfo();
  // One line of JSON; empty while no record of this computer is known.
  QString makeScreenCastExchangeJson() const;
  void updateWirelessBroadcastContent();
  void updateUiBySettingChanged();
  void stop();

  const QTimer& castCodeTimer() const { return m_castCodeTimer; }

 private:
  MainWindow* m_mainWindow;
  QTimer m_castCodeTimer;
};
