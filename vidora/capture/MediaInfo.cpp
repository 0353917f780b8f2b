#include "capture/MediaInfo.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "media/av_ptr.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/opt.h>
#include <libavutil/replaygain.h>
#include <libavutil/spherical.h>
#include <libavutil/stereo3d.h>
}

namespace vidora::capture {
namespace {

constexpr size_t kAssemblyBufferSize = 8192;
constexpr const char* kStreamIndent = "";
constexpr const char* kMetadataIndent = "      ";

void AppendDictionary(std::string& out, const AVDictionary* dictionary, const char* title,
                      const char* indent) {
  out += AssemblyBuffer("%s%s:\n", indent, title);
  const AVDictionaryEntry* entry = nullptr;
  while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX))) {
    if (std::strcmp(entry->key, "language") == 0) continue;
    out += AssemblyBuffer("%s  %-16s: ", indent, entry->key);
    const char* p = entry->value;
    while (*p) {
      // At most 255 characters of each piece up to a control character are shown.
      const size_t len = std::strcspn(p, "\x8\xa\xb\xc\xd");
      out.append(p, std::min<size_t>(len, 255));
      p += len;
      if (*p == '\r') out += " ";
      if (*p == '\n') out += AssemblyBuffer("\n%s  %-16s: ", indent, "");
      if (*p) ++p;
    }
    out += "\n";
  }
}

void AppendMetadata(std::string& out, const AVDictionary* dictionary, const char* indent) {
  if (!dictionary) return;
  int count = av_dict_count(dictionary);
  if (count == 0) return;
  if (count == 1 && av_dict_get(dictionary, "language", nullptr, 0)) return;
  AppendDictionary(out, dictionary, "Metadata", indent);
}

void AppendRate(std::string& out, double value, const char* unit) {
  uint64_t v = static_cast<uint64_t>(std::lrint(value * 100));
  if (!v)
    out += AssemblyBuffer("%1.4f %s", value, unit);
  else if (v % 100)
    out += AssemblyBuffer("%3.2f %s", value, unit);
  else if (v % (100 * 1000))
    out += AssemblyBuffer("%1.0f %s", value, unit);
  else
    out += AssemblyBuffer("%1.0fk %s", value / 1000, unit);
}

void AppendDisposition(std::string& out, int flags) {
  static constexpr struct {
    int flag;
    const char* text;
  } kDispositions[] = {
      {AV_DISPOSITION_DEFAULT, " (default)"},
      {AV_DISPOSITION_DUB, " (dub)"},
      {AV_DISPOSITION_ORIGINAL, " (original)"},
      {AV_DISPOSITION_COMMENT, " (comment)"},
      {AV_DISPOSITION_LYRICS, " (lyrics)"},
      {AV_DISPOSITION_KARAOKE, " (karaoke)"},
      {AV_DISPOSITION_FORCED, " (forced)"},
      {AV_DISPOSITION_HEARING_IMPAIRED, " (hearing impaired)"},
      {AV_DISPOSITION_VISUAL_IMPAIRED, " (visual impaired)"},
      {AV_DISPOSITION_CLEAN_EFFECTS, " (clean effects)"},
      {AV_DISPOSITION_ATTACHED_PIC, " (attached pic)"},
      {AV_DISPOSITION_TIMED_THUMBNAILS, " (timed thumbnails)"},
      {AV_DISPOSITION_CAPTIONS, " (captions)"},
      {AV_DISPOSITION_DESCRIPTIONS, " (descriptions)"},
      {AV_DISPOSITION_METADATA, " (metadata)"},
      {AV_DISPOSITION_DEPENDENT, " (dependent)"},
      {AV_DISPOSITION_STILL_IMAGE, " (still image)"},
      {AV_DISPOSITION_NON_DIEGETIC, " (non-diegetic)"},
      // FFmpeg 5.1 has no multilayer disposition.
  };
  for (const auto& d : kDispositions)
    if (flags & d.flag) out += d.text;
}

void AppendGain(std::string& out, const char* label, int32_t gain) {
  out += AssemblyBuffer("%s - ", label);
  if (gain == INT32_MIN)
    out += "unknown";
  else
    out += AssemblyBuffer("%f", gain / 100000.0);
  out += ", ";
}

