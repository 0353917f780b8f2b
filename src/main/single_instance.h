// One running copy per user: the first start holds a lock file and listens on a local socket;
// a later start sends its arguments there and leaves.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `key` names the lock file and the socket inside `folder` (the user's runtime folder).
  SingleInstance(const QString& folder, const QString& key, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is the first: it then listens for later starts. False when
  // another process runs; `arguments` have then been handed to it (when it answered within
  // `timeoutMs`).
  bool claimOrHandOver(const QStringList& arguments, int timeoutMs = 3000);

 signals:
  // A later start's arguments, joined by line feeds.
  void messageReceived(QString message);

 private:
  void readConnection();

  QString m_socketPath;
  QLockFile m_lock;
  std::unique_ptr<QLocalServer> m_server;
};
