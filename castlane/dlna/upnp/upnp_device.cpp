#include "dlna/upnp/upnp_device.h"

#include "dlna/upnp/device_server.h"
#include "dlna/upnp/http_connection.h"
#include "dlna/upnp/soap.h"
#include "dlna/upnp/ssdp_server.h"
#include "dlna/upnp/upnp_engine.h"
#include "dlna/upnp/upnp_result.h"
#include "dlna/upnp/xml_escape.h"

namespace zephcastlane::upnp {
namespace {

std::string Fault(int code, std::string_view description) {
  return HttpConnection::FormatResponse(500, "Internal Server Error", "EXT:\r\n",
                                        FormatSoapFault(code, description));
}

std::string_view DefaultErrorText(int code) {
  switch (code) {
    case kUpnpErrorInvalidAction: return "Invalid Action";
    case kUpnpErrorInvalidArgs: return "Invalid or Missing Args";
    case kUpnpErrorNotAuthorized: return "Action not authorized";
    default: return "Action Failed";
  }
}

}  // namespace

UpnpDevice::UpnpDevice(DeviceDescription description,
                       const std::vector<const ServiceSpec*>& services)
    : description_(std::move(description)) {
  for (const ServiceSpec* spec : services) services_.push_back(std::make_shared<UpnpService>(*spec));
}

UpnpDevice::~UpnpDevice() = default;

std::shared_ptr<UpnpService> UpnpDevice::FindService(std::string_view serviceType) const {
  for (const auto& service : services_) {
    if (service->Spec().serviceType == serviceType) return service;
  }
  return nullptr;
}

std::uint16_t UpnpDevice::HttpPort() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return server_ ? server_->Port() : 0;
}

int UpnpDevice::Start(UpnpEngine& engine) {
  if (started_.load()) return kUpnpInvalidState;
  auto server = std::make_shared<DeviceServer>(engine, weak_from_this());
  const int opened = engine.RunOnIo([&] {
    const int result = server->Open();
    if (result != kUpnpOk) return result;
    SsdpAdvertisement advertisement;
    advertisement.uuid = description_.uuid;
    advertisement.deviceType = description_.deviceType;
    for (const auto& service : services_) advertisement.serviceTypes.push_back(service->Spec().serviceType);
    advertisement.httpPort = server->Port();
    advertisement.answersSearches = [weak = weak_from_this()] {
      const auto device = weak.lock();
      return device && device->AnswersSearches();
    };
    engine.Ssdp().Register(std::move(advertisement));
    return kUpnpOk;
  });
  if (opened != kUpnpOk) return opened;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    server_ = server;
  }
  started_ = true;
  return kUpnpOk;
}

int UpnpDevice::Stop(UpnpEngine& engine) {
  if (!started_.exchange(false)) return kUpnpOk;
  std::shared_ptr<DeviceServer> server;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    server = std::move(server_);
  }
  engine.RunOnIo([&] {
    engine.Ssdp().Unregister(description_.uuid);
    if (server) server->Close();
    return kUpnpOk;
  });
  return kUpnpOk;
}

int UpnpDevice::DispatchAction(const ActionReference& action, const RequestContext& context) {
  if (!action) return kUpnpInvalidArgs;
  const ServiceSpec& service = action->Service();
  std::string instance;
  if (service.invalidInstanceIdCode != 0 && action->GetArgument("InstanceID", &instance) &&
      instance != "0") {
    action->SetError(service.invalidInstanceIdCode, "Not valid InstanceID");
    return service.invalidInstanceIdCode;
  }
  return OnAction(action, context);
}

int UpnpDevice::OnAction(const ActionReference& action, const RequestContext&) {
  for (const auto& service : services_) {
    if (&service->Spec() == &action->Service()) {
      service->AnswerFromVariables(*action);
      return kUpnpOk;
    }
  }
  return kUpnpNotFound;
}

std::string UpnpDevice::HandleControl(const UpnpService& service, const HttpRequest& request,
                                      const RequestContext& context) {
  const auto soap = ParseSoapRequest(request.body);
  if (!soap) return Fault(kUpnpErrorInvalidAction, DefaultErrorText(kUpnpErrorInvalidAction));
  const ServiceSpec& spec = service.Spec();
  const ActionSpec* action_spec = spec.FindAction(soap->actionName);
  if (action_spec == nullptr || (!soap->serviceType.empty() && soap->serviceType != spec.serviceType)) {
    return Fault(kUpnpErrorInvalidAction, DefaultErrorText(kUpnpErrorInvalidAction));
  }
  UpnpAction::Arguments inputs;
  for (const auto& argument : action_spec->arguments) {
    if (argument.out) continue;
    bool present = false;
    for (const auto& [name, value] : soap->arguments) {
      if (name == argument.name) {
        inputs.emplace_back(name, value);
        present = true;
        break;
      }
    }
    if (!present) return Fault(kUpnpErrorInvalidArgs, DefaultErrorText(kUpnpErrorInvalidArgs));
  }
  const auto action = std::make_shared<UpnpAction>(spec, *action_spec, std::move(inputs));
  const int result = DispatchAction(action, context);
  if (result == kUpnpOk) {
    return HttpConnection::FormatResponse(
        200, "OK", "EXT:\r\n", FormatSoapResponse(spec.serviceType, action->Name(), action->Outputs()));
  }
  const int code = action->ErrorCode() != 0 ? action->ErrorCode() : kUpnpErrorActionFailed;
  const std::string description =
      action->ErrorCode() != 0 ? action->ErrorDescription() : std::string(DefaultErrorText(code));
  return Fault(code, description);
}

std::string UpnpDevice::DescriptionXml() const {
  const auto& d = description_;
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<root xmlns=\"urn:schemas-upnp-org:device-1-0\" xmlns:dlna=\"urn:schemas-dlna-org:device-1-0\">"
      "<specVersion><major>1</major><minor>0</minor></specVersion><device>"
      "<deviceType>" + EscapeXml(d.deviceType) + "</deviceType>"
      "<friendlyName>" + EscapeXml(d.friendlyName) + "</friendlyName>"
      "<manufacturer>" + EscapeXml(d.manufacturer) + "</manufacturer>"
      "<manufacturerURL>" + EscapeXml(d.manufacturerUrl) + "</manufacturerURL>"
      "<modelDescription>" + EscapeXml(d.modelDescription) + "</modelDescription>"
      "<modelName>" + EscapeXml(d.modelName) + "</modelName>"
      "<modelURL>" + EscapeXml(d.modelUrl) + "</modelURL>"
      "<UDN>uuid:" + EscapeXml(d.uuid) + "</UDN>";
  if (!d.dlnaDoc.empty()) xml += "<dlna:X_DLNADOC>" + EscapeXml(d.dlnaDoc) + "</dlna:X_DLNADOC>";
  xml += "<serviceList>";
  for (const auto& service : services_) {
    const auto& spec = service->Spec();
    xml += "<service><serviceType>" + EscapeXml(spec.serviceType) + "</serviceType><serviceId>" +
           EscapeXml(spec.serviceId) + "</serviceId><SCPDURL>/" + spec.path +
           "/scpd.xml</SCPDURL><controlURL>/" + spec.path + "/control</controlURL><eventSubURL>/" +
           spec.path + "/event</eventSubURL></service>";
  }
  xml += "</serviceList></device></root>\n";
  return xml;
}

}  // namespace zephcastlane::upnp