void AppendPeak(std::string& out, const char* label, uint32_t peak) {
  out += AssemblyBuffer("%s - ", label);
  if (!peak)
    out += "unknown";
  else
    out += AssemblyBuffer("%f", static_cast<double>(peak) / 4294967296.0);  // peak / 2^32
  out += ", ";
}

void AppendSideData(std::string& out, const AVPacketSideData& sd, const AVCodecParameters* par) {
  switch (sd.type) {
    case AV_PKT_DATA_PALETTE:
      out += "palette";
      break;
    case AV_PKT_DATA_NEW_EXTRADATA:
      out += "new extradata";
      break;
    case AV_PKT_DATA_PARAM_CHANGE: {
      out += "paramchange: ";
      const uint8_t* p = sd.data;
      size_t left = sd.size;
      if (left < 4) {
        out += "invalid data";
        break;
      }
      uint32_t flags = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
      p += 4;
      left -= 4;
      auto read32 = [&](uint32_t& value) {
        if (left < 4) return false;
        value = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
        p += 4;
        left -= 4;
        return true;
      };
      uint32_t value = 0, height = 0;
      if (flags & AV_SIDE_DATA_PARAM_CHANGE_SAMPLE_RATE) {
        if (!read32(value)) {
          out += "invalid data";
          break;
        }
        out += AssemblyBuffer("sample_rate %u, ", value);
      }
      if (flags & AV_SIDE_DATA_PARAM_CHANGE_DIMENSIONS) {
        if (!read32(value) || !read32(height)) {
          out += "invalid data";
          break;
        }
        out += AssemblyBuffer("width %u height %u", value, height);
      }
      break;
    }
    case AV_PKT_DATA_H263_MB_INFO:
      out += "H.263 macroblock info";
      break;
    case AV_PKT_DATA_REPLAYGAIN: {
      if (sd.size < sizeof(AVReplayGain)) {
        out += "invalid data";
        break;
      }
      const auto* rg = reinterpret_cast<const AVReplayGain*>(sd.data);
      out += "replaygain: ";
      AppendGain(out, "track gain", rg->track_gain);
      AppendPeak(out, "track peak", rg->track_peak);
      AppendGain(out, "album gain", rg->album_gain);
      AppendPeak(out, "album peak", rg->album_peak);
      break;
    }
    case AV_PKT_DATA_DISPLAYMATRIX:
      if (sd.size < 9 * sizeof(int32_t)) {
        out += "invalid data";
        break;
      }
      out += AssemblyBuffer("displaymatrix: rotation of %.2f degrees",
                            av_display_rotation_get(reinterpret_cast<const int32_t*>(sd.data)));
      break;
    case AV_PKT_DATA_STEREO3D: {
      if (sd.size < sizeof(AVStereo3D)) {
        out += "invalid data";
        break;
      }
      // FFmpeg 5.1 carries the type, view and inversion flag only.
      const auto* stereo = reinterpret_cast<const AVStereo3D*>(sd.data);
      const char* view = stereo->view == AV_STEREO3D_VIEW_LEFT    ? "left"
                         : stereo->view == AV_STEREO3D_VIEW_RIGHT ? "right"
                                                                  : "packed";
      out += "stereo3d: ";
      out += AssemblyBuffer("%s, view: %s", av_stereo3d_type_name(stereo->type), view);
      if (stereo->flags & AV_STEREO3D_FLAG_INVERT) out += " (inverted)";
      break;
    }
    case AV_PKT_DATA_AUDIO_SERVICE_TYPE: {
      if (sd.size < sizeof(enum AVAudioServiceType)) {
        out += "invalid data";
        break;
      }
      static constexpr const char* kNames[] = {
          "main",     "effects",    "visually impaired", "hearing impaired", "dialogue",
          "commentary", "emergency", "voice over",       "karaoke"};
      auto type = *reinterpret_cast<const enum AVAudioServiceType*>(sd.data);
      out += "audio service type: ";
      out += (type >= 0 && type < 9) ? kNames[type] : "unknown";
      break;
    }
    case AV_PKT_DATA_QUALITY_STATS: {
      if (sd.size < 5) {
        out += "invalid data";
        break;
      }
      int quality = sd.data[0] | sd.data[1] << 8 | sd.data[2] << 16 | sd.data[3] << 24;
      out += AssemblyBuffer("quality factor: %d, pict_type: %c", quality,
                            av_get_picture_type_char(static_cast<AVPictureType>(sd.data[4])));
      break;
    }
    case AV_PKT_DATA_CPB_PROPERTIES: {
      if (sd.size < sizeof(AVCPBProperties)) {
        out += "invalid data";
        break;
      }
      const auto* cpb = reinterpret_cast<const AVCPBProperties*>(sd.data);
      out += "cpb: ";
      out += AssemblyBuffer("bitrate max/min/avg: %" PRId64 "/%" PRId64 "/%" PRId64
                            " buffer size: %" PRId64 " ",
                            cpb->max_bitrate, cpb->min_bitrate, cpb->avg_bitrate,
                            cpb->buffer_size);
      if (cpb->vbv_delay == UINT64_MAX)
        out += "vbv_delay: N/A";
      else
        out += AssemblyBuffer("vbv_delay: %" PRIu64, cpb->vbv_delay);
      break;
    }
    case AV_PKT_DATA_MASTERING_DISPLAY_METADATA: {
      if (sd.size < sizeof(AVMasteringDisplayMetadata)) {
        out += "invalid data";
        break;
      }
      const auto* m = reinterpret_cast<const AVMasteringDisplayMetadata*>(sd.data);
      out += AssemblyBuffer(
          "Mastering Display Metadata, has_primaries:%d has_luminance:%d r(%5.4f,%5.4f) "
          "g(%5.4f,%5.4f) b(%5.4f %5.4f) wp(%5.4f, %5.4f) min_luminance=%f, max_luminance=%f",
          m->has_primaries, m->has_luminance, av_q2d(m->display_primaries[0][0]),
          av_q2d(m->display_primaries[0][1]), av_q2d(m->display_primaries[1][0]),
          av_q2d(m->display_primaries[1][1]), av_q2d(m->display_primaries[2][0]),
          av_q2d(m->display_primaries[2][1]), av_q2d(m->white_point[0]),
          av_q2d(m->white_point[1]), av_q2d(m->min_luminance), av_q2d(m->max_luminance));
      break;
    }
    case AV_PKT_DATA_SPHERICAL: {
      if (sd.size < sizeof(AVSphericalMapping)) {
        out += "invalid data";
        break;
      }
      const auto* s = reinterpret_cast<const AVSphericalMapping*>(sd.data);
      out += "spherical: ";
      out += AssemblyBuffer("%s ", av_spherical_projection_name(s->projection));
      out += AssemblyBuffer("(%f/%f/%f) ", s->yaw / 65536.0, s->pitch / 65536.0,
                            s->roll / 65536.0);
      if (s->projection == AV_SPHERICAL_CUBEMAP) {
        out += AssemblyBuffer("[pad %u] ", s->padding);
      } else if (s->projection == AV_SPHERICAL_EQUIRECTANGULAR_TILE) {
        size_t l, t, r, b;
        av_spherical_tile_bounds(s, static_cast<size_t>(std::max(par->width, 0)),
                                 static_cast<size_t>(std::max(par->height, 0)), &l, &t, &r, &b);
        out += AssemblyBuffer("[%zu, %zu, %zu, %zu] ", l, t, r, b);
      }
      break;
    }
    case AV_PKT_DATA_CONTENT_LIGHT_LEVEL: {
      if (sd.size < sizeof(AVContentLightMetadata)) {
        out += "invalid data";
        break;
      }
      const auto* c = reinterpret_cast<const AVContentLightMetadata*>(sd.data);
      out += AssemblyBuffer("Content Light Level Metadata, MaxCLL=%d, MaxFALL=%d", c->MaxCLL,
                            c->MaxFALL);
      break;
    }
    default:
      out += AssemblyBuffer("unknown side data type %d (%zu bytes)", static_cast<int>(sd.type),
                            sd.size);
      break;
  }
}

