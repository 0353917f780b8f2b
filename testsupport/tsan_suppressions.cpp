// ThreadSanitizer suppressions linked into every test program of a thread-sanitized build.
//
// Debian's FFmpeg, libpulse and Mesa are not built with the sanitizer: their reference
// counts, codec threads, sound-server ring buffers and rasteriser workers synchronise
// through atomics and locks the sanitizer cannot see, so reports whose stacks pass through
// them are false positives. Qt is not built with it either: QtTest's watchdog thread is
// joined through Qt's own wait condition, which the sanitizer cannot see, so the calls
// QtTest itself makes and that wait condition's destruction are left out. Our own
// hand-overs stay fully checked. The sanitizer runtime
// looks this hook up in the program.
extern "C" __attribute__((used, visibility("default"))) const char* __tsan_default_suppressions() {
  return "race:libavcodec.so\n"
         "race:libavutil.so\n"
         "race:libavformat.so\n"
         "race:libswscale.so\n"
         "race:libswresample.so\n"
         "race:libpulsecommon\n"
         "race:libpulse.so.0\n"
         "race:swrast_dri.so\n"
         "race:libLLVM\n"
         "race:QWaitCondition::~QWaitCondition\n"
         "called_from_lib:libQt6Test.so\n";
}
