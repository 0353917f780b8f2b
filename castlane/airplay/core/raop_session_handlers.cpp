// Handlers that establish a session: PIN pairing, pair-setup, pair-verify, FairPlay set-up
// and SETUP.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "airplay/core/netutils.h"
#include "airplay/core/plist_ptr.h"
#include "airplay/core/raop.h"

namespace zephcastlane::airplay_core {

namespace {

constexpr const char* kBinaryPlist = "application/x-apple-binary-plist";
constexpr const char* kOctetStream = "application/octet-stream";
constexpr const char* kOldProtocolAgent = "AirMyPC/2.0;xxx";
constexpr std::size_t kPairSetupBody = 32;
constexpr std::size_t kPairVerifyBody = 68;
constexpr std::size_t kMaxSrpProof = 64;
constexpr int kSampleRate = 44100;
constexpr std::uint64_t kAudioStreamType = 96;
constexpr std::uint64_t kMirrorStreamType = 110;

enum SessionError { kErrorAddress = 18, kErrorFairPlaySetup = 29, kErrorFairPlayHandshake = 30,
                    kErrorPairData = 31, kErrorPairSignature = 32 };

void AuthenticationFailure(RtspResponse& response) {
  response.Init("RTSP/1.0", 470, "Client Authentication Failure");
}

std::vector<std::uint8_t> Bytes(const std::uint8_t* data, std::size_t length) {
  return std::vector<std::uint8_t>(data, data + length);
}

// The client's text is compared over its own length, so a prefix matches.
bool PrefixOf(const std::string& client, const char* expected) {
  return client.size() <= std::strlen(expected) &&
         std::strncmp(client.c_str(), expected, client.size()) == 0;
}

}  // namespace

void Raop::HandlePinStart(RaopConnection&, const RtspRequest&, RtspResponse&,
                          std::vector<std::uint8_t>*) {
  logger_.Log(kLogInfo, "client sent PAIR-PIN-START request");
  if (pin_ < 10000) {
    const int pin = PairSession::RandomPin();
    if (pin < 0) {
      logger_.Log(kLogError, "Failed to generate random pin");
      return;
    }
    pin_ = static_cast<std::uint16_t>(pin);
  }
  char text[8];
  std::snprintf(text, sizeof(text), "%04u", static_cast<unsigned>(pin_ % 10000));
  if (callbacks_.display_pin) callbacks_.display_pin(callbacks_.cls, text);
  // The PIN itself is a secret: it is shown only through the host's display slot.
  logger_.Log(kLogInfo, "the client must now enter the PIN shown on this receiver as its "
                        "AirPlay password");
}

void Raop::HandlePairSetupPin(RaopConnection& conn, const RtspRequest& request,
                              RtspResponse& response, std::vector<std::uint8_t>* body) {
  const auto& data = request.body();
  logger_.Log(kLogInfo, "client requested pair-setup-pin, datalen = %d", static_cast<int>(data.size()));
  const std::string headers = request.AllHeaders();
  if (data.empty() || headers.find("apple-binary-plist") == std::string::npos) {
    logger_.Log(kLogInfo, "did not receive expected plist from client, request_datalen = %d",
                static_cast<int>(data.size()));
    AuthenticationFailure(response);
    return;
  }
  logger_.Log(kLogInfo, "request header: %s", headers.c_str());
  PlistPtr root = PlistFromBinary(data);
  auto method = PlistGetString(root.get(), "method");
  auto user = PlistGetString(root.get(), "user");
  auto pk = PlistGetData(root.get(), "pk");
  auto proof = PlistGetData(root.get(), "proof");
  auto epk = PlistGetData(root.get(), "epk");
  auto auth_tag = PlistGetData(root.get(), "authTag");
  PlistPtr answer(plist_new_dict());
  if (method && user) {
    if (!PrefixOf(*method, "pin")) {
      logger_.Log(kLogError, "pair-setup-pin: client asked for method \"%s\"; only \"pin\" is supported",
                  method->c_str());
      return;
    }
    logger_.Log(kLogInfo, "pair-setup-pin:  device_id = %s", user->c_str());
    char password[8];
    std::snprintf(password, sizeof(password), "%04u", static_cast<unsigned>(pin_ % 10000));
    if (pin_ < 10000) pin_ = 0;  // one use
    std::vector<std::uint8_t> salt, public_b;
    const int result = conn.pairing->SrpNewUser(*user, password, &salt, &public_b);
    std::memset(password, 0, sizeof(password));
    if (result != 0) {
      logger_.Log(kLogError, "failed to create user, err = %d", result);
      AuthenticationFailure(response);
      return;
    }
    plist_dict_set_item(answer.get(), "pk", plist_new_data(reinterpret_cast<const char*>(public_b.data()), public_b.size()));
    plist_dict_set_item(answer.get(), "salt", plist_new_data(reinterpret_cast<const char*>(salt.data()), salt.size()));
  } else if (pk && proof) {
    SrpServer::Proof server_proof{};
    if (proof->size() > kMaxSrpProof ||
        conn.pairing->SrpValidateProof(*pk, *proof, &server_proof) != 0) {
      logger_.Log(kLogError, "Client Authentication Failure (client proof not validated)");
      AuthenticationFailure(response);
      return;
    }
    plist_dict_set_item(answer.get(), "proof", plist_new_data(reinterpret_cast<const char*>(server_proof.data()), server_proof.size()));
  } else if (epk && auth_tag) {
    std::array<std::uint8_t, 32> key{};
    crypto::Key16 tag{};
    if (epk->size() != key.size() || auth_tag->size() != tag.size()) {
      logger_.Log(kLogError, "pair-pin-setup (step 3): client authentication failed\n");
      AuthenticationFailure(response);
      return;
    }
    std::copy(epk->begin(), epk->end(), key.begin());
    std::copy(auth_tag->begin(), auth_tag->end(), tag.begin());
    if (conn.pairing->SrpConfirmPairSetup(&key, &tag) != 0) {
      logger_.Log(kLogError, "pair-pin-setup (step 3): client authentication failed\n");
      AuthenticationFailure(response);
      return;
    }
    logger_.Log(kLogDebug, "pair-pin-setup success\n");
    conn.pairing->MarkSetUp();
    plist_dict_set_item(answer.get(), "epk", plist_new_data(reinterpret_cast<const char*>(key.data()), key.size()));
    plist_dict_set_item(answer.get(), "authTag", plist_new_data(reinterpret_cast<const char*>(tag.data()), tag.size()));
  } else {
    AuthenticationFailure(response);
    return;
  }
  *body = PlistToBinary(answer.get());
  response.AddHeader("Content-Type", kBinaryPlist);
}

void Raop::HandlePairSetup(RaopConnection& conn, const RtspRequest& request, RtspResponse& response,
                           std::vector<std::uint8_t>* body) {
  if (request.body().size() != kPairSetupBody) {
    logger_.Log(kLogError, "Invalid pair-setup data");
    ReportError(this, kErrorPairData);
    return;
  }
  conn.pairing->MarkSetUp();
  const auto& key = identity_->public_key();
  *body = Bytes(key.data(), key.size());
  response.AddHeader("Content-Type", kOctetStream);
}

void Raop::HandlePairVerify(RaopConnection& conn, const RtspRequest& request,
                            RtspResponse& response, std::vector<std::uint8_t>* body) {
  if (conn.pairing->CheckHandshakeStatus() != 0) {
    if (!pin_set_) return;
    conn.pairing->MarkSetUp();
  }
  const auto& data = request.body();
  if (data.size() <= 3) {
    logger_.Log(kLogError, "Invalid pair-verify data");
    ReportError(this, kErrorPairData);
    return;
  }
  if (data[0] == 1) {
    if (data.size() != kPairVerifyBody) {
      logger_.Log(kLogError, "Invalid pair-verify data");
      ReportError(this, kErrorPairData);
      return;
    }
    crypto::Key32 ephemeral{};
    crypto::Signature signature{};
    const crypto::Bytes client_x(data.data() + 4, 32), client_ed(data.data() + 36, 32);
    // A key the crypto library refuses came from the peer: that connection ends here.
    const char* failure = nullptr;
    if (conn.pairing->Handshake(client_x, client_ed) < 0) {
      failure = "Error initializing pair-verify handshake";
    } else if (conn.pairing->GetEphemeralPublicKey(&ephemeral) < 0) {
      failure = "Error getting ECDH public key";
    } else if (conn.pairing->GetSignature(&signature) < 0) {
      failure = "Error getting ED25519 signature";
    }
    if (failure) {
      logger_.Log(kLogError, "%s", failure);
      ReportError(this, kErrorPairData);
      response.SetDisconnect(500, "Internal Server Error");
      return;
    }
    *body = Bytes(ephemeral.data(), ephemeral.size());
    body->insert(body->end(), signature.begin(), signature.end());
    response.AddHeader("Content-Type", kOctetStream);
  } else if (data[0] == 0) {
    logger_.Log(kLogDebug, "2nd pair-verify step: checking signature");
    if (data.size() != kPairVerifyBody) {
      logger_.Log(kLogError, "Invalid pair-verify data");
      ReportError(this, kErrorPairData);
      return;
    }
    if (conn.pairing->Finish(crypto::Bytes(data.data() + 4, 64)) < 0) {
      logger_.Log(kLogError, "Incorrect pair-verify signature");
      response.SetDisconnect(500, "Incorrect pair-verify signature");
      ReportError(this, kErrorPairSignature);
      return;
    }
    logger_.Log(kLogDebug, "pair-verify: signature is verified");
    response.AddHeader("Content-Type", kOctetStream);
  }
}

void Raop::HandleFpSetup(RaopConnection& conn, const RtspRequest& request, RtspResponse& response,
                         std::vector<std::uint8_t>* body) {
  const auto& data = request.body();
  if (data.size() == FairPlay::kSetupRequest) {
    std::array<std::uint8_t, FairPlay::kSetupRequest> in;
    std::array<std::uint8_t, FairPlay::kSetupReply> out;
    std::copy(data.begin(), data.end(), in.begin());
    if (conn.fairplay->Setup(in, &out) != 0) {
      ReportError(this, kErrorFairPlaySetup);
      return;
    }
    *body = Bytes(out.data(), out.size());
  } else if (data.size() == FairPlay::kHandshakeRequest) {
    std::array<std::uint8_t, FairPlay::kHandshakeRequest> in;
    std::array<std::uint8_t, FairPlay::kHandshakeReply> out;
    std::copy(data.begin(), data.end(), in.begin());
    if (conn.fairplay->Handshake(in, &out) != 0) {
      ReportError(this, kErrorFairPlayHandshake);
      return;
    }
    *body = Bytes(out.data(), out.size());
  } else {
    logger_.Log(kLogError, "Invalid fp-setup data length");
    return;
  }
  response.AddHeader("Content-Type", kOctetStream);
}

void Raop::HandleSetup(RaopConnection& conn, const RtspRequest& request, RtspResponse& response,
                       std::vector<std::uint8_t>* body) {
  const char* dacp_id = request.GetHeader("DACP-ID");
  const char* active_remote = request.GetHeader("Active-Remote");
  if (dacp_id && active_remote) {
    logger_.Log(kLogDebug, "DACP-ID: %s, Active-Remote: %s", dacp_id, active_remote);
    if (conn.rtp) conn.rtp->SetRemoteControlId(dacp_id, active_remote);
  }
  PlistPtr root = PlistFromBinary(request.body());
  PlistPtr answer(plist_new_dict());
  const bool has_keys = PlistGet(root.get(), "ekey", PLIST_DATA) && PlistGet(root.get(), "eiv", PLIST_DATA);
  if (has_keys && !SetupKeys(conn, request, response, root.get(), answer.get())) return;
  if (plist_t streams = PlistGet(root.get(), "streams", PLIST_ARRAY))
    SetupStreams(conn, response, streams, answer.get());
  *body = PlistToBinary(answer.get());
  response.AddHeader("Content-Type", kBinaryPlist);
}

bool Raop::SetupKeys(RaopConnection& conn, const RtspRequest& request, RtspResponse& response,
                     plist_t root, plist_t answer) {
  logger_.Log(kLogDebug, "SETUP 1");
  const std::string device_id = PlistGetString(root, "deviceID").value_or("");
  const std::string model = PlistGetString(root, "model").value_or("");
  const std::string name = PlistGetString(root, "name").value_or("");
  conn.device_id = device_id;
  if (callbacks_.display_query)
    callbacks_.display_query(callbacks_.cls, device_id.c_str(), model.c_str(), &width_, &height_, &max_fps_);
  bool admit = true;
  if (callbacks_.admission)
    callbacks_.admission(callbacks_.cls, device_id.c_str(), model.c_str(), name.c_str(), &admit);
  if (!admit) return false;
  // Only an admitted connection holds the session of its device id.
  Claim(&conn, device_id);

  const auto eiv = PlistGetData(root, "eiv");
  const auto ekey = PlistGetData(root, "ekey");
  logger_.Log(kLogDebug, "eiv_len = %llu", static_cast<unsigned long long>(eiv->size()));
  logger_.Log(kLogDebug, "ekey_len = %llu", static_cast<unsigned long long>(ekey->size()));
  if (eiv->size() != 16 || ekey->size() != FairPlay::kEncryptedKey) {
    logger_.Log(kLogError, "SETUP: eiv must be 16 bytes and ekey 72 bytes");
    response.SetDisconnect(400, "Bad Request");
    return false;
  }
  crypto::Key16 iv;
  std::copy(eiv->begin(), eiv->end(), iv.begin());
  std::array<std::uint8_t, FairPlay::kEncryptedKey> encrypted;
  std::copy(ekey->begin(), ekey->end(), encrypted.begin());
  std::array<std::uint8_t, FairPlay::kKey> key{};
  const int decrypted = conn.fairplay->DecryptKey(encrypted, &key);
  logger_.Log(kLogDebug, "fairplay_decrypt ret = %d", decrypted);
  if (decrypted != 0) {
    // Without the stream key nothing the sender streams could be read.
    response.SetDisconnect(500, "Internal Server Error");
    return false;
  }
  const char* user_agent = request.GetHeader("User-Agent");
  if (user_agent) logger_.Log(kLogInfo, "Client identified as User-Agent: %s", user_agent);
  crypto::Key32 secret{};
  if (user_agent && std::strstr(kOldProtocolAgent, user_agent)) {
    logger_.Log(kLogInfo, "Client identifed as using old protocol (unhashed) AES audio key)");
  } else if (conn.pairing->GetSharedSecret(&secret)) {
    const crypto::Digest digest = crypto::Sha512().Update(key).Update(secret).Final();
    std::copy_n(digest.begin(), key.size(), key.begin());
  }
  if (PlistGetBool(root, "isRemoteControlOnly").value_or(false))
    logger_.Log(kLogError, "Client asked for the remote-control protocol; only the protocol with "
                           "NTP timing is supported");

  int timing_mode = kTimingNotGiven;
  if (auto protocol = PlistGetString(root, "timingProtocol")) {
    if (PrefixOf(*protocol, "NTP")) {
      timing_mode = kTimingNtp;
    } else if (PrefixOf(*protocol, "None")) {
      timing_mode = kTimingNone;
    } else {
      timing_mode = kTimingOther;
      logger_.Log(kLogError, "Client specified timingProtocol=%s, but timingProtocol= NTP is required here",
                  protocol->c_str());
    }
  } else {
    logger_.Log(kLogDebug, "Client did not specify timingProtocol, old protocol without offset will be used");
  }
  const std::uint64_t timing_rport = PlistGetUint(root, "timingPort").value_or(0);
  if (timing_rport == 0 || timing_rport > 65535) {
    logger_.Log(kLogError, "Client did not supply a valid timing port");
  } else {
    logger_.Log(kLogDebug, "timing_rport = %llu", static_cast<unsigned long long>(timing_rport));
  }
  char remote[40];
  const int remote_length = static_cast<int>(conn.remote_address.size());
  if (netutils_address_to_text(remote_length, conn.remote_address.data(), conn.zone_id, remote,
                               sizeof(remote)) <= 0) {
    logger_.Log(kLogError, "failed to extract valid client ip address: length %d zone %u\n%s",
                remote_length, conn.zone_id,
                netutils_hex_dump(conn.remote_address.data(), conn.remote_address.size()).c_str());
    ReportError(this, kErrorAddress);
    return false;
  }
  if (conn.ntp || conn.rtp || conn.mirror) conn.DestroyReceivers();
  conn.ntp = RaopNtp::Create(logger_, callbacks_, remote, remote_length,
                             static_cast<std::uint16_t>(timing_rport), timing_mode, device_id);
  if (conn.ntp) {
    RaopConnection* self = &conn;
    conn.ntp->SetLostGate([this, self] { return IsLatestClaimant(self); });
    // Each connection binds its own ports: a port written back into the server would make
    // the next sender's sockets share (and steal) this sender's datagrams.
    std::uint16_t timing_port = timing_port_;
    conn.ntp->Start(&timing_port, static_cast<int>(max_ntp_timeouts_));
    conn.timing_port = timing_port;
    conn.rtp = RaopRtp::Create(logger_, callbacks_, conn.ntp.get(), remote, remote_length, key, iv);
    conn.mirror = RaopRtpMirror::Create(logger_, callbacks_, conn.ntp.get(), remote, remote_length, key);
  }
  std::memset(key.data(), 0, key.size());
  if (conn.ntp && conn.rtp && conn.mirror && !conn.session_ready_reported) {
    if (callbacks_.session_ready) callbacks_.session_ready(callbacks_.cls, device_id.c_str());
    conn.session_ready_reported = true;
  }
  plist_dict_set_item(answer, "timingPort", plist_new_uint(conn.timing_port));
  plist_dict_set_item(answer, "eventPort", plist_new_uint(0));
  logger_.Log(kLogDebug, "eport = %d, tport = %d", 0, conn.timing_port);
  return true;
}

void Raop::SetupStreams(RaopConnection& conn, RtspResponse& response, plist_t streams,
                        plist_t answer) {
  plist_t answer_streams = plist_new_array();
  const std::uint32_t count = plist_array_get_size(streams);
  for (std::uint32_t i = 0; i < count; ++i) {
    plist_t stream = plist_array_get_item(streams, i);
    const auto type = PlistGetUint(stream, "type");
    logger_.Log(kLogInfo, "SETUP type = %llu", static_cast<unsigned long long>(type.value_or(0)));
    if (type == kAudioStreamType) {
      const auto ct = PlistGetUint(stream, "ct");
      const std::uint64_t control = PlistGetUint(stream, "controlPort").value_or(0);
      std::uint16_t control_port = control_port_, data_port = data_port_;
      if (!conn.rtp || !ct || control > 65535) {
        // The answer still names the stream, with the ports nothing was bound to.
        logger_.Log(kLogError, "RAOP not initialized at SETUP, playing will fail!");
        response.SetDisconnect(500, "RAOP not initialized at SETUP");
      } else {
        if (callbacks_.audio_get_format) {
          std::uint8_t compression = static_cast<std::uint8_t>(*ct);
          std::uint16_t spf = static_cast<std::uint16_t>(PlistGetUint(stream, "spf").value_or(0));
          bool using_screen = PlistGetBool(stream, "usingScreen").value_or(false);
          bool is_media = PlistGetBool(stream, "isMedia").value_or(false);
          std::uint64_t format = PlistGetUint(stream, "audioFormat").value_or(0);
          callbacks_.audio_get_format(callbacks_.cls, &compression, &spf, &using_screen, &is_media, &format);
        }
        conn.rtp->StartAudio(static_cast<std::uint16_t>(control), &control_port, &data_port,
                             static_cast<std::uint8_t>(*ct), kSampleRate);
        logger_.Log(kLogDebug, "RAOP initialized success");
      }
      plist_t element = plist_new_dict();
      plist_dict_set_item(element, "dataPort", plist_new_uint(data_port));
      plist_dict_set_item(element, "controlPort", plist_new_uint(control_port));
      plist_dict_set_item(element, "type", plist_new_uint(kAudioStreamType));
      plist_array_append_item(answer_streams, element);
    } else if (type == kMirrorStreamType) {
      const auto connection_id = PlistGetUint(stream, "streamConnectionID");
      if (connection_id)
        logger_.Log(kLogDebug, "streamConnectionID (needed for AES-CTR video decryption key and iv): %llu",
                    static_cast<unsigned long long>(*connection_id));
      std::uint16_t mirror_port = mirror_data_port_;
      if (!conn.mirror || !connection_id || !conn.mirror->InitAes(*connection_id)) {
        logger_.Log(kLogError, "Mirroring not initialized at SETUP, playing will fail!");
        response.SetDisconnect(500, "Mirroring not initialized at SETUP");
      } else {
        conn.mirror->Start(&mirror_port, client_fps_data_);
        logger_.Log(kLogDebug, "Mirroring initialized successfully");
      }
      plist_t element = plist_new_dict();
      plist_dict_set_item(element, "dataPort", plist_new_uint(mirror_port));
      plist_dict_set_item(element, "type", plist_new_uint(kMirrorStreamType));
      plist_array_append_item(answer_streams, element);
    } else {
      logger_.Log(kLogError, "SETUP tries to setup stream of unknown type %llu",
                  static_cast<unsigned long long>(type.value_or(0)));
      response.SetDisconnect(500, "SETUP tries to setup stream of unknown type");
    }
  }
  plist_dict_set_item(answer, "streams", answer_streams);
}

}  // namespace zephcastlane::airplay_core
