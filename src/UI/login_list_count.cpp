#include "UI/login_list_count.h"

#include <atomic>

namespace {
std::atomic<int> g_loginListCount{0};
}  // namespace

int loginListCount() { return g_loginListCount.load(); }
void setLoginListCount(int count) { g_loginListCount.store(count); }
