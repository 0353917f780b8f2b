// The names the shared library exports, looked up the way a host's loader does: each must
// resolve to a definition inside libVidora_2 itself, and the library's internal helpers must
// not be reachable by name.

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

const char* const kExported[] = {
    "Decoder_Create",
    "Decoder_Release",
    "Decoder_Close",
    "Decoder_SetDevice",
    "Decoder_TryGrabFrame",
    "Decoder_GetFrameInfo",
    "Decoder_GetNativeFrameInfo",
    "Decoder_FrameLock",
    "Decoder_FrameUnlock",
    "Decoder_FrameRelease",
    "Decoder_SwitchSoftwareFrames",
    "Decoder_SetTimeoutThresholdMs",
    "Decoder_GetTimeout",
    "Decoder_GetErrorTable",
    "Decoder_GetLastError",
    "Decoder_TestTimeout",
    "Decoder_TestDecodeError",
    "Decoder_OpenStream",
    "Decoder_SendPacket",
    "Decoder_SendStream",
    "Decoder_SendEndOfStream",
    "Decoder_Flush",
    "Decoder_GetCacheSize",
    "Decoder_GetCacheCount",
    "AudioPlayer_Create",
    "AudioPlayer_Release",
    "AudioPlayer_SetCallbackSamples",
    "AudioPlayer_SetCacheTime",
    "AudioPlayer_Open",
    "AudioPlayer_Run",
    "AudioPlayer_BytesFree",
    "AudioPlayer_Clear",
    "AudioPlayer_Write",
    "Resampler_Create",
    "Resampler_Release",
    "Resampler_Open",
    "Resampler_Close",
    "Resampler_Push",
    "Resampler_Get",
    "Resampler_Pop",
    "Resampler_Tempo",
    "Resampler_GetUnprocessedSamples",
    "Resampler_Clear",
    "Resampler_GetBytesPerSample",
    "CreateResampler",
    "ReleaseResampler",
    "OpenResampler",
    "CloseResampler",
    "ResamplePush",
    "ResampleGet",
    "ResamplePop",
    "ResampleTempo",
    "GetUnprocessedSamples",
    "ResampleClear",
    "GetBytesPerSample",
    "ResampleInputFormatVerify",
    "GetBytesNBSamples",
    "AudioVolume_Mixer",
    "MixAudioFormat",
    "_MixAudioFormat",
    "SetAudioDriver",
    "InitilizeAudio_AudioQueue2",
    "TerminateAudio_AudioQueue2",
    "CreatePlayer_AudioQueue2",
    "ReleasePlayer_AudioQueue2",
    "RunPlayer_AudioQueue2",
    "PausedAudioPlayer_AudioQueue2",
    "ClearPlayer_AudioQueue2",
    "GetPlayerHWSize_AudioQueue2",
    "GetPlayerParam_AudioQueue2",
    "InitilizeAudio_AudioUnit2",
    "TerminateAudio_AudioUnit2",
    "CreatePlayer_AudioUnit2",
    "ReleasePlayer_AudioUnit2",
    "RunPlayer_AudioUnit2",
    "PausedAudioPlayer_AudioUnit2",
    "ClearPlayer_AudioUnit2",
    "GetPlayerHWSize_AudioUnit2",
    "SCAtomic_CAS",
    "SCAtomic_CASPtr",
    "SCAtomic_Set",
    "SCAtomic_SetPtr",
    "SCAtomic_Add",
    "SCAtomic_Get",
    "SCAtomic_GetPtr",
    "SCMutex_Create",
    "SCMutex_Destroy",
    "SCMutex_Lock",
    "SCMutex_TryLock",
    "SCMutex_Unlock",
    "SCCondition_Create",
    "SCCondition_Destroy",
    "SCCondition_Signal",
    "SCCondition_Broadcast",
    "SCCondition_Wait",
    "SCCondition_WaitTimeout",
    "SCSemaphore_Create",
    "SCSemaphore_Destroy",
    "SCSemaphore_WaitTimeout",
    "SCSemaphore_Wait",
    "SCSemaphore_TryWait",
    "SCSemaphore_Value",
    "SCSemaphore_Post",
    "SemaphoreWait",
    "SemaphoreTryWait",
    "SemaphorePost",
    "SCThread_Create",
    "SCThread_Destroy",
    "SCThread_Terminate",
    "SCThread_WorkerCount",
    "SCThreadPool_Create",
    "SCThreadPool_PushJob",
    "SCThreadPool_TaskCount",
    "SCThreadPool_Close",
    "SCThreadPool_Destory",
    "InitializeUtility",
    "TerminateUtility",
    "SCLog",
    "SetLogCallback",
    "GetLogSem",
    "EnableLogFile",
    "EnableCallbackSem",
    "GetLogLevelName",
    "GetLogLevelNameStandard",
    "Memset",
    "Memcopy",
    "GetPlatformName",
    "ResetConfiguration",
    "Index2Format",
    "Format2Index",
    "Index2FormatStr",
    "Format2Str",
    "AddPixelFormatFilter",
    "RemovePixelFormatFilter",
    "GetOptions",
    "GetCameraCount",
    "GetCameraName",
    "GetCameraInfomation",
    "XRendererEx_Version",
    "XRendererEx_GraphicsAPI",
    "XRendererEx_EnableMSAA",
    "XRendererEx_GetMetalDevice",
    "XRendererEx_SetMetalDevice",
    "XRendererEx_Create",
    "XRendererEx_Destroy",
    "XRendererEx_Resize",
    "XRendererEx_GetSize",
    "XRendererEx_SetProjectionMode",
    "XRendererEx_SetOrthographic",
    "XRendererEx_GetSceneViewportSize",
    "XRendererEx_SetCameraPosition",
    "XRendererEx_GetCameraPosition",
    "XRendererEx_SetCameraRotation",
    "XRendererEx_GetCameraRotation",
    "XRendererEx_Clear",
    "XRendererEx_SetPosition",
    "XRendererEx_SetRotation",
    "XRendererEx_SetScaling",
    "XRendererEx_SetTilingOffset",
    "XRendererEx_SetMixColor",
    "XRendererEx_SetBehave",
    "XRendererEx_SetModel",
    "XRendererEx_SetColorSpace",
    "XRendererEx_SetSplitMode",
    "XRendererEx_EnableDepthTest",
    "XRendererEx_Draw",
    "XRendererEx_Present",
    "XRendererEx_Flush",
    "XRendererEx_GetRenderPassDescriptor",
    "XRendererEx_GetCommandBuffer",
    "XRendererEx_GetRenderCommandEncoder",
    "XRendererEx_RegisterMesh",
    "XRenderTargetEx_Create",
    "XRenderTargetEx_Destroy",
    "XRenderTargetEx_GetRenderTarget",
    "XRendererEx_SetRenderTarget",
    "XRendererEx_GetRenderTarget",
    "XRendererEx_MapBitmapData",
    "XRendererEx_UnmapBitmapData",
    "XTextureEx_Create",
    "XTextureEx_Destroy",
    "XTextureEx_Reset",
    "XTextureEx_Update",
    "XTextureEx_UpdateGraphicsTexture",
    "XTextureEx_UpdateColor",
    "XRendererEx_Rect",
    "ConvertColorSpace",
    "XMesh_LoadFromObj",
    "XMesh_Free",
    "XMemoryTexture_Load",
    "XMemoryTexture_Create",
    "XMemoryTexture_Destory",
    "XMemoryTexture_Update",
    "XMemoryTexture_Clear",
    "XMemoryTexture_Encoding",
    "XMemoryTexture_FreeEncodingData",
    "XText_RegisterFont",
    "XText_Create",
    "XText_Destroy",
    "XText_Load",
    // Stream capture interface, URL mode, library start and stop, frames, snapshots,
    // preview and the older audio player.
    "InitializeDozeduRuruduzEdi",
    "TerminateDozeduRuruduzEdi",
    "DozeduRuruduzEdiVersion",
    "CreateStreamCapture",
    "ReleaseStreamCapture",
    "SetHardwareDeviceContextCreateCallback",
    "SetAVPacketCallback",
    "SetInterruptCallback",
    "AsyncOpenStreamCapture",
    "OpenStreamCapture",
    "GetStreamCaptureOpenSem",
    "GetStreamCaptureInterruptSem",
    "CloseStreamCapture",
    "SetCaptureLoop",
    "SeekFastPercent",
    "SeekFastMs",
    "SeekMs",
    "SetStreamIndex",
    "GetStreamIndex",
    "GetMediaInfo",
    "SetOpenOptions",
    "TryGrabFrame",
    "TryGrabLastFrame",
    "TryGrabNextFrame",
    "FrameMoveToLast",
    "PushRawDataToCapture",
    "GetSubtitle",
    "GetPFCount",
    "SetExternTextureProcessCallback",
    "StreamCapture_Create",
    "StreamCapture_SetD3D11HWDeviceCtxCreate",
    "StreamCapture_AsyncOpen",
    "StreamCapture_Close",
    "StreamCapture_Release",
    "StreamCapture_SeekFastMs",
    "StreamCapture_SeekMs",
    "StreamCapture_TryGrabFrame",
    "StreamCapture_TryGrabLastFrame",
    "StreamCapture_TryGrabNextFrame",
    "StreamCapture_FrameMoveToLast",
    "LM_Initialize",
    "LM_Terminate",
    "Decoder_OpenUrl",
    "Decoder_SetPacketCallback",
    "Decoder_SetInterruptCallback",
    "Decoder_SeekFastMs",
    "Decoder_SeekMs",
    "CreateSCFrame",
    "ReleaseSCFrame",
    "ImageCopy",
    "HWImageToSWImage",
    "CreateFrameConvert",
    "ConvertFrame",
    "ReleaseFrameConvert",
    "SaveSCFrameToLocal",
    "MemoryAlignment",
    "BeginPreviewContext",
    "SetPreviewTargetTimestamp",
    "EndPreviewContext",
    "calculate_average_brightness",
    "ReleasePreviewThread",
    "ReleasePreview",
    "InitilizeAudioPlayer",
    "TerminateAudioPlayer",
    "CreateAudioPlayer",
    "ReleaseAudioPlayer",
    "SetAudioPlayerCallbackSamples",
    "AsyncOpenAudioPlayer",
    "OpenAudioPlayer",
    "GetAudioPlayerOpenSem",
    "GetAudioPlaySem",
    "CloseAudioPlayer",
    "PausedAudioPlayer",
    "ClearAudioPlayer",
    "PushToGlobalThreadPool",
    "lockSDL",
    "unlockSDL",
    "CreateByteArray",
    "ReleaseByteArray",
    "GetByteArraySize",
    "GetByteArrayData",
    "PushDataToByteArray",
    "RemoveRangeFromByteArray",
    "ClearByteArray",
    "InitilizeAudio_AudioQueue",
    "TerminateAudio_AudioQueue",
    "CreatePlayer_AudioQueue",
    "ReleasePlayer_AudioQueue",
    "RunPlayer_AudioQueue",
    "PausedAudioPlayer_AudioQueue",
    "ClearPlayer_AudioQueue",
    "GetPlayerHWSize_AudioQueue",
};

