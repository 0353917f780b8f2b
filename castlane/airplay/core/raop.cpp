#include "airplay/core/raop.h"

#include <algorithm>
#include <cstring>

#include "airplay/core/dnssd.h"
#include "airplay/core/netutils.h"
#include "airplay/core/plist_ptr.h"

namespace zephcastlane::airplay_core {

namespace {

constexpr const char* kServerHeader = "AirTunes/220.68";
constexpr std::uint64_t kMaxAudioDelayMicros = 10000000;
enum RaopError { kErrorMemory = 1 };

using Handler = void (Raop::*)(RaopConnection&, const RtspRequest&, RtspResponse&,
                               std::vector<std::uint8_t>*);

// The largest body each request can ever need; anything larger is refused while its head
// is read, before a byte of the body is kept.
struct BodyLimit {
  const char* method;
  const char* url;  // nullptr: any
  std::size_t max_body;
};
constexpr std::size_t kSmallBody = 16 * 1024;
constexpr BodyLimit kBodyLimits[] = {
    {"POST", "/pair-setup", 1024},
    {"POST", "/pair-verify", 1024},
    {"POST", "/fp-setup", 1024},
    {"SETUP", nullptr, 64 * 1024},
    {"SET_PARAMETER", nullptr, RtspRequest::kMaxBodyBytes},  // metadata and cover art
};

// Requests whose bodies are binary plists: checked before they are parsed.
bool CarriesPlist(const RtspRequest& request) {
  return request.method() == "SETUP" || request.method() == "TEARDOWN" ||
         request.url() == "/pair-setup-pin";
}

// Requests whose bodies carry key material; they are never dumped to the log.
bool CarriesSecrets(const RtspRequest& request) {
  return request.method() == "SETUP" || request.url().rfind("/pair", 0) == 0 ||
         request.url() == "/fp-setup";
}

void LogBody(const CoreLogger& logger, const char* what, const std::string& content_type,
             const std::vector<std::uint8_t>& body) {
  if (body.empty()) return;
  if (content_type.find("apple-binary-plist") != std::string::npos) {
    PlistPtr node = PlistFromBinary(body);
    if (node) logger.Log(kLogDebug, "%s:\n%s", what, PlistToXml(node.get()).c_str());
  } else if (content_type.find("text/") != std::string::npos) {
    std::string text(body.begin(), body.end());
    std::replace(text.begin(), text.end(), '\r', ' ');
    logger.Log(kLogDebug, "%s:\n%s", what, text.c_str());
  } else {
    logger.Log(kLogDebug, "%s:\n%s", what, netutils_hex_dump(body.data(), body.size()).c_str());
  }
}

}  // namespace

void RaopConnection::DestroyReceivers() {
  rtp.reset();
  mirror.reset();
  ntp.reset();
}

std::unique_ptr<Raop> Raop::Create(const RaopCallbacks& callbacks, int* error) {
  std::unique_ptr<Raop> raop(new Raop(callbacks));
  *error = 0;
  return raop;
}

Raop::~Raop() {
  Stop();
  httpd_.reset();
  identity_.reset();
}

int Raop::Init() {
  identity_ = PairIdentity::LoadOrCreate(logger_);
  if (!identity_) {
    logger_.Log(kLogError, "failed to create new public key for pairing. error %d", 1);
    return 1;
  }
  public_key_hex_ = identity_->PublicKeyHex();
  HttpdCallbacks callbacks;
  callbacks.opaque = this;
  callbacks.conn_init = &Raop::ConnInit;
  callbacks.conn_request = &Raop::ConnRequest;
  callbacks.conn_destroy = &Raop::ConnDestroy;
  callbacks.conn_match = &Raop::ConnMatch;
  callbacks.report_error = &Raop::ReportError;
  callbacks.conn_has_session = &Raop::ConnHasSession;
  callbacks.max_body = &Raop::MaxBodyFor;
  httpd_ = std::make_unique<Httpd>(logger_, callbacks);
  return 0;
}

int Raop::SetOption(const std::string& key, std::uint64_t value) {
  if (key == "width" || key == "height") {
    (key == "width" ? width_ : height_) = static_cast<std::uint16_t>(value);
    return value > 65535 ? 1 : 0;
  }
  if (key == "refreshRate" || key == "maxFPS") {
    (key == "refreshRate" ? refresh_rate_ : max_fps_) = static_cast<std::uint8_t>(value);
    return value > 255 ? 1 : 0;
  }
  if (key == "overscanned" || key == "clientFPSdata") {
    (key == "overscanned" ? overscanned_ : client_fps_data_) = value != 0;
    return value > 1 ? 1 : 0;
  }
  if (key == "max_ntp_timeouts") {
    const auto signed_value = static_cast<std::int32_t>(value);
    max_ntp_timeouts_ = static_cast<std::uint32_t>(std::max(signed_value, 0));
    return signed_value < 0 ? 1 : 0;
  }
  if (key == "audio_delay_micros") {
    if (value > kMaxAudioDelayMicros) return 1;
    audio_delay_micros_ = static_cast<std::uint32_t>(value);
    return 0;
  }
  if (key == "pin") {
    pin_ = static_cast<std::uint16_t>(value);
    pin_set_ = true;
    return 0;
  }
  return -1;
}

void Raop::SetTcpPorts(std::uint16_t mirror_data, std::uint16_t rtsp) {
  mirror_data_port_ = mirror_data;
  rtsp_port_ = rtsp;
}

void Raop::SetUdpPorts(std::uint16_t timing, std::uint16_t control, std::uint16_t data) {
  timing_port_ = timing;
  control_port_ = control;
  data_port_ = data;
}

void Raop::SetDnssd(Dnssd* dnssd) {
  dnssd_ = dnssd;
  if (dnssd_) dnssd_->SetPublicKey(public_key_hex_);
}

int Raop::Start(std::uint16_t* port) {
  // FairPlay as installed when the receiver starts; an install later waits for a restart.
  if (!httpd_->IsRunning()) fairplay_factory_ = InstalledFairPlayFactory();
  const int result = httpd_->Start(port);
  if (result == 1) rtsp_port_ = *port;
  return result;
}

void Raop::Stop() {
  if (httpd_) httpd_->Stop();
}

bool Raop::IsRunning() const { return httpd_ && httpd_->IsRunning(); }

void Raop::DisconnectClient(const std::string& device_id) {
  if (httpd_) httpd_->CloseMatchingClient(device_id);
}

void Raop::Claim(RaopConnection* conn, const std::string& device_id) {
  std::lock_guard lock(claims_mutex_);
  std::erase_if(claims_, [conn](const auto& claim) { return claim.second == conn; });
  claims_.emplace_back(device_id, conn);
}

void Raop::Release(RaopConnection* conn) {
  std::lock_guard lock(claims_mutex_);
  std::erase_if(claims_, [conn](const auto& claim) { return claim.second == conn; });
}

bool Raop::IsLatestClaimant(const RaopConnection* conn) {
  std::lock_guard lock(claims_mutex_);
  const std::string* id = nullptr;
  const RaopConnection* latest = nullptr;
  for (const auto& [claimed, owner] : claims_) {
    if (owner == conn) id = &claimed;
  }
  if (!id) return false;
  for (const auto& [claimed, owner] : claims_) {
    if (claimed == *id) latest = owner;
  }
  return latest == conn;
}

bool Raop::HasOtherClaimant(const RaopConnection* conn) {
  std::lock_guard lock(claims_mutex_);
  for (const auto& [claimed, owner] : claims_) {
    if (owner != conn && conn->device_id && claimed == *conn->device_id) return true;
  }
  return false;
}

void Raop::ReportError(void* opaque, int code) {
  auto* raop = static_cast<Raop*>(opaque);
  if (raop->callbacks_.report_error) raop->callbacks_.report_error(raop->callbacks_.cls, code);
}

void* Raop::ConnInit(void* opaque, const std::uint8_t* local, int local_length,
                     const std::uint8_t* remote, int remote_length, std::uint32_t zone_id) {
  auto* raop = static_cast<Raop*>(opaque);
  auto conn = std::make_unique<RaopConnection>();
  conn->raop = raop;
  conn->fairplay = raop->fairplay_factory_();
  conn->pairing = std::make_unique<PairSession>(raop->identity_);
  if (!conn->fairplay || !local || !remote || local_length <= 0 || remote_length <= 0) {
    ReportError(raop, kErrorMemory);
    return nullptr;
  }
  char text[64];
  netutils_address_to_text(local_length, local, zone_id, text, sizeof(text));
  raop->logger_.Log(kLogInfo, "Local : %s", text);
  netutils_address_to_text(remote_length, remote, zone_id, text, sizeof(text));
  raop->logger_.Log(kLogInfo, "Remote: %s", text);
  conn->local_address.assign(local, local + local_length);
  conn->remote_address.assign(remote, remote + remote_length);
  conn->zone_id = zone_id;
  if (raop->callbacks_.conn_init) raop->callbacks_.conn_init(raop->callbacks_.cls);
  return conn.release();
}

void Raop::ConnDestroy(void* connection) {
  std::unique_ptr<RaopConnection> conn(static_cast<RaopConnection*>(connection));
  Raop* raop = conn->raop;
  raop->logger_.Log(kLogNotice, "Destroying connection");
  // Another open connection that claimed the same device id keeps its session.
  const bool report_closed = conn->device_id && !raop->HasOtherClaimant(conn.get());
  raop->Release(conn.get());
  if (report_closed && raop->callbacks_.conn_destroy)
    raop->callbacks_.conn_destroy(raop->callbacks_.cls, conn->device_id->c_str());
  raop->logger_.Log(kLogNotice, "begin raop_rtp_destroy");
  conn->rtp.reset();
  raop->logger_.Log(kLogNotice, "begin raop_rtp_mirror_destroy");
  conn->mirror.reset();
  if (conn->ntp) {
    raop->logger_.Log(kLogNotice, "begin raop_ntp_destroy");
    conn->ntp.reset();
  }
}

bool Raop::ConnHasSession(void* connection) {
  return static_cast<RaopConnection*>(connection)->ntp != nullptr;
}

bool Raop::ConnMatch(void* connection, const char* key) {
  auto* conn = static_cast<RaopConnection*>(connection);
  return conn->device_id && *conn->device_id == key && conn->raop->IsLatestClaimant(conn);
}

void Raop::ConnRequest(void* connection, const RtspRequest& request,
                       std::unique_ptr<RtspResponse>* response) {
  auto* conn = static_cast<RaopConnection*>(connection);
  Raop* raop = conn->raop;
  const char* cseq = request.GetHeader("CSeq");
  if (request.method().empty() || !cseq) return;
  conn->cseq = cseq;
  const CoreLogger& logger = raop->logger_;
  const bool secret = CarriesSecrets(request);
  if (logger.Enabled(kLogDebug)) {
    logger.Log(kLogDebug, "request header:\n%s", request.AllHeaders().c_str());
    if (!secret) LogBody(logger, "request data", request.AllHeaders(), request.body());
  }
  *response = std::make_unique<RtspResponse>(request.protocol(), 200, "OK");
  logger.Log(kLogDebug, "Handling request %s with URL %s", request.method().c_str(),
             request.url().c_str());
  std::vector<std::uint8_t> body;
  raop->Dispatch(*conn, request, **response, &body);
  (*response)->AddHeader("Server", kServerHeader);
  (*response)->AddHeader("CSeq", cseq);
  (*response)->Finish(body.data(), body.size());
  if (logger.Enabled(kLogDebug)) {
    logger.Log(kLogDebug, "response header:\n%s", (*response)->data().substr(0, (*response)->data().size() - body.size()).c_str());
    const auto& data = (*response)->data();
    std::string type;
    if (data.find("apple-binary-plist") != std::string::npos) type = "apple-binary-plist";
    else if (data.find("text/parameters") != std::string::npos) type = "text/parameters";
    if (!secret) LogBody(logger, "response data", type, body);
  }
}

std::size_t Raop::MaxBodyFor(const std::string& method, const std::string& url) {
  for (const BodyLimit& limit : kBodyLimits) {
    if (method == limit.method && (!limit.url || url == limit.url)) return limit.max_body;
  }
  return kSmallBody;
}

void Raop::Dispatch(RaopConnection& conn, const RtspRequest& request, RtspResponse& response,
                    std::vector<std::uint8_t>* body) {
  const auto& data = request.body();
  if (CarriesPlist(request) && data.size() >= 6 && std::memcmp(data.data(), "bplist", 6) == 0 &&
      !BinaryPlistShapeIsSafe(data)) {
    logger_.Log(kLogError, "refusing a plist nested too deeply or expanding too far on %s %s",
                request.method().c_str(), request.url().c_str());
    response.SetDisconnect(400, "Bad Request");
    return;
  }
  struct Route {
    const char* method;
    const char* url;  // nullptr: any
    Handler handler;
  };
  static const Route kRoutes[] = {
      {"GET", "/info", &Raop::HandleInfo},
      {"GET", "/stream.xml", &Raop::HandleStreamXml},
      {"POST", "/pair-pin-start", &Raop::HandlePinStart},
      {"POST", "/pair-setup-pin", &Raop::HandlePairSetupPin},
      {"POST", "/pair-setup", &Raop::HandlePairSetup},
      {"POST", "/pair-verify", &Raop::HandlePairVerify},
      {"POST", "/fp-setup", &Raop::HandleFpSetup},
      {"OPTIONS", nullptr, &Raop::HandleOptions},
      {"SETUP", nullptr, &Raop::HandleSetup},
      {"GET_PARAMETER", nullptr, &Raop::HandleGetParameter},
      {"SET_PARAMETER", nullptr, &Raop::HandleSetParameter},
      {"POST", "/feedback", &Raop::HandleFeedback},
      {"RECORD", nullptr, &Raop::HandleRecord},
      {"FLUSH", nullptr, &Raop::HandleFlush},
      {"TEARDOWN", nullptr, &Raop::HandleTeardown},
  };
  for (const Route& route : kRoutes) {
    if (request.method() == route.method && (!route.url || request.url() == route.url)) {
      (this->*route.handler)(conn, request, response, body);
      return;
    }
  }
  logger_.Log(kLogInfo, "Unhandled Client Request: %s %s", request.method().c_str(),
              request.url().c_str());
}

}  // namespace zephcastlane::airplay_core
