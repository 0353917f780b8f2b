<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>操作失败</source>
        <translation>Operation failed</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>1280*720(通用/游戏)</source>
        <translation>1280*720 (General/Games)</translation>
    </message>
    <message>
        <source>跟随投屏画质</source>
        <translation>Follow the cast quality</translation>
    </message>
    <message>
        <source>手机屏幕尺寸</source>
        <translation>Phone screen size</translation>
    </message>
    <message>
        <source>电脑屏幕尺寸</source>
        <translation>Computer screen size</translation>
    </message>
    <message>
        <source>普通1M</source>
        <translation>Standard 1M</translation>
    </message>
    <message>
        <source>高清2M</source>
        <translation>HD 2M</translation>
    </message>
    <message>
        <source>蓝光4M</source>
        <translation>Blu-ray 4M</translation>
    </message>
    <message>
        <source>蓝光8M</source>
        <translation>Blu-ray 8M</translation>
    </message>
    <message>
        <source>原画录制</source>
        <translation>Original quality</translation>
    </message>
    <message>
        <source>投屏音源</source>
        <translation>Cast audio</translation>
    </message>
    <message>
        <source>系统声音&amp;麦克风</source>
        <translation>System sound &amp; microphone</translation>
    </message>
    <message>
        <source>系统声音</source>
        <translation>System sound</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>不录制声音</source>
        <translation>No sound</translation>
    </message>
    <message>
        <source>15分钟</source>
        <translation>15 minutes</translation>
    </message>
    <message>
        <source>30分钟</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>1小时</source>
        <translation>1 hour</translation>
    </message>
</context>
<context>
    <name>CDialogSettingsV2</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>账号安全</source>
        <translation>Account security</translation>
    </message>
    <message>
        <source>投屏设置</source>
        <translation>Cast settings</translation>
    </message>
    <message>
        <source>虚拟摄像头</source>
        <translation>Virtual camera</translation>
    </message>
    <message>
        <source>录制设置</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>常规</source>
        <translation>General</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>关于我们</source>
        <translation>About us</translation>
    </message>
</context>
<context>
    <name>settings_v2::AboutSettingsView</name>
    <message>
        <source>版本号: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>意见反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>《用户许可协议》</source>
        <translation>User License Agreement</translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation>Privacy Policy</translation>
    </message>
</context>
<context>
    <name>settings_v2::AccountSecurityView</name>
    <message>
        <source>账号安全</source>
        <translation>Account security</translation>
    </message>
    <message>
        <source>绑定的账号：</source>
        <translation>Bound accounts:</translation>
    </message>
    <message>
        <source>立即登录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>手机号：</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>立即绑定</source>
        <translation>Bind</translation>
    </message>
    <message>
        <source>微信：</source>
        <translation>WeChat:</translation>
    </message>
    <message>
        <source>安全设置：</source>
        <translation>Security settings:</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>登录管理</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>注销账号</source>
        <translation>Delete account</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>密码修改后，您需要重新登录</source>
        <translation>After changing the password you need to log in again</translation>
    </message>
    <message>
        <source>您可对登录过该账号的所有设备进行管理</source>
        <translation>Manage all devices that have logged into this account</translation>
    </message>
    <message>
        <source>注销账号不可恢复，所有数据将被删除</source>
        <translation>Deleting the account cannot be undone; all data will be deleted</translation>
    </message>
    <message>
        <source>退出当前登录账号</source>
        <translation>Log out of the current account</translation>
    </message>
    <message>
        <source>投屏隐私：</source>
        <translation>Cast privacy:</translation>
    </message>
    <message>
        <source>请根据您的使用情况，选择投屏隐私模式</source>
        <translation>Choose the cast privacy mode that fits your use</translation>
    </message>
    <message>
        <source>授权投屏模式</source>
        <translation>Authorised casting</translation>
    </message>
    <message>
        <source>投屏画面至本机时需要本机同意（iOS设备无需同意即可投屏）</source>
        <translation>Casting to this computer needs its consent (iOS devices cast without consent)</translation>
    </message>
    <message>
        <source>注：信任的账号投屏本机时无需本机同意</source>
        <translation>Note: trusted accounts cast to this computer without consent</translation>
    </message>
    <message>
        <source>局域网内自由投屏</source>
        <translation>Free casting in the LAN</translation>
    </message>
    <message>
        <source>局域网内设备可自由投屏本机，无需本机同意</source>
        <translation>Devices in the LAN cast to this computer freely, without consent</translation>
    </message>
    <message>
        <source>谨慎开启</source>
        <translation>Use with care</translation>
    </message>
    <message>
        <source>关闭网络投屏功能</source>
        <translation>Network casting off</translation>
    </message>
    <message>
        <source>本机作为投出画面设备，不接受任何网络投屏请求，除移动设备使用USB数据线投屏本机</source>
        <translation>This computer only sends its screen and accepts no network cast request; mobile devices can still cast over a USB cable</translation>
    </message>
    <message>
        <source>是否确定关闭网络投屏功能？</source>
        <translation>Turn network casting off?</translation>
    </message>
    <message>
        <source>关闭后，本机不接受任何网络投屏请求，除移动设备使用USB数据线投屏本机</source>
        <translation>Afterwards this computer accepts no network cast request; mobile devices can still cast over a USB cable</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>下次不再询问</source>
        <translation>Do not ask again</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>更换</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>解绑</source>
        <translation>Unbind</translation>
    </message>
    <message>
        <source>确定要解除微信绑定？</source>
        <translation>Unbind WeChat from this account?</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>Unbind</translation>
    </message>
</context>
<context>
    <name>settings_v2::RecordSettingsView</name>
    <message>
        <source>录制</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>自动录制功能：</source>
        <translation>Automatic recording:</translation>
    </message>
    <message>
        <source>投屏成功后自动开启录制功能</source>
        <translation>Start recording automatically when a cast succeeds</translation>
    </message>
    <message>
        <source>已连接设备投屏成功后自动开启画面录制功能（开启屏幕墙后自动录制功能将被禁用）</source>
        <translation>Recording starts when a connected device casts successfully (off while the screen wall is open)</translation>
    </message>
    <message>
        <source>录制文件存储：</source>
        <translation>Recording files:</translation>
    </message>
    <message>
        <source>录制文件保存至</source>
        <translation>Save recordings to</translation>
    </message>
    <message>
        <source>更改</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>请选择录制的保存目录</source>
        <translation>Choose the folder for recordings</translation>
    </message>
</context>
</TS>
