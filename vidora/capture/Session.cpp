#include "base/log_levels.h"
#include "capture/Session.h"
#include "media/av_error.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string_view>

#include "capture/ChannelLayoutMask.h"
#include "capture/ConfigurationAccess.h"
#include "capture/MediaInfo.h"
#include "capture/OpenOptions.h"
#include "capture/PacketHelpers.h"
#include "capture/StreamCaptureCore.h"

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavutil/display.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libavutil/avstring.h>
}

namespace vidora::capture {
namespace {

using media::ErrorText;

constexpr const char kStreamRawUrl[] = "bs://stream.raw";
constexpr const char kDgramUrlPrefix[] = "bs://dgram";
// How long one wait for the previous session lasts before the close flag is checked again.
constexpr std::chrono::milliseconds kPreviousSessionWait{1000};
constexpr int kDeviceOpenAttempts = 5;
constexpr int kDeviceOpenRetryMs = 100;
constexpr size_t kDecryptionKeyLength = 32;

// Protocols a URL that is not a local file may use, directly or through nested opens
// (HLS segments, RTSP transports). Never file, concat, subfile or pipe: a playlist sent
// by a peer must not reach local files.
constexpr const char kRemoteProtocolWhitelist[] =
    "http,https,tcp,tls,crypto,httpproxy,rtmp,rtmps,rtmpt,rtmpts,rtmpe,rtmpte,rtp,srtp,rtsp,"
    "rtsps,udp,mmsh,mmst";
constexpr const char kLocalSdpWhitelist[] = "file,udp,rtp";
// Bytes pushed by the host need no protocol at all.
constexpr const char kPushedInputWhitelist[] = "none";

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

int64_t DurationMs(int64_t duration) {
  return static_cast<int64_t>(static_cast<double>(duration) / 1000000 * 1000);
}

}  // namespace

Session::Session(StreamCaptureCore* core) : core_(core), owner_(core) {
  if (core) {
    for (int type = 0; type < kMediaTypeCount; ++type) core->SetFrameQueue(type, nullptr);
  }
  if (CallbackSemEnabled()) {
    openSemRecord_ = std::make_unique<SCOpenSemRecord>();
    openSemRecord_->semaphore = SCSemaphore_Create(0);
    interruptSemRecord_ = std::make_unique<SCInterruptSemRecord>();
    interruptSemRecord_->semaphore = SCSemaphore_Create(0);
  }
  selectedStream_.fill(-1);
  requestedStream_.fill(-1);
  ResetConfiguration(&configuration_);
  endJob_.function = &StreamCaptureCore::SessionCountRefDecreaseJob;
  endJob_.argument = core;
}

Session::~Session() {
  if (thread_) SCThread_Destroy(thread_);
  if (openSemRecord_) SCSemaphore_Destroy(static_cast<SCSemaphore*>(openSemRecord_->semaphore));
  if (interruptSemRecord_)
    SCSemaphore_Destroy(static_cast<SCSemaphore*>(interruptSemRecord_->semaphore));
}

SCThread* Session::AsyncOpen(const char* url, const SCConfiguration* configuration,
                         SCOpenCallback callback, void* user) {
  openCallback_ = callback;
  openUser_ = user;
  if (configuration) configuration_ = *configuration;
  url_ = url ? url : " ";
  if (configuration_.inputKind == SC_INPUT_PUSHED) packetMode_ = url_ == kStreamRawUrl ? 0 : 1;
  thread_ = SCThread_Create(&Session::ThreadMain, this, nullptr, "session");
  return thread_;
}

int Session::Open(const char* url, const SCConfiguration* configuration, SCOpenCallback callback,
                  void* user) {
  synchronousOpen_ = true;
  base::MutexLock lock(syncMutex_);
  AsyncOpen(url, configuration, callback, user);
  while (!openReported_) syncCond_.wait(lock);
  return openResultCode_;
}

void Session::ReleaseSyncOpenMutex() {
  if (!synchronousOpen_) return;
  base::MutexLock lock(syncMutex_);
  openReported_ = true;
  syncCond_.notify_all();
}

void Session::OpenCallback(int code, const char* format, ...) {
  openResultCode_ = code;
  base::RecursiveMutexLock lock(coreMutex_);
  va_list args;
  va_start(args, format);
  std::vsnprintf(message_, sizeof message_, format, args);
  va_end(args);
  if (!core_) return;
  OpenCallbackContext* context = code == 0 ? &openContext_ : nullptr;
  if (openSemRecord_) {
    openSemRecord_->code = code;
    openSemRecord_->message = message_;
    openSemRecord_->context = context;
    SCSemaphore_Post(static_cast<SCSemaphore*>(openSemRecord_->semaphore));
  } else if (openCallback_) {
    openCallback_(code, message_, context, openUser_);
  }
}

void Session::SetInterruptCallback(SCInterruptCallback callback, void* user) {
  base::RecursiveMutexLock lock(coreMutex_);
  interruptCallback_ = callback;
  interruptUser_ = user;
}

StreamCaptureCore* Session::GetCore() {
  base::RecursiveMutexLock lock(coreMutex_);
  return core_;
}

bool Session::CoreAttached() {
  base::RecursiveMutexLock lock(coreMutex_);
  return core_ != nullptr;
}

bool Session::LoopSet() {
  base::RecursiveMutexLock lock(coreMutex_);
  return core_ && core_->GetLoop();
}

SCMediaInfo* Session::GetMediaInfo() { return publishedMediaInfo_.load(); }

int Session::GetPCount(int mediaType, int* count) {
  if (mediaType >= 0 && mediaType < kMediaTypeCount && packetQueues_[mediaType] && count)
    *count = packetQueues_[mediaType]->Count();
  return 0;
}

bool Session::GetHWDeviceCtxCreateCallback(int type, SCHWDeviceCreateCallback& callback,
                                           void*& user) {
  return owner_ && owner_->GetHWDeviceCtxCreateCallback(type, callback, user);
}

bool Session::IsFile(const std::string& path) {
  return fs_filesize(XPath(path.c_str())) > 0;
}

bool Session::IsRealTime(AVFormatContext* context) {
  const char* name = context->iformat ? context->iformat->name : "";
  if (!std::strcmp(name, "rtp") || !std::strcmp(name, "rtsp") || !std::strcmp(name, "sdp"))
    return true;
  return context->pb && context->url &&
         (!std::strncmp(context->url, "rtp:", 4) || !std::strncmp(context->url, "udp:", 4));
}

double Session::get_rotation(AVStream* stream) {
  const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
  double r = matrix ? -av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix)) : 0;
  if (std::isnan(r)) r = 0;
  r -= 360 * std::floor(r / 360 + 0.9 / 360);
  if (std::fabs(r - 90 * std::round(r / 90)) > 2) SCLog(vidora::base::kLogWarning, "Odd rotation angle");
  return r;
}

