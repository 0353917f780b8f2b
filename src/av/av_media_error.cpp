#include "av/av_media_error.h"

#include <QCoreApplication>

#include <array>
#include <utility>

#include "config/settings.h"

namespace {

// Source texts of the codes users may see; the rest show no text of their own.
constexpr std::array<std::pair<int, const char*>, 47> kTexts{{
    {1, "媒体文件打开失败"},
    {2, "视频流编码格式无效"},
    {3, "视频流解码器创建失败"},
    {4, "视频流解码器打开失败"},
    {6, "视频解码帧获取失败"},
    {7, "视频解码帧信息获取失败"},
    {8, "视频源帧尺寸异常"},
    {9, "视频源修正后尺寸异常"},
    {11, "视频渲染 Host 不可用"},
    {19, "视频上屏绘制对象创建失败"},
    {20, "视频上屏水印对象创建失败"},
    {28, "视频解码帧释放失败"},
    {51, "音频流编码格式无效"},
    {52, "音频流解码器创建失败"},
    {53, "音频流解码器打开失败"},
    {54, "解码错误"},
    {55, "音频解码帧获取失败"},
    {56, "音频解码帧信息获取失败"},
    {57, "音频解码帧参数异常"},
    {58, "音频播放帧参数异常"},
    {59, "音频重采样器创建失败"},
    {60, "音频重采样器打开失败"},
    {61, "音频重采样失败"},
    {63, "音频输出设备创建失败"},
    {64, "音频帧处理错误次数超过阈值"},
    {65, "未知音频输出错误"},
    {67, "媒体子任务投递失败"},
    {106, "媒体子任务无效"},
    {107, "同类型媒体子任务已经存在"},
    {108, "媒体子任务不匹配"},
    {109, "屏幕墙渲染 Host 不可用"},
    {110, "屏幕墙窗口 Surface 不可用"},
    {111, "屏幕墙渲染目标尺寸异常"},
    {112, "屏幕墙渲染目标创建失败"},
    {113, "屏幕墙渲染目标尺寸调整失败"},
    {114, "屏幕墙黑底纹理创建失败"},
    {115, "屏幕墙黑底纹理上传失败"},
    {116, "屏幕墙绘制对象创建失败"},
    {117, "屏幕墙绘制开始失败"},
    {118, "屏幕墙裁剪区域设置失败"},
    {119, "屏幕墙绘制失败"},
    {120, "屏幕墙绘制结束失败"},
    {123, "屏幕墙渲染提交失败"},
    {124, "解码器处理超时"},
    {125, "检测到当前显卡调度优先级设置与此电脑不兼容，请选择较低等级"},
    {127, "显卡显存不足，请减少投屏数量或关闭占用显存的程序后重试"},
    {0, nullptr},
}};

QString translated(const char* source) {
  return QCoreApplication::translate("AVMediaError", source);
}

}  // namespace

QString avErrorString(AVMediaError code, bool hardwareDecodeEnabled) {
  if (code == kAVMediaErrorHardwareDecode) {
    return translated(hardwareDecodeEnabled ? "解码错误，请关闭硬解码并重试" : "解码错误");
  }
  for (const auto& [value, text] : kTexts) {
    if (text != nullptr && value == code) return translated(text);
  }
  return {};
}

QString avErrorString(AVMediaError code) {
  const bool hardwareDecode = code == kAVMediaErrorHardwareDecode &&
                              Settings::instance()->getCastscreenSettingHardDecode();
  return avErrorString(code, hardwareDecode);
}
