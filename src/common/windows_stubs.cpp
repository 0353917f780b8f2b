#include "common/windows_stubs.h"

int FindProcessEx(const wchar_t*) { return 0; }
bool FindAllProcessEx(QMap<QString, QString>&) { return false; }
QString GetProcessImageName(int) { return {}; }
QString GetProcessProductName(int) { return {}; }
QString GetProcessNameViaWMI(int) { return {}; }
QString GetFileVersionProductName(const std::wstring&) { return {}; }
bool GetRealWindowsVersion(int&, int&, int&) { return false; }
bool IsWindows10_1909OrGreater() { return false; }
bool IsWindows7() { return false; }
QString getSystemDirectory() { return {}; }
bool isKB2670838InstalledByFileVersion() { return false; }
int SetGpuPreferenceForCurrentProcess(int) { return 0; }
void AdjustPrivileges() {}
