#include "common/dynamic_library.h"

#include <dlfcn.h>

void* DY_LoadLibrary(const char* path) {
  if (path == nullptr) return nullptr;
  return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

void* DY_GetProcAddress(void* library, const char* name) {
  if (library == nullptr || name == nullptr) return nullptr;
  return dlsym(library, name);
}

int DY_FreeLibrary(void* library) {
  if (library == nullptr) return 0;
  return dlclose(library);
}
