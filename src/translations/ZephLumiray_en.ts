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
</TS>
