#include "rtmp/rtmp_media_server_ops.h"

namespace zephcastlane::rtmp {

RtmpMediaServerOps MakeDefaultMediaServerOps() {
  RtmpMediaServerOps ops;
  ops.available = true;
  ops.Initialize = MediaServer_Initialize;
  ops.SetStreamChangedCallback = MediaServer_SetStreamChangedCallback;
  ops.SetLogCallback = MediaServer_SetLogCallback;
  ops.SetPacketCallback = MediaServer_SetPacketCallback;
  ops.StartServer = MediaServer_StartServer;
  ops.GetRtmpPort = MediaServer_GetRtmpPort;
  ops.DisableStream = MediaServer_DisableStream;
  ops.AllowStream = MediaServer_AllowStream;
  ops.StopServer = MediaServer_StopServer;
  ops.Terminate = MediaServer_Terminate;
  return ops;
}

}  // namespace zephcastlane::rtmp
