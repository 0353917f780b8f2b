// Under ZEPH_SANITIZE=thread: libpulse is not built with ThreadSanitizer, and its shared
// memory ring buffer and free lists synchronise through atomics that TSan cannot see, so it
// reports races inside libpulse between two streams' main-loop threads. Our own code is
// still checked: only frames inside the PulseAudio libraries are suppressed. The sanitizer
// runtime finds this hook in the program, so it must be visible.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
  return "race:libpulsecommon-16.1.so\n"
         "race:libpulse.so.0\n";
}
