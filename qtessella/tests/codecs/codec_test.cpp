// The codec helpers against the openssl command line: Triple DES, RSA, Base64 and
// percent-encoding, including malformed input.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rsa.h>

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>

#include "qtessella/CRSAWrapper.h"
#include "qtessella/DESStream3.h"
#include "qtessella/UrlHelper.h"

namespace {

struct FreeBuffer {
  void operator()(unsigned char *p) const { std::free(p); }
};
using Buffer = std::unique_ptr<unsigned char, FreeBuffer>;

struct RsaFree {
  void operator()(rsa_st *rsa) const { RSA_free(rsa); }
};

QByteArray bytes(const unsigned char *data, int length) {
  return QByteArray(reinterpret_cast<const char *>(data), length);
}

// Runs openssl with `input` on standard input; the standard output, or a failed test.
QByteArray openssl(const QStringList &arguments, const QByteArray &input = {}) {
  QProcess process;
  process.start(QStringLiteral("openssl"), arguments);
  if (!process.waitForStarted()) return "openssl did not start";
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(-1);
  if (process.exitCode() != 0) qWarning() << process.readAllStandardError();
  return process.readAllStandardOutput();
}

QByteArray plainOf(int length) {
  QByteArray data;
  for (int i = 0; i < length; ++i) data.append(char((i * 37 + 11) & 0xFF));
  return data;
}

}  // namespace

class CodecTest : public QObject {
  Q_OBJECT

  QTemporaryDir keys;
  QString privateKey;
  std::string publicPem;