int Session::interrupt_callback(void* opaque) {
  auto* session = static_cast<Session*>(opaque);
  if (XTime::GetCurrentTimeMillis() > session->openDeadline_.load()) return 1;
  return session->closing_.load() ? 1 : 0;
}

int Session::read_packet(void* opaque, uint8_t* buffer, int size) {
  return static_cast<Session*>(opaque)->ReadPacket(buffer, size);
}

void Session::ThreadMain(void* user, void*) { static_cast<Session*>(user)->Process(); }

void Session::Process() {
  if (OpenInput()) ReadLoop();
  CleanUp();
}

void Session::ConsumeEngineOptions(std::vector<SCOption>& optionList) {
  std::erase_if(optionList, [this](const SCOption& option) {
    const std::string_view name = option.name;
    if (name == "open_timeout" && !seekable_)
      openDeadline_ = XTime::GetCurrentTimeMillis() + std::atoll(option.value);
    else if (name == "low_delay")
      lowDelay_ = true;
    else if (name == "thread_count")
      threadCount_ = std::atoi(option.value);
    else if (name == "force_seek")
      forceSeek_ = true;
    else
      return false;
    return true;
  });
}

void Session::ApplyFormatOptions(const std::vector<SCOption>& optionList, AVDictionary** options) {
  const AVClass* formatClass = avformat_get_class();
  for (const SCOption& option : optionList) {
    const AVOption* known = av_opt_find2(&formatClass, option.name, nullptr, 0,
                                         AV_OPT_SEARCH_CHILDREN | AV_OPT_SEARCH_FAKE_OBJ, nullptr);
    if (known && known->flags != 0) av_dict_set(options, option.name, option.value, AV_DICT_DONT_OVERWRITE);
  }
}

