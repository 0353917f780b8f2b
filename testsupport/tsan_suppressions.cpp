// ThreadSanitizer suppressions linked into every test program of a thread-sanitized build.
//
// Debian's FFmpeg, libpulse, libmosquitto, Mesa and Qt are not built with the sanitizer: their reference
// counts, codec threads, sound-server ring buffers, rasteriser workers and Qt's event queues
// (posted events, queued calls, the D-Bus and X11 connection threads, QNetworkAccessManager's
// HTTP thread, libdbus and the glib
// event loop under them, QtTest's watchdog thread) synchronise through atomics and futexes
// the sanitizer cannot see, so reports whose stacks pass through them are false positives;
// libdbus also takes its own locks in both orders on its connection thread. glibc guards
// its time-zone state (tzset, reached through Qt's file times from settings reads on
// several threads) with an internal lock the sanitizer cannot see either. QtWebEngine's
// Chromium runs its own uninstrumented thread pools and message loops inside
// libQt6WebEngineCore, with the same kind of hand-overs, and leaves pool threads it has
// finished unjoined when the profile goes at exit. Our own hand-overs stay fully
// checked. The sanitizer runtime looks this hook up in the program.
extern "C" __attribute__((used, visibility("default"))) const char* __tsan_default_suppressions() {
  return "race:libavcodec.so\n"
         "race:libavutil.so\n"
         "race:libavformat.so\n"
         "race:libswscale.so\n"
         "race:libswresample.so\n"
         "race:libpulsecommon\n"
         "race:libpulse.so.0\n"
         "race:libmosquitto.so.1\n"
         "race:swrast_dri.so\n"
         "race:libLLVM\n"
         "race:libQt6Core.so\n"
         "race:libQt6DBus.so\n"
         "race:libQt6Gui.so\n"
         "race:libQt6Network.so\n"
         "race:libQt6XcbQpa.so\n"
         "race:libQt6WebEngineCore.so\n"
         "thread:libQt6WebEngineCore.so\n"
         "race:libdbus-1.so\n"
         "race:libglib-2.0.so\n"
         "race:tzset_internal\n"
         "deadlock:libdbus-1.so\n"
         "called_from_lib:libQt6Test.so\n";
}
