#include "controlUI/zeph_web_bridge.h"

void QZephWebBridge::fxSendWebJson(const QString &s) { emit signal_send_message(s); }

void QZephWebBridge::sendMessage(const QString &smsg) { emit signal_send_message(smsg); }

void QZephWebBridge::submitSucced() { emit signal_submit_succed(); }

void QZephWebBridge::alert(QString text) { emit signal_alert(text); }