int Session::OpenByKind(AVDictionary** options, std::vector<SCOption>& optionList) {
  const bool localFile = IsFile(url_);
  switch (configuration_.inputKind) {
    case SC_INPUT_URL:
      if (!localFile) av_dict_set(options, "protocol_whitelist", kRemoteProtocolWhitelist, 0);
      return media::OpenInput(formatContext_, url_.c_str(), nullptr, options);
    case SC_INPUT_URL_WITH_OPTIONS: {
      ApplyFormatOptions(optionList, options);
      if (Lower(url_).ends_with("sdp")) {
        seekable_ = false;
        av_dict_set(options, "protocol_whitelist",
                    localFile ? kLocalSdpWhitelist : kRemoteProtocolWhitelist, 0);
      } else if (!localFile) {
        av_dict_set(options, "protocol_whitelist", kRemoteProtocolWhitelist, 0);
      }
      return media::OpenInput(formatContext_, url_.c_str(), nullptr, options);
    }
    case SC_INPUT_CAPTURE_DEVICE: {
      // Capture devices are Video4Linux devices here, named by their device path.
      avdevice_register_all();
      const AVInputFormat* format = av_find_input_format("video4linux2");
      std::string name;
      SplitDeviceName(url_, name);
      if (configuration_.captureWidth >= 1 && configuration_.captureHeight >= 1) {
        char size[64];
        std::snprintf(size, sizeof size, "%dx%d", configuration_.captureWidth,
                      configuration_.captureHeight);
        av_dict_set(options, "video_size", size, 0);
      }
      ApplyFormatOptions(optionList, options);
      if (configuration_.captureFrameRate > 0.0001f) {
        double rate = configuration_.captureFrameRate;
        if (rate - std::floor(rate) > 0.0001) rate -= 0.0001;
        char text[64];
        std::snprintf(text, sizeof text, "%f", rate);
        av_dict_set(options, "framerate", text, 0);
      }
      int ret = 0;
      for (int attempt = 0; attempt < kDeviceOpenAttempts; ++attempt) {
        AVDictionary* copy = nullptr;
        av_dict_copy(&copy, *options, 0);
        if (!formatContext_) {
          formatContext_.reset(avformat_alloc_context());
          if (!formatContext_) return AVERROR(ENOMEM);
          formatContext_->interrupt_callback = {&Session::interrupt_callback, this};
        }
        ret = media::OpenInput(formatContext_, name.c_str(), format, &copy);
        av_dict_free(&copy);
        if (ret >= 0) return ret;
        XThread::SleepMillis(kDeviceOpenRetryMs);
        SCLog(vidora::base::kLogWarning, "open failed retry ...");
      }
      return ret;
    }
    case SC_INPUT_PUSHED: {
      if (url_ == kStreamRawUrl) {
        customIoBuffer_ = static_cast<uint8_t*>(av_malloc(kCustomIoBufferSize));
        if (!customIoBuffer_) {
          OpenCallback(-3, "avio buffer alloc failed");
          return INT32_MIN;
        }
        customIo_ = avio_alloc_context(customIoBuffer_, kCustomIoBufferSize, 0, this,
                                       &Session::read_packet, nullptr, nullptr);
        if (!customIo_) {
          OpenCallback(-3, "avio context alloc failed");
          return INT32_MIN;
        }
        formatContext_->pb = customIo_;
        formatContext_->flags |= AVFMT_FLAG_CUSTOM_IO;
        AVDictionary* pushedOptions = nullptr;
        av_dict_set(&pushedOptions, "protocol_whitelist", kPushedInputWhitelist, 0);
        int ret = media::OpenInput(formatContext_, nullptr, nullptr, &pushedOptions);
        av_dict_free(&pushedOptions);
        return ret;
      }
      OpenCallback(-3, "invaild url");
      return INT32_MIN;
    }
    default:
      OpenCallback(-3, "unsupported input kind");
      return INT32_MIN;
  }
}

