#ifndef ZEPH_COMMON_WINDOWS_STUBS_H
#define ZEPH_COMMON_WINDOWS_STUBS_H

#include <QMap>
#include <QString>

#include <string>

// Process, system-version and privilege helpers that only do work on Windows. Here they
// answer fixed values (nothing found, false, empty) so callers link and behave alike.
int FindProcessEx(const wchar_t* name);
bool FindAllProcessEx(QMap<QString, QString>& processes);
QString GetProcessImageName(int pid);
QString GetProcessProductName(int pid);
QString GetProcessNameViaWMI(int pid);
QString GetFileVersionProductName(const std::wstring& path);
bool GetRealWindowsVersion(int& major, int& minor, int& build);
bool IsWindows10_1909OrGreater();
bool IsWindows7();
QString getSystemDirectory();
bool isKB2670838InstalledByFileVersion();
int SetGpuPreferenceForCurrentProcess(int preference);
void AdjustPrivileges();

#endif  // ZEPH_COMMON_WINDOWS_STUBS_H
