// Records its argument count and arguments, one per line, in $FAULTPOST_STUB_RECORD, and
// the "SigBlk:" line of its status (the signals it started with blocked) after them.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const char* record = std::getenv("FAULTPOST_STUB_RECORD");
  if (record == nullptr) return 1;
  const char* partial = std::getenv("FAULTPOST_STUB_PARTIAL");
  FILE* out = std::fopen(partial != nullptr ? partial : record, "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "%d\n", argc);
  for (int i = 0; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof(line), status) != nullptr) {
      if (std::strncmp(line, "SigBlk:", 7) == 0) std::fputs(line, out);
    }
    std::fclose(status);
  }
  std::fclose(out);
  if (partial != nullptr) std::rename(partial, record);  // the reader sees a whole record
  return 0;
}