bool Session::OpenInput() {
  // The previous session of the same core ends first; Close() ends the wait early.
  while (owner_ && !closing_ && !owner_->WaitForSessionsBelow(2, kPreviousSessionWait, &closing_)) {
  }

  formatContext_.reset(avformat_alloc_context());
  if (!formatContext_) {
    OpenCallback(-3, "alloc format context failed");
    return false;
  }
  formatContext_->interrupt_callback = {&Session::interrupt_callback, this};

  bool scanAllPmtsSet = false;
  if (!av_dict_get(options_, "scan_all_pmts", nullptr, AV_DICT_MATCH_CASE)) {
    av_dict_set(&options_, "scan_all_pmts", "1", AV_DICT_DONT_OVERWRITE);
    scanAllPmtsSet = true;
  }
  seekable_ = IsFile(url_) || (url_.starts_with("http") && !url_.ends_with("m3u8"));

  std::string openOptions;
  {
    base::RecursiveMutexLock lock(coreMutex_);
    if (core_) {
      openOptions = core_->GetOpenOptions();
      const std::string key = core_->GetDecryptionKey();
      if (key.size() == kDecryptionKeyLength)
        av_dict_set(&options_, "decryption_key", key.c_str(), AV_DICT_DONT_OVERWRITE);
    }
  }
  std::vector<SCOption> optionList(static_cast<size_t>(GetOptions(openOptions.c_str(), nullptr, nullptr)));
  GetOptions(openOptions.c_str(), nullptr, optionList.data());
  ConsumeEngineOptions(optionList);

  if (configuration_.inputKind == SC_INPUT_PUSHED && url_.starts_with(kDgramUrlPrefix))
    return OpenPushedPackets();

  int ret = OpenByKind(&options_, optionList);
  if (ret == INT32_MIN) return false;  // already reported
  if (ret < 0) {
    OpenCallback(-3, "%s", ErrorText(ret).c_str());
    return false;
  }
  if (scanAllPmtsSet) av_dict_set(&options_, "scan_all_pmts", nullptr, AV_DICT_MATCH_CASE);
  av_dict_free(&options_);
  av_format_inject_global_side_data(formatContext_.get());
  ret = avformat_find_stream_info(formatContext_.get(), nullptr);
  if (ret < 0) {
    OpenCallback(-3, "%s", ErrorText(ret).c_str());
    return false;
  }

  const std::string formatName = formatContext_->iformat->name;
  if (formatName == "hls" || formatName == "applehttp") seekable_ = false;
  const std::string lowerUrl = Lower(url_);
  if (formatName == "flv" && formatContext_->duration <= 0 && lowerUrl.starts_with("http"))
    seekable_ = false;
  if (formatContext_->pb) formatContext_->pb->eof_reached = 0;
  openDeadline_ = INT64_MAX;
  if (formatName == "swf") {
    OpenCallback(-3, "The current version does not support SWF");
    return false;
  }

  realTime_ = IsRealTime(formatContext_.get());
  openContext_.realTime = realTime_;
  openContext_.seekable = seekable_;
  {
    // Host threads ask for the stream selection while the open runs.
    base::RecursiveMutexLock lock(coreMutex_);
    SelectStreams();
  }

  // Reading the first packets and probing the duration take real reads: no lock is held,
  // so a host's Close() or stream query is answered meanwhile.
  const bool singlePicture = seekable_ && IsSingleFrame();
  int64_t durationMs = DurationMs(formatContext_->duration);
  if (formatContext_->duration < 0 && seekable_ && formatContext_->nb_streams > 0 && CoreAttached())
    durationMs = GetMediaDuration(0.95f);

  {
    base::RecursiveMutexLock lock(coreMutex_);
    mediaDurationMs_ = durationMs;
    openContext_.durationMs = mediaDurationMs_;
    singlePicture_ = singlePicture;
    if (singlePicture_) ConfigStore(configuration_.hardwareDecode, 0);
    if (openContext_.video && videoParams_.pixelFormat != AV_PIX_FMT_NONE) {
      const AVPixFmtDescriptor* descriptor =
          av_pix_fmt_desc_get(static_cast<AVPixelFormat>(videoParams_.pixelFormat));
      if (descriptor && descriptor->comp[0].depth != 8 && !configuration_.highBitDepthOutput)
        ConfigStore(configuration_.softwareOutput, 1);
    }
    videoParams_.maxFrameDuration = (formatContext_->iformat->flags & AVFMT_TS_DISCONT) ? 10 : 3600;
    StartDecoders();
    if (core_) {
      subtitleContext_ = std::make_unique<SubtitleContext>();
      core_->SetSubtitleContext(subtitleContext_.get());
    }
  }
  if (!CoreAttached()) {
    OpenCallback(-3, "Open interrupt");
    return false;
  }
  mediaInfo_ = GetMeidaInfoInternal(formatContext_.get(), formatName_, mediaInfoText_);
  if (mediaInfo_) {
    mediaInfo_->formatName = formatName_.c_str();
    mediaInfo_->text = mediaInfoText_.c_str();
    publishedMediaInfo_ = mediaInfo_.get();
  }
  OpenCallback(0, "No error");
  ReleaseSyncOpenMutex();
  return true;
}