void AppendStreamInfo(std::string& out, AVFormatContext* context, int index) {
  AVStream* stream = context->streams[index];
  const char* indent = kStreamIndent;
  const bool showIds = context->iformat && (context->iformat->flags & AVFMT_SHOW_IDS);
  out += AssemblyBuffer("%s  Stream #%d", indent, 0);
  out += AssemblyBuffer(":%d", index);
  if (showIds) out += AssemblyBuffer("[0x%x]", stream->id);
  if (const AVDictionaryEntry* lang = av_dict_get(stream->metadata, "language", nullptr, 0))
    out += AssemblyBuffer("(%s)", lang->value);

  if (const media::CodecContextPtr owned{avcodec_alloc_context3(nullptr)}) {
    AVCodecContext* codec = owned.get();
    if (avcodec_parameters_to_context(codec, stream->codecpar) >= 0) {
      codec->pkt_timebase = stream->time_base;
      if (context->dump_separator)
        av_opt_set(codec, "dump_separator", reinterpret_cast<const char*>(context->dump_separator),
                   0);
      char description[256];
      avcodec_string(description, sizeof description, codec, 0);
      out += AssemblyBuffer(": %s", description);
    }
  }

  const AVCodecParameters* par = stream->codecpar;
  if (stream->sample_aspect_ratio.num &&
      av_cmp_q(stream->sample_aspect_ratio, par->sample_aspect_ratio)) {
    AVRational dar;
    av_reduce(&dar.num, &dar.den, static_cast<int64_t>(par->width) * stream->sample_aspect_ratio.num,
              static_cast<int64_t>(par->height) * stream->sample_aspect_ratio.den, 1024 * 1024);
    out += AssemblyBuffer(", SAR %d:%d DAR %d:%d", stream->sample_aspect_ratio.num,
                          stream->sample_aspect_ratio.den, dar.num, dar.den);
  }

  if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
    const bool fps = stream->avg_frame_rate.den && stream->avg_frame_rate.num;
    const bool tbr = stream->r_frame_rate.den && stream->r_frame_rate.num;
    const bool tbn = stream->time_base.den && stream->time_base.num;
    if (fps || tbr || tbn) {
      out += context->dump_separator ? reinterpret_cast<const char*>(context->dump_separator)
                                     : ", ";
    }
    if (fps) AppendRate(out, av_q2d(stream->avg_frame_rate), tbr || tbn ? "fps, " : "fps");
    if (tbr) AppendRate(out, av_q2d(stream->r_frame_rate), tbn ? "tbr, " : "tbr");
    if (tbn) AppendRate(out, 1 / av_q2d(stream->time_base), "tbn");
  }

  AppendDisposition(out, stream->disposition);
  out += "\n";
  AppendMetadata(out, stream->metadata, kMetadataIndent);

  // FFmpeg 5.1 keeps the side data on the stream, not on the codec parameters. The block
  // sits at the metadata's indent.
  if (stream->nb_side_data) {
    out += AssemblyBuffer("%sSide data:\n", kMetadataIndent);
    for (int i = 0; i < stream->nb_side_data; ++i) {
      out += AssemblyBuffer("%s  ", kMetadataIndent);
      AppendSideData(out, stream->side_data[i], par);
      out += "\n";
    }
  }
}

}  // namespace

std::string AssemblyBuffer(const char* format, ...) {
  char buffer[kAssemblyBufferSize];
  va_list args;
  va_start(args, format);
  int written = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (written < 0) return {};
  return std::string(buffer, std::min<size_t>(static_cast<size_t>(written), sizeof buffer - 1));
}

std::unique_ptr<SCMediaInfo> GetMeidaInfoInternal(AVFormatContext* context,
                                                  std::string& formatName, std::string& text) {
  if (!context) return nullptr;
  auto info = std::make_unique<SCMediaInfo>();
  formatName = context->iformat && context->iformat->name ? context->iformat->name : "";
  info->durationMs = static_cast<int64_t>(static_cast<double>(context->duration) / 1000000 * 1000);
  info->bitRateKbps = static_cast<int32_t>(context->bit_rate / 1000);

  // Every stream is described, also those listed under a program (MPEG-TS), so such
  // inputs do not end up with an empty text.
  text.clear();
  for (unsigned i = 0; i < context->nb_streams; ++i) {
    AppendStreamInfo(text, context, static_cast<int>(i));
    text += "\n";
  }
  if (!text.empty()) text.pop_back();
  return info;
}

}  // namespace vidora::capture
