// Mesa's software rasteriser synchronises its worker threads inside the driver, which the
// thread sanitizer cannot see; its reports there are not about our code.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
  return "race:swrast_dri.so\n"
         "race:libLLVM\n";
}