void Session::SelectStreams() {
  for (unsigned i = 0; i < formatContext_->nb_streams; ++i) {
    AVStream* stream = formatContext_->streams[i];
    stream->discard = AVDISCARD_ALL;
    const int type = stream->codecpar->codec_type;
    if (type >= 0 && type < kMediaTypeCount) streamLists_[type].push_back(static_cast<int>(i));
  }
  if (!configuration_.videoDisabled) {
    SetStreamIndexDefault(AVMEDIA_TYPE_VIDEO, configuration_.defaultVideoStream);
    GetStreamParams(AVMEDIA_TYPE_VIDEO);
  }
  if (!configuration_.audioDisabled) {
    SetStreamIndexDefault(AVMEDIA_TYPE_AUDIO, configuration_.defaultAudioStream);
    GetStreamParams(AVMEDIA_TYPE_AUDIO);
  }
  if (!configuration_.subtitleDisabled) {
    SetStreamIndexDefault(AVMEDIA_TYPE_SUBTITLE, configuration_.defaultSubtitleStream);
    GetStreamParams(AVMEDIA_TYPE_SUBTITLE);
  }
  for (int type = 0; type < kMediaTypeCount; ++type) {
    if (selectedStream_[type] < 0) continue;
    AVStream* stream = formatContext_->streams[selectedStream_[type]];
    packetQueues_[type] = std::make_unique<PacketQueue>(static_cast<AVMediaType>(type));
    packetQueues_[type]->SetStream(stream);
    stream->discard = AVDISCARD_DEFAULT;
    packetQueues_[type]->EnqueueFlushPkt();
  }
}

void Session::SetStreamIndexDefault(int mediaType, int position) {
  const auto& list = streamLists_[mediaType];
  if (list.empty()) return;
  if (position < 0 || position >= static_cast<int>(list.size())) {
    SCLog(vidora::base::kLogWarning, "Invaild default stream index: %d, vaild range is %d ~ %d", position, 0,
          static_cast<int>(list.size()));
    position = 0;
  }
  selectedStream_[mediaType] = list[static_cast<size_t>(position)];
}

