#include "airplay/core/dnssd.h"

#include <arpa/inet.h>
#include <dns_sd.h>

#include <cstdio>

namespace zephcastlane::airplay_core {

namespace {

constexpr const char* kRaopType = "_raop._tcp";
constexpr const char* kAirplayType = "_airplay._tcp";
constexpr const char* kModel = "AppleTV3,2";
constexpr const char* kSourceVersion = "220.68";
constexpr const char* kPairingId = "9b490770-64af-7395-1c75-56ee5f20b689";
constexpr std::size_t kInstanceNameLimit = 255;
// Results of newer DNS-SD services that Avahi's compatibility header does not name.
constexpr int kServiceNotRunning = -65563;
constexpr int kNoRouter = -65566;

class TxtRecord {
 public:
  TxtRecord() { TXTRecordCreate(&record_, 0, nullptr); }
  ~TxtRecord() { TXTRecordDeallocate(&record_); }
  bool Set(const char* key, const std::string& value) {
    return TXTRecordSetValue(&record_, key, static_cast<std::uint8_t>(value.size()),
                             value.data()) == kDNSServiceErr_NoError;
  }
  std::uint16_t length() const { return TXTRecordGetLength(&record_); }
  const void* bytes() const { return TXTRecordGetBytesPtr(&record_); }

