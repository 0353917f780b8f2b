#ifndef ZEPH_COMMON_UTILS_H
#define ZEPH_COMMON_UTILS_H

#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class QScreen;
class QWidget;

// Half away from zero, as a 32-bit integer: 2.5 gives 3, -2.5 gives -3.
int round_double(double value);

// The program's utility functions, grouped by family in their own source files. Members
// that only do work on another platform keep their names and answer fixed values here.
class Utils {
 public:
  // --- Download list (utils_download_list.cpp) ---

  // One entry of the download list.
  struct FileDownloadInfo {
    QString url;
    QString md5;
    QString name;
    std::uint64_t size = 0;
    QString type;
  };

  // Appends to `files` the entries of the list's "x86" group whose type equals `type`
  // and whose file beside the program is missing or has another MD5. True when `files`
  // is not empty afterwards.
  static bool getNeedDownloadLibusbFiles(const QString& listXml, const QString& type,
                                         QList<FileDownloadInfo>& files);
  // The same against the files of `folder`.
  static bool getNeedDownloadLibusbFiles(const QString& listXml, const QString& type,
                                         QList<FileDownloadInfo>& files, const QString& folder);

  // --- Machine identity and system (utils_machine_info.cpp) ---

  // This machine's identifier in the upper-case UUID form: /etc/machine-id keyed with the
  // application's own key, so the raw machine id never leaves the machine. The same on every
  // call; empty when the machine id cannot be read.
  static QString getZephToolsGUID();
  static QString regetZephToolsGUID();  // always empty here
  // `name` when it is not empty, else "<prefix>-<host name>".
  static QString getMachineName(const QString& name, const QString& prefix);
  static std::wstring computerName();
  static QString getOSVersion();
  static QString getSysVer();
  static std::vector<std::wstring> GetNetWorkInfo();  // always empty here
  static std::int64_t getAvailableMemorySize();       // always 0 here
  static bool isWindowsServer();                      // always false here
  static bool isWindows64Bit();                       // always true here
  static bool ZephToolsIsInstalled();                 // always false here
  // The Windows version code 0 to 16 of a major, minor and build number.
  static int majorMinorBuildToVersion(int major, int minor, int build);
  static int GetDisplayMonitorNum();
  // The screen sharing the largest area with `rect` (global coordinates); the first one
  // wins a tie, the primary screen when none meets it.
  static QScreen* GetScreenForRect(const QRect& rect);
  // The index in `screens` of the geometry sharing the largest area with `rect`, the first
  // on a tie; -1 when none meets it.
  static int screenIndexForRect(const QList<QRect>& screens, const QRect& rect);
  // Bytes available to the user on the volume holding `path`; 0 when it is not usable.
  static std::int64_t getDiskFreeSpace(const QString& path);

  // --- Hardware descriptions (utils_hardware_info.cpp), read below systemRoot() ---

  // The processor's model name; empty when it cannot be read.
  static std::string GetCPUInfo();
  // "<GiB with two decimals> GB (<bytes> bytes)"; empty (and a warning) when unreadable.
  static std::string GetMemoryInfo();
  // Each disk's model followed by ";", disks in name order.
  static QString getHardDiskInfo();
  // The product name of the board; a failed read keeps the last one read.
  static QString getBaseBoardInfo();
  // At most one entry: the first graphics card.
  static std::vector<std::wstring> GetDisplayCardInfo();

  // --- Formatting and conversion (utils_formatting.cpp, utils_pinyin.cpp) ---

  static QRectF normalize(const QRectF& rect, const QRectF& base);
  static QRectF normalize(const QRectF& rect, const QSizeF& size);
  // `rect` moved onto the device-pixel grid of `ratio`, for crisp one-pixel lines.
  static QRectF dpiAdjustedRect(const QRect& rect, double ratio);
  // The same with the widget's ratio, or the primary screen's for a null widget.
  static QRectF dpiAdjustedRect(const QRect& rect, const QWidget* widget);
  static QString formatFileSize(std::uint64_t bytes);
  static QString formatTimestamp(std::uint64_t milliseconds);
  static QString CovTime(const std::uint64_t& milliseconds);
  static QString CovTime2(const std::uint64_t& milliseconds);
  static QString ConvertTime(const std::uint64_t& milliseconds);
  static QString ConvertTime2(const std::uint64_t& milliseconds);
  // Time left of `seconds` within a day; `seconds` keeps the leftover seconds.
  static QString ConvertTimeLeft(std::int64_t& seconds);
  static QString ConvertTimeLeft2(std::int64_t& seconds);
  static QByteArray jsonToString(const QJsonValue& value);
  static QJsonValue stringToJson(const QByteArray& json);
  static QByteArray readFile(const QString& path);
  // 32 upper-case hexadecimal digits; empty when the file cannot be opened.
  static QString md5(const QString& path);
  static QString md5(const char* data, int length);
  // Chinese characters reduced to the first letters of their pinyin, ASCII kept, the rest
  // dropped.
  static QString getFirstLetter(const QString& text);

  // --- iOS pairing (utils_ios_pairing.cpp): 0 success, -2 nothing to work with, else the
  // pairing library's status ---

  // Finds the UDID of the plugged device with the USB `serialNumber`; `wait` is how long
  // the device list may wait for a device to appear, in milliseconds. `ids` is not read.
  static int getUsbDeviceUdid(const QStringList& ids, QString& udid, const QString& serialNumber,
                              std::uint32_t wait);
  static int validatePairEx(QString& name, const QString& udid);
  static int getIosDeviceInfo(QJsonObject& info, const QString& udid);

  // --- Text (text_formatting.cpp) ---

  static QColor rgbaF(int r, int g, int b, double alpha);
  // True for `major` below 1 and on every system that is not macOS.
  static bool IsMacVersionLater(int major);

  // --- Connection diagnosis (utils_diagnosis.cpp) ---

  // 0 nothing found, 1 a self-assigned address or the local address claimed by a neighbour,
  // 2 the neighbour table could not be read.
  static int checkLocalIpConfig();
  static int checkGatewayConfig();  // -1: not readable here
  static int checkFirewallEnabled();  // 0
  static bool setFirewallEnabled(bool on);  // false, changes nothing
  static int checkAMDService(bool flag);  // 0
  static void killUsbmuxd();  // no effect here
  static bool isProcessRunning(const QString& name);  // false
  static void StopAmdService();  // no effect here
  static void checkUsbmuxd();  // no effect here
};

#endif  // ZEPH_COMMON_UTILS_H
