#include "common/machine_identifier.h"

#include <QMessageAuthenticationCode>
#include <QUuid>

#include <cctype>

namespace {

// Not a secret: it makes the identifier ours, so other programs that derive an identifier
// from the same machine id get a different one (systemd's advice for application ids).
constexpr char kApplicationKey[] = "6f3d2a9c-ZephLumiray-machine-identifier";

}  // namespace

QString machineIdentifierFor(const QByteArray& machineIdText) {
  const QByteArray id = machineIdText.trimmed();
  if (id.size() != 32) return {};
  for (char c : id) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
  }
  QByteArray digest = QMessageAuthenticationCode::hash(QByteArray::fromHex(id),
                                                       QByteArray(kApplicationKey),
                                                       QCryptographicHash::Sha256)
                          .left(16);
  digest[6] = static_cast<char>((digest[6] & 0x0F) | 0x40);  // version 4
  digest[8] = static_cast<char>((digest[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return QUuid::fromRfc4122(digest).toString(QUuid::WithoutBraces).toUpper();
}