 private:
  TXTRecordRef record_;
};

}  // namespace

std::unique_ptr<Dnssd> Dnssd::Create(const CoreLogger& logger, const std::string& name,
                                     const std::vector<std::uint8_t>& hardware_address,
                                     bool password) {
  std::unique_ptr<Dnssd> dnssd(new Dnssd(logger));
  dnssd->name_ = name;
  dnssd->hardware_address_ = hardware_address;
  dnssd->password_ = password;
  return dnssd;
}

Dnssd::~Dnssd() {
  UnregisterRaop();
  UnregisterAirplay();
}

void Dnssd::SetFeature(int bit, int value) {
  if (bit < 0 || bit >= 64 || value < 0 || value > 1) return;
  const std::uint64_t mask = std::uint64_t{1} << bit;
  features_ = value ? (features_ | mask) : (features_ & ~mask);
}

std::string Dnssd::FeatureText() const {
  char text[32];
  std::snprintf(text, sizeof(text), "0x%X,0x%X", static_cast<unsigned>(features_ & 0xFFFFFFFF),
                static_cast<unsigned>(features_ >> 32));
  return text;
}

int Dnssd::MapError(int error, bool raop, const std::string& instance) {
  switch (error) {
    case kDNSServiceErr_NoError:
      return 0;
    case kDNSServiceErr_NoMemory:
      logger_.Log(kLogError, "DNSServiceRegister return kDNSServiceErr_NoMemory");
      return 1;
    case kDNSServiceErr_Unsupported:
      logger_.Log(kLogError, "DNSServiceRegister return kDNSServiceErr_Unsupported");
      return 5;
    case kDNSServiceErr_NameConflict:
      if (raop) {
        logger_.Log(kLogError, "DNSServiceRegister return kDNSServiceErr_NameConflict. servname: %s",
                    instance.c_str());
      } else {
        logger_.Log(kLogError, "DNSServiceRegister return kDNSServiceErr_NameConflict. name: %s",
                    instance.c_str());
      }
      return 6;
    case kDNSServiceErr_Firewall:
      logger_.Log(kLogError, "DNSServiceRegister return kDNSServiceErr_Firewall");
      return 7;
    case kDNSServiceErr_Incompatible:
      logger_.Log(kLogError, "DNSServiceRegister return kDNSServiceErr_Incompatible");
      return 8;
    case kServiceNotRunning:
      logger_.Log(kLogError, "DNSServiceRegister return kDNSServiceErr_ServiceNotRunning");
      return 9;
    case kNoRouter:
      logger_.Log(kLogError, "DNSServiceRegister return kDNSServiceErr_NoRouter");
      return 10;
    case kDNSServiceErr_BadParam:
      logger_.Log(kLogError, "DNSServiceRegister return kDNSServiceErr_BadParam");
      return 26;
    default:
      logger_.Log(kLogError, raop ? "dnssd_register_raop failed with error code %d"
                                  : "dnssd_register_airplay failed with error code %d",
                  error);
      return 11;
  }
}

int Dnssd::RegisterRaop(std::uint16_t port) {
  const std::string features = FeatureText();
  std::string hex;
  char byte[3];
  for (auto b : hardware_address_) {
    std::snprintf(byte, sizeof(byte), "%02X", b);
    hex += byte;
  }
  if (hex.size() >= 256) return 27;
  if (hex.size() + name_.size() >= kInstanceNameLimit) return 28;
  const std::string instance = hex + "@" + name_;

  TxtRecord txt;
  bool ok = txt.Set("ch", "2") && txt.Set("cn", "0,1,2,3") && txt.Set("da", "true") &&
            txt.Set("et", "0,3,5") && txt.Set("vv", "2") && txt.Set("ft", features) &&
            txt.Set("am", kModel) && txt.Set("md", "0,1,2") && txt.Set("rhd", "5.6.0.0") &&
            txt.Set("pw", password_ ? "true" : "false") && txt.Set("sr", "44100") &&
            txt.Set("ss", "16") && txt.Set("sv", "false") && txt.Set("tp", "UDP") &&
            txt.Set("txtvers", "1") && txt.Set("sf", "0x4") && txt.Set("vs", kSourceVersion) &&
            txt.Set("vn", "65537");
  if (ok && public_key_) ok = txt.Set("pk", *public_key_);
  if (!ok) return MapError(kDNSServiceErr_NoMemory, true, instance);

  UnregisterRaop();
  const DNSServiceErrorType error =
      DNSServiceRegister(&raop_, 0, 0, instance.c_str(), kRaopType, nullptr, nullptr, htons(port),
                         txt.length(), txt.bytes(), nullptr, nullptr);
  if (error != kDNSServiceErr_NoError) raop_ = nullptr;
  return MapError(error, true, instance);
}

int Dnssd::RegisterAirplay(std::uint16_t port) {
  const std::string features = FeatureText();
  char device_id[18];
  if (hardware_address_.size() != 6) return 27;
  std::snprintf(device_id, sizeof(device_id), "%02x:%02x:%02x:%02x:%02x:%02x",
                hardware_address_[0], hardware_address_[1], hardware_address_[2],
                hardware_address_[3], hardware_address_[4], hardware_address_[5]);
  UnregisterAirplay();
  TxtRecord txt;
  bool ok = txt.Set("deviceid", device_id) && txt.Set("features", features) &&
            txt.Set("flags", "0x44") && txt.Set("model", kModel);
  if (ok && public_key_) ok = txt.Set("pk", *public_key_);
  ok = ok && txt.Set("pw", password_ ? "true" : "false") && txt.Set("pi", kPairingId) &&
       txt.Set("srcvers", kSourceVersion) && txt.Set("vv", "2");
  if (!ok) return MapError(kDNSServiceErr_NoMemory, false, name_);
  const auto* bytes = static_cast<const std::uint8_t*>(txt.bytes());
  airplay_txt_.assign(bytes, bytes + txt.length());

  const DNSServiceErrorType error =
      DNSServiceRegister(&airplay_, 0, 0, name_.c_str(), kAirplayType, nullptr, nullptr,
                         htons(port), txt.length(), txt.bytes(), nullptr, nullptr);
  if (error != kDNSServiceErr_NoError) {
    airplay_ = nullptr;
    airplay_txt_.clear();
  }
  return MapError(error, false, name_);
}

void Dnssd::UnregisterRaop() {
  if (raop_) DNSServiceRefDeallocate(raop_);
  raop_ = nullptr;
}

void Dnssd::UnregisterAirplay() {
  if (airplay_) DNSServiceRefDeallocate(airplay_);
  airplay_ = nullptr;
  airplay_txt_.clear();
}

}  // namespace zephcastlane::airplay_core
