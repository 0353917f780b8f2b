#ifndef VIDORA_TESTS_ABI_C_LAYOUT_H
#define VIDORA_TESTS_ABI_C_LAYOUT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One size ("Record") or field offset ("Record.field") as the C compiler lays it out. */
typedef struct VidoraLayoutRow {
  const char* name;
  size_t value;
} VidoraLayoutRow;

/* The rows, ended by a row whose name is null. */
const VidoraLayoutRow* vidora_c_layout_rows(void);
int vidora_c_enum_size(void);

#ifdef __cplusplus
}
#endif

#endif /* VIDORA_TESTS_ABI_C_LAYOUT_H */
