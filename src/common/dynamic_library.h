#ifndef ZEPH_COMMON_DYNAMIC_LIBRARY_H
#define ZEPH_COMMON_DYNAMIC_LIBRARY_H

// Shared libraries loaded at run time: every symbol bound at once, none added to the
// process's global scope.
void* DY_LoadLibrary(const char* path);
// The symbol's address, null when it is missing or the library is null.
void* DY_GetProcAddress(void* library, const char* name);
// 0 for a null handle, else dlclose's answer.
int DY_FreeLibrary(void* library);

#endif  // ZEPH_COMMON_DYNAMIC_LIBRARY_H