void Session::GetStreamParams(int mediaType) {
  if (selectedStream_[mediaType] < 0) return;
  const AVStream* stream = formatContext_->streams[selectedStream_[mediaType]];
  const AVCodecParameters* par = stream->codecpar;
  if (mediaType == AVMEDIA_TYPE_VIDEO) {
    videoParams_.pixelFormat = par->format;
    videoParams_.width = par->width;
    videoParams_.height = par->height;
    videoParams_.frameRate = static_cast<float>(av_q2d(stream->avg_frame_rate));
    openContext_.video = &videoParams_;
  } else if (mediaType == AVMEDIA_TYPE_AUDIO) {
    audioParams_.sampleRate = par->sample_rate;
    audioParams_.channels = par->ch_layout.nb_channels;
    const uint64_t mask = av_get_legacy_mask_from_channel_layout(&par->ch_layout);
    audioParams_.channelMask = mask ? static_cast<int64_t>(mask) : -1;
    audioParams_.sampleFormat = par->format;
    openContext_.audio = &audioParams_;
  } else if (mediaType == AVMEDIA_TYPE_SUBTITLE) {
    subtitleParams_.reserved = 0;
    openContext_.subtitle = &subtitleParams_;
  }
}

double Session::GetDuration(AVFormatContext* context, int mediaType) const {
  if (!context || (mediaType != AVMEDIA_TYPE_VIDEO && mediaType != AVMEDIA_TYPE_AUDIO)) return 0;
  const int index = selectedStream_[mediaType];
  if (index < 0 || index >= static_cast<int>(context->nb_streams)) return 0;
  const AVRational rate = av_guess_frame_rate(context, context->streams[index], nullptr);
  return rate.num && rate.den ? 1000.0 * rate.den / rate.num : 0;
}

bool Session::IsSingleFrame() {
  if (selectedStream_[AVMEDIA_TYPE_VIDEO] < 0 || formatContext_->nb_streams != 1) return false;
  PacketQueue* queue = packetQueues_[AVMEDIA_TYPE_VIDEO].get();
  for (int i = 0; i < 2; ++i) {
    media::PacketPtr packet = PacketAlloc();
    if (!packet) return false;
    if (av_read_frame(formatContext_.get(), packet.get()) < 0) return true;
    queue->Enqueue(std::move(packet));
  }
  return false;
}

