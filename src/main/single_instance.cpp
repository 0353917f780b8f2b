#include "main/single_instance.h"

#include <QDir>
#include <QLocalSocket>

SingleInstance::SingleInstance(const QString& folder, const QString& key, QObject* parent)
    : QObject(parent),
      m_socketPath(QDir(folder).filePath(key + QStringLiteral(".socket"))),
      m_lock(QDir(folder).filePath(key + QStringLiteral(".lock"))) {
  QDir().mkpath(folder);
  // A lock whose owner died is taken over at once.
  m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
  if (m_server != nullptr) m_server->close();
}

bool SingleInstance::claimOrHandOver(const QStringList& arguments, int timeoutMs) {
  if (m_lock.tryLock(0)) {
    // The lock proves no other instance listens: a socket file left by a crash goes.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::readConnection);
    m_server->listen(m_socketPath);
    return true;
  }
  QLocalSocket socket;
  socket.connectToServer(m_socketPath);
  if (socket.waitForConnected(timeoutMs)) {
    socket.write(arguments.join(QLatin1Char('\n')).toUtf8());
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
  }
  return false;
}

void SingleInstance::readConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
      emit messageReceived(QString::fromUtf8(socket->readAll()));
      socket->deleteLater();
    });
  }
}
