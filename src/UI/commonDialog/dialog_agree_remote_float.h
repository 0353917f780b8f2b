// The prompt that asks the local user whether an incoming network cast may start.
#pragma once

#include <QString>
#include <QTimer>

#include <functional>

#include "controlUI/shadow_dialog.h"
#include "device/remote_device.h"
#include "proto/internal.pb.h"

class QCheckBox;
class QLabel;
class QPushButton;

class CDialogAgreeRemoteFloat : public QShadowDialog {
  Q_OBJECT

 public:
  using Answer = std::function<void(proto::internal::RequestResult)>;

  // `requestInfo` is the sender's request JSON; `answer` is called at most once, with
  // `requestInfo` as the result's json_data. The prompt refuses by itself after `seconds`
  // with a time-out verdict. A top-level, stay-on-top window that deletes itself when closed.
  CDialogAgreeRemoteFloat(CRemoteDevice device, QString requestInfo, Answer answer, int seconds,
                          QWidget* parent = nullptr);
  ~CDialogAgreeRemoteFloat() override;

  QPushButton* agreeButton() const { return agree; }
  QPushButton* refuseButton() const { return refuse; }
  QCheckBox* trustCheckBox() const { return trustBox; }
  QString deviceLine() const;
  const QString& requestText() const { return requestInfo; }

 public slots:
  // Connection states of incoming connections: 3 and 4 mean the sender has gone, and the
  // prompt closes without an answer.
  void slot_connect_state(int state);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildLayout();
  void answerOnce(proto::internal::RequestResult_Result verdict);
  void finish(proto::internal::RequestResult_Result verdict);
  void onAgree();
  void onTick();
  void updateRefuseText();

  const CRemoteDevice device;
  const QString requestInfo;
  Answer answer;
  int secondsLeft;
  QString userId;
  QString phoneNumber;
  int networkType = -1;
  QString deviceType;
  QTimer countdown;
  QLabel* deviceLabel = nullptr;
  QCheckBox* trustBox = nullptr;
  QPushButton* agree = nullptr;
  QPushButton* refuse = nullptr;
};