int64_t Session::GetMediaDuration(float fraction) {
  for (;;) {
    AVFormatContext* opened = avformat_alloc_context();
    if (!opened) return 0;
    opened->interrupt_callback = {&Session::interrupt_callback, this};
    AVDictionary* options = nullptr;
    if (!IsFile(url_)) av_dict_set(&options, "protocol_whitelist", kRemoteProtocolWhitelist, 0);
    // On failure avformat_open_input frees the context and nulls the pointer.
    int ret = avformat_open_input(&opened, url_.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (ret < 0) return 0;
    const media::InputContextPtr probe(opened);
    if (avformat_find_stream_info(probe.get(), nullptr) < 0 || probe->nb_streams == 0 ||
        !av_strncasecmp(probe->iformat->name, "raw", 3))
      return 0;
    for (unsigned i = 1; i < probe->nb_streams; ++i) probe->streams[i]->discard = AVDISCARD_ALL;
    const float clamped = std::clamp(fraction, 0.0f, 0.99f);
    avformat_seek_file(probe.get(), -1, INT64_MIN,
                       static_cast<int64_t>(clamped * static_cast<double>(std::max<int64_t>(probe->duration, 0))),
                       INT64_MAX, AVSEEK_FLAG_FRAME);
    int64_t lastPts = 0;
    const media::PacketPtr packet = PacketAlloc();
    while (packet && !closing_ && av_read_frame(probe.get(), packet.get()) >= 0) {
      if (packet->stream_index == 0 && packet->pts != AV_NOPTS_VALUE) lastPts = packet->pts;
      av_packet_unref(packet.get());
    }
    const bool closed = closing_;
    const int64_t result =
        closed ? 1 : static_cast<int64_t>(1000 * av_q2d(probe->streams[0]->time_base) * static_cast<double>(lastPts));
    if (result >= 0) return result;
    if (fraction < 0) return 0;
    fraction -= 0.1f;
  }
}

std::unique_ptr<DecoderParameters> Session::MakeDecoderParameters(int mediaType, AVStream* stream) {
  auto parameters = std::make_unique<DecoderParameters>();
  parameters->stream = stream;
  parameters->packetQueue = packetQueues_[mediaType].get();
  parameters->configuration = &configuration_;
  parameters->session = this;
  parameters->seekable = seekable_;
  parameters->mediaDurationMs = static_cast<double>(mediaDurationMs_);
  if (stream) {
    parameters->rotation = get_rotation(stream);
    parameters->codecId = stream->codecpar->codec_id;
    parameters->frameDurationMs = GetDuration(formatContext_.get(), mediaType);
    if (mediaType == AVMEDIA_TYPE_VIDEO)
      parameters->sampleAspectRatio = av_guess_sample_aspect_ratio(formatContext_.get(), stream, nullptr);
  }
  return parameters;
}

void Session::StartDecoders() {
  for (int type = 0; type < kMediaTypeCount; ++type) {
    if (!core_ || selectedStream_[type] < 0 || !packetQueues_[type]) continue;
    AVStream* stream = formatContext_ ? formatContext_->streams[selectedStream_[type]] : nullptr;
    std::unique_ptr<DecoderParameters> parameters = MakeDecoderParameters(type, stream);
    parameters->lowDelay = lowDelay_;
    parameters->threadCount = threadCount_;
    decoders_[type] = std::make_unique<Decoder>(static_cast<AVMediaType>(type));
    decoders_[type]->Open(std::move(parameters));
    core_->SetFrameQueue(type, decoders_[type]->GetFrameQueue());
  }
}

bool Session::OpenPushedPackets() {
  formatContext_.reset();
  av_dict_free(&options_);
  const std::vector<std::string> parts = SplitNonEmpty(url_, '?');
  std::vector<std::string> tokens;
  if (parts.size() == 2) tokens = SplitNonEmpty(parts[1], '&');
  int pushedCodec = AV_CODEC_ID_NONE;
  int type = -1;
  if (tokens.size() == 2 && tokens[0] == "video") {
    if (tokens[1] == "h264") pushedCodec = AV_CODEC_ID_H264;
    if (tokens[1] == "h265" || tokens[1] == "hevc") pushedCodec = AV_CODEC_ID_HEVC;
    type = AVMEDIA_TYPE_VIDEO;
  } else if (tokens.size() == 5 && tokens[0] == "audio" && tokens[1] == "aac" &&
             tokens[2] == "fltp") {
    const int rate = std::atoi(tokens[3].c_str());
    const int channels = std::atoi(tokens[4].c_str());
    if (rate >= 1 && channels >= 1) {
      audioParams_ = {rate, channels, -1, AV_SAMPLE_FMT_FLTP};
      pushedCodec = AV_CODEC_ID_AAC;
      type = AVMEDIA_TYPE_AUDIO;
    }
  }
  if (pushedCodec == AV_CODEC_ID_NONE) {
    OpenCallback(-3, "bitstream param error");
    return false;
  }
  selectedStream_[type] = 0;
  if (type == AVMEDIA_TYPE_VIDEO) {
    videoParams_ = {};
    openContext_.video = &videoParams_;
  } else {
    openContext_.audio = &audioParams_;
  }
  packetQueues_[type] = std::make_unique<PacketQueue>(static_cast<AVMediaType>(type));
  packetQueues_[type]->EnqueueFlushPkt();
  realTime_ = true;
  openContext_.realTime = 1;
  {
    base::RecursiveMutexLock lock(coreMutex_);
    if (core_) {
      std::unique_ptr<DecoderParameters> parameters = MakeDecoderParameters(type, nullptr);
      parameters->codecId = pushedCodec;
      parameters->sampleAspectRatio = AVRational{1, 1};
      parameters->channels = audioParams_.channels;
      parameters->sampleRate = audioParams_.sampleRate;
      parameters->lowDelay = lowDelay_;
      parameters->threadCount = threadCount_;
      decoders_[type] = std::make_unique<Decoder>(static_cast<AVMediaType>(type));
      decoders_[type]->Open(std::move(parameters));
      core_->SetFrameQueue(type, decoders_[type]->GetFrameQueue());
    }
  }
  if (!CoreAttached()) {
    OpenCallback(-3, "Open interrupt");
    return false;
  }
  OpenCallback(0, "No error");
  ReleaseSyncOpenMutex();
  return true;
}

}  // namespace vidora::capture