 private slots:
  void initTestCase() {
    QVERIFY(keys.isValid());
    privateKey = keys.filePath(QStringLiteral("private.pem"));
    openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out",
             privateKey});
    publicPem = openssl({"pkey", "-in", privateKey, "-pubout"}).toStdString();
    QVERIFY(publicPem.find("BEGIN PUBLIC KEY") != std::string::npos);
  }

  void tripleDesMatchesOpenssl_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("keyAsUsed");
    QTest::addColumn<int>("length");
    const QByteArray full = "0123456789abcdefghijklmn";
    QTest::newRow("empty text gets a whole pad block") << full << full << 0;
    QTest::newRow("one block gets a second") << full << full << 8;
    QTest::newRow("partial block") << full << full << 13;
    QTest::newRow("only 24 key bytes count") << full + "EXTRA" << full << 21;
    QTest::newRow("short key padded with zeros")
        << QByteArray("short") << QByteArray("short") + QByteArray(19, '\0') << 30;
  }
  void tripleDesMatchesOpenssl() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, keyAsUsed);
    QFETCH(int, length);
    const QByteArray plain = plainOf(length);
    DESStream3 codec(0, key.constData());
    const Buffer cipher(codec.EncodeData(plain.constData(), length));
    QVERIFY(cipher);
    const int padding = 8 - length % 8;
    QCOMPARE(codec.outLength, length + padding);
    const QByteArray padded = plain + QByteArray(padding, char(padding));
    const QByteArray expected = openssl(
        {"enc", "-des-ede3", "-nopad", "-K", QString::fromLatin1(keyAsUsed.toHex())}, padded);
    QCOMPARE(bytes(cipher.get(), codec.outLength).toHex(), expected.toHex());

    DESStream3 decoder(0, key.constData());
    QByteArray input = bytes(cipher.get(), codec.outLength);
    const Buffer back(decoder.DecodeData(reinterpret_cast<unsigned char *>(input.data()),
                                         int(input.size())));
    QVERIFY(back);
    QCOMPARE(decoder.outLength, length);
    QCOMPARE(bytes(back.get(), length), plain);
    QCOMPARE(back.get()[length], static_cast<unsigned char>(0));
  }

  void decodeRefusesWhatItCannotDecode() {
    DESStream3 codec(0, "0123456789abcdefghijklmn");
    unsigned char block[16] = {};
    QVERIFY(!codec.DecodeData(block, 0));
    QVERIFY(!codec.DecodeData(block, 7));
    QVERIFY(!codec.DecodeData(nullptr, 8));
    // A last plain byte above 8 is no padding.
    const QByteArray bad = openssl({"enc", "-des-ede3", "-nopad", "-K",
                                    QString::fromLatin1(QByteArray("0123456789abcdefghijklmn")
                                                            .toHex())},
                                   QByteArray(7, 'x') + char(9));
    QByteArray input = bad;
    codec.outLength = 5;
    QVERIFY(!codec.DecodeData(reinterpret_cast<unsigned char *>(input.data()), 8));
    QCOMPARE(codec.outLength, 0);
  }

  void codecBase64BreaksLinesAfter76Characters() {
    const QByteArray data57 = plainOf(57);
    const std::string of57 = DESStream3::Base64Encode(
        reinterpret_cast<const unsigned char *>(data57.constData()), 57);
    QCOMPARE(QByteArray::fromStdString(of57), data57.toBase64() + "\r\n");
    const QByteArray data58 = plainOf(58);
    const std::string of58 = DESStream3::Base64Encode(
        reinterpret_cast<const unsigned char *>(data58.constData()), 58);
    QCOMPARE(of58.size(), size_t(76 + 2 + 4));
    QCOMPARE(QByteArray::fromStdString(of58.substr(78)), data58.toBase64().mid(76));
    QVERIFY(of58.ends_with("=="));
    int count = 0;
    QCOMPARE(QByteArray::fromStdString(DESStream3::Base64Decode(of58.c_str(), int(of58.size()),
                                                                count)),
             data58);
    QCOMPARE(count, 58);
  }

  void codecBase64ReaderStaysInsideItsInput_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("decoded");
    QTest::newRow("two characters") << QByteArray("QUJD").left(2) << QByteArray("A");
    QTest::newRow("three characters") << QByteArray("QUI") << QByteArray("AB");
    QTest::newRow("one character") << QByteArray("Q") << QByteArray(1, '@');
    QTest::newRow("outside the alphabet counts 0") << QByteArray("!!!!") << QByteArray(3, '\0');
  }
  void codecBase64ReaderStaysInsideItsInput() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, decoded);
    // An exact-size heap copy: reading past it is caught by the address sanitizer.
    const std::unique_ptr<char[]> exact(new char[size_t(text.size())]);
    std::memcpy(exact.get(), text.constData(), size_t(text.size()));
    int count = -1;
    const std::string out = DESStream3::Base64Decode(exact.get(), int(text.size()), count);
    QCOMPARE(QByteArray::fromStdString(out), decoded);
    QCOMPARE(count, int(decoded.size()));
  }

  void plainBase64_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("decoded");
    QTest::newRow("lines") << QByteArray("QUJD\r\nREVG\n R0g=") << QByteArray("ABCDEFGH");
    QTest::newRow("stops at the first =") << QByteArray("QQ==QUJD") << QByteArray("A");
    QTest::newRow("single leftover dropped") << QByteArray("QUJDR") << QByteArray("ABC");
    QTest::newRow("empty") << QByteArray() << QByteArray();
  }
  void plainBase64() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, decoded);
    QCOMPARE(QByteArray::fromStdString(
                 Base64::Base64DecodeRaw(text.constData(), text.constData() + text.size())),
             decoded);
    for (int length = 0; length < 8; ++length) {
      const QByteArray data = plainOf(length);
      QCOMPARE(QByteArray::fromStdString(Base64::Base64Encode(data.constData(), length)),
               data.toBase64());
    }
    QVERIFY(Base64::Base64Decode(nullptr, 4).empty());
  }

  void percentEncoding_data() {
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("space equals plus") << QByteArray("a b=c+d") << QByteArray("a%20b%3Dc%2Bd");
    QTest::newRow("high byte") << QByteArray("\xE4") << QByteArray("%E4");
    QTest::newRow("kept") << QByteArray("AZaz09-_.~") << QByteArray("AZaz09-_.~");
    QTest::newRow("line break") << QByteArray("/\r\n") << QByteArray("%2F%0D%0A");
  }
  void percentEncoding() {
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, encoded);
    QCOMPARE(QByteArray::fromStdString(UrlHelper::UrlEncode(plain.toStdString())), encoded);
    QCOMPARE(QByteArray::fromStdString(UrlHelper::UrlDecode(encoded.constData())), plain);
    QCOMPARE(UrlHelper::UrlEncodeWithComponents("a=1&b=2+3"), std::string("a=1&b=2+3"));
  }

  void percentDecodingKeepsWhatIsNoEscape_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("decoded");
    QTest::newRow("plus stays") << QByteArray("a+b") << QByteArray("a+b");
    QTest::newRow("lower case") << QByteArray("%e4%2f") << QByteArray("\xE4/");
    QTest::newRow("% at the end") << QByteArray("ab%") << QByteArray("ab%");
    QTest::newRow("% one before the end") << QByteArray("ab%4") << QByteArray("ab%4");
    QTest::newRow("% with no hex digits") << QByteArray("%zz%4g") << QByteArray("%zz%4g");
  }
  void percentDecodingKeepsWhatIsNoEscape() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, decoded);
    QCOMPARE(QByteArray::fromStdString(UrlHelper::UrlDecode(text.constData())), decoded);
  }

  void textCodecsRoundTrip() {
    const char *key = "the key of this round trip";
    const std::string plain = "user=someone&token=a/b+c d";
    const std::string encoded = URLEncoder_B64_3DES(key, plain.data(), int(plain.size()));
    QVERIFY(encoded.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~%") ==
            std::string::npos);
    QCOMPARE(URLDecoder_B64_3DES(key, encoded), plain);
    std::string copy = encoded;
    int length = -1;
    const Buffer raw(URLDecoder_B64_3DES(key, copy, &length));
    QVERIFY(raw);
    QCOMPARE(bytes(raw.get(), length), QByteArray::fromStdString(plain));
    QCOMPARE(QByteArray::fromStdString(B64_3DES(key, plain)),
             QByteArray::fromStdString(UrlHelper::UrlDecode(encoded.c_str())));

    // Wrong keys: empty whenever the last decrypted byte is no padding.
    int wrongKeysRefused = 0;
    for (char c = 'a'; c <= 'z'; ++c) {
      const std::string wrong(24, c);
      std::string again = encoded;
      int wrongLength = -1;
      const Buffer wrongRaw(URLDecoder_B64_3DES(wrong.c_str(), again, &wrongLength));
      if (!wrongRaw) {
        QCOMPARE(wrongLength, 0);
        QVERIFY(URLDecoder_B64_3DES(wrong.c_str(), encoded).empty());
        ++wrongKeysRefused;
      }
    }
    QVERIFY(wrongKeysRefused > 0);
    int garbageLength = -1;
    std::string garbage = "%%%";
    QVERIFY(!URLDecoder_B64_3DES(key, garbage, &garbageLength));
    QCOMPARE(garbageLength, 0);
  }

  void xorIsItsOwnInverse() {
    char key[] = "k3y";
    QByteArray buffer = plainOf(10);
    const QByteArray original = buffer;
    xor_encrypt_decrypt(key, buffer.data(), int(buffer.size()));
    QCOMPARE(buffer.at(4), char(original.at(4) ^ '3'));
    xor_encrypt_decrypt(key, buffer.data(), int(buffer.size()));
    QCOMPARE(buffer, original);
    char empty[] = "";
    xor_encrypt_decrypt(empty, buffer.data(), int(buffer.size()));
    QCOMPARE(buffer, original);
  }

  void rsaEncryptsForTheKeysOwner() {
    const std::unique_ptr<rsa_st, RsaFree> rsa(CRSAWrapper::createRSA(publicPem.c_str()));
    QVERIFY(rsa);
    for (const int length : {117, 118}) {
      QByteArray plain = plainOf(length);
      int outLength = -1;
      const Buffer cipher(CRSAWrapper::Encrypt(
          rsa.get(), reinterpret_cast<unsigned char *>(plain.data()), length, outLength));
      QVERIFY(cipher);
      QCOMPARE(outLength, length == 117 ? 128 : 256);
      QByteArray recovered;
      for (int offset = 0; offset < outLength; offset += 128) {
        recovered += openssl({"pkeyutl", "-decrypt", "-inkey", privateKey},
                             bytes(cipher.get() + offset, 128));
      }
      QCOMPARE(recovered, plain);
    }
    int outLength = -1;
    QVERIFY(!CRSAWrapper::Encrypt(rsa.get(), nullptr, 0, outLength));
    QCOMPARE(outLength, 0);
  }

  void rsaRecoversSignedData() {
    const std::unique_ptr<rsa_st, RsaFree> rsa(CRSAWrapper::createRSA(publicPem.c_str()));
    QVERIFY(rsa);
    const QByteArray first = plainOf(40);
    const QByteArray second = plainOf(7);
    QByteArray signedData = openssl({"pkeyutl", "-sign", "-inkey", privateKey}, first) +
                            openssl({"pkeyutl", "-sign", "-inkey", privateKey}, second);
    QCOMPARE(signedData.size(), 256);
    int outLength = -1;
    const Buffer both(CRSAWrapper::Decrypt(
        rsa.get(), reinterpret_cast<unsigned char *>(signedData.data()), 256, outLength));
    QVERIFY(both);
    QCOMPARE(bytes(both.get(), outLength), first + second);

    // A bad second block ends the work with what came before; a bad first block gives null.
    QByteArray halfBad = signedData.left(128) + QByteArray(128, '\x01');
    const Buffer partial(CRSAWrapper::Decrypt(
        rsa.get(), reinterpret_cast<unsigned char *>(halfBad.data()), 256, outLength));
    QVERIFY(partial);
    QCOMPARE(bytes(partial.get(), outLength), first);
    QByteArray bad(128, '\x01');
    QVERIFY(!CRSAWrapper::Decrypt(rsa.get(), reinterpret_cast<unsigned char *>(bad.data()), 128,
                                  outLength));
    QCOMPARE(outLength, 0);
    QVERIFY(!CRSAWrapper::Decrypt(rsa.get(), reinterpret_cast<unsigned char *>(bad.data()), 127,
                                  outLength));
    QByteArray odd = signedData.left(129);
    QVERIFY(!CRSAWrapper::Decrypt(rsa.get(), reinterpret_cast<unsigned char *>(odd.data()), 129,
                                  outLength));
    QCOMPARE(outLength, 0);
    QVERIFY(!CRSAWrapper::createRSA("not a key"));
  }

  void builtInKeysAreReadable1024BitKeys() {
    const std::pair<std::string, size_t> keysAndLengths[] = {
        {createPKeyForSignDevlIPa(), 271}, {createPKeyDevValidation(true), 268},
        {createPKeyDevValidation(false), 268}, {createPKeyQuonLog(), 271},
        {createPKeyForSignPost(), 268}};
    for (const auto &[pem, length] : keysAndLengths) {
      QCOMPARE(pem.size(), length);
      QVERIFY(pem.back() != '\n');
      const std::unique_ptr<rsa_st, RsaFree> rsa(CRSAWrapper::createRSA(pem.c_str()));
      QVERIFY(rsa);
      QCOMPARE(RSA_size(rsa.get()), 128);
    }
    QVERIFY(createPKeyDevValidation(true) != createPKeyDevValidation(false));
  }
};

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  Q_INIT_RESOURCE(qtessella);
  CodecTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "codec_test.moc"
