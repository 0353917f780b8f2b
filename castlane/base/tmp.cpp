#include "zephcc/zephcc_export.h"
ZEPHCC_EXPORT int castlaneTmp() { return 1; }
