// Turns the messaging connection's events into what the user sees: the connection line of
// the status bar, the process-wide online flag and error code, and a one-time tip that cloud
// casting cannot work while the messaging server is out of reach.
#pragma once

#include <QObject>
#include <QString>

class MainWindowMqttController;

class MainWindowMqttStateController : public QObject {
  Q_OBJECT

 public:
  MainWindowMqttStateController(MainWindowMqttController* owner, QObject* parent);

  void slot_mqtt_connected();
  void slot_mqtt_disconnected();
  void slot_mqtt_err(int code, const QString& text);
  void showMqttFirstErrorMsgTips();
  void slot_mqtt_connect_step_changed(int step);

  bool tipArmed() const { return m_tipArmed; }
  bool tipShowing() const { return m_tipShowing; }

  static QString tipTitle();
  static QString tipMessage();

 private:
  MainWindowMqttController* m_owner;
  bool m_tipArmed = true;
  bool m_tipShowing = false;
};