// Helpers that stay inside the library.
const char* const kInternal[] = {
    "PushToGlobalThreadPoolCore",
    "PushToGlobalThreadPoolCoreInternal",
    "lockHWBuffer",
    "unlockHWBuffer",
    "FuncExec",
    "create_player",
    "release_player",
    "GetAudioDevices",
    "GetCurrentAudioOutputDeviceName",
    "xsnprintf",
    "fs_filesize",
    "LoadObjModel",
    "GetMeidaInfoInternal",
    "av_get_legacy_mask_from_channel_layout",
    "write_to_memory",
    "AlphaBlend",
    "GetIntersection",
    "stbi_write_jpg_to_mem",
    "stbi_write_bmp_to_mem",
    "stbi_load",
    "stbtt_InitFont",
};

class AbiExports : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = dlopen(VIDORA_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    Dl_info info{};
    // Any export will do to find where the library was mapped.
    void* anchor = dlsym(library_, "Decoder_Create");
    ASSERT_NE(anchor, nullptr);
    ASSERT_NE(dladdr(anchor, &info), 0);
    base_ = info.dli_fbase;
  }
  void TearDown() override {
    if (library_ != nullptr) dlclose(library_);
  }

  // Whether name resolves to a definition in libVidora_2 (not in a library it depends on).
  bool definedInLibrary(const char* name) const {
    void* symbol = dlsym(library_, name);
    if (symbol == nullptr) return false;
    Dl_info info{};
    return dladdr(symbol, &info) != 0 && info.dli_fbase == base_;
  }

  void* library_ = nullptr;
  void* base_ = nullptr;
};

