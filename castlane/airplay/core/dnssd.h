// The DNS-SD registrar: announces the receiver as _raop._tcp and _airplay._tcp and keeps the
// values that the /info answer repeats.
#ifndef CASTLANE_AIRPLAY_CORE_DNSSD_H
#define CASTLANE_AIRPLAY_CORE_DNSSD_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "airplay/core/core_logger.h"

typedef struct _DNSServiceRef_t* DNSServiceRef;

namespace zephcastlane::airplay_core {

class Dnssd {
 public:
  static constexpr std::uint64_t kInitialFeatures = 0x5A7FFEE6;

  static std::unique_ptr<Dnssd> Create(const CoreLogger& logger, const std::string& name,
                                       const std::vector<std::uint8_t>& hardware_address,
                                       bool password);
  ~Dnssd();
  Dnssd(const Dnssd&) = delete;
  Dnssd& operator=(const Dnssd&) = delete;

  void SetFeature(int bit, int value);  // ignored for bit >= 64 or value > 1
  std::uint64_t features() const { return features_; }
  void SetPublicKey(std::optional<std::string> key) { public_key_ = std::move(key); }

  const std::string& name() const { return name_; }
  const std::vector<std::uint8_t>& hardware_address() const { return hardware_address_; }
  const std::vector<std::uint8_t>& airplay_txt() const { return airplay_txt_; }

  // 0 or an error code (1, 5-11, 26-28).
  int RegisterRaop(std::uint16_t port);
  int RegisterAirplay(std::uint16_t port);
  void UnregisterRaop();
  void UnregisterAirplay();

 private:
  Dnssd(const CoreLogger& logger) : logger_(logger) {}
  std::string FeatureText() const;
  int MapError(int error, bool raop, const std::string& instance);

  const CoreLogger& logger_;
  DNSServiceRef raop_ = nullptr;
  DNSServiceRef airplay_ = nullptr;
  std::string name_;
  std::vector<std::uint8_t> hardware_address_;
  std::uint64_t features_ = kInitialFeatures;
  bool password_ = false;
  std::optional<std::string> public_key_;
  std::vector<std::uint8_t> airplay_txt_;
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_DNSSD_H