TEST_F(AbiExports, EveryInterfaceNameIsExported) {
  for (const char* name : kExported) EXPECT_TRUE(definedInLibrary(name)) << name;
}

TEST_F(AbiExports, InternalHelpersAreNotExported) {
  for (const char* name : kInternal) EXPECT_FALSE(definedInLibrary(name)) << name;
}

// A host written in C declares the functions from the interface tables and calls them
// through plain C function pointers; a few whose answers are fixed values.
TEST_F(AbiExports, CallsThroughLookedUpPointersAnswerAsDocumented) {
  using TextFn = const char* (*)(void);
  using LevelNameFn = const char* (*)(unsigned);
  using IntFn = int (*)(void);
  using ColorSpaceFn = int (*)(int, int);
  using BytesFreeFn = long long (*)(void*);
  using BytesPerSampleFn = int (*)(int);

  auto version = reinterpret_cast<TextFn>(dlsym(library_, "XRendererEx_Version"));
  auto graphicsApi = reinterpret_cast<IntFn>(dlsym(library_, "XRendererEx_GraphicsAPI"));
  auto levelName = reinterpret_cast<LevelNameFn>(dlsym(library_, "GetLogLevelNameStandard"));
  auto colorSpace = reinterpret_cast<ColorSpaceFn>(dlsym(library_, "ConvertColorSpace"));
  auto bytesFree = reinterpret_cast<BytesFreeFn>(dlsym(library_, "AudioPlayer_BytesFree"));
  auto bytesPerSample =
      reinterpret_cast<BytesPerSampleFn>(dlsym(library_, "Resampler_GetBytesPerSample"));
  ASSERT_TRUE(version && graphicsApi && levelName && colorSpace && bytesFree && bytesPerSample);

  EXPECT_STREQ(version(), "1.3.0");
  EXPECT_EQ(graphicsApi(), 3);
  EXPECT_STREQ(levelName(1), "WARNING  ");
  EXPECT_STREQ(levelName(0xFFFFFFFFu), "CRITICAL ");
  EXPECT_EQ(colorSpace(2, 1), 3);
  EXPECT_EQ(colorSpace(1, 9), 4);
  EXPECT_EQ(colorSpace(0, 5), 0);
  EXPECT_EQ(bytesFree(nullptr), 0);
  EXPECT_EQ(bytesPerSample(1), 2);
  EXPECT_EQ(bytesPerSample(3), 4);
}

}  // namespace
