#ifndef ZEPH_TESTS_MEDIA_MANAGER_WIDGET_APPLICATION_H
#define ZEPH_TESTS_MEDIA_MANAGER_WIDGET_APPLICATION_H

namespace media_manager_test {

// A widget application on the offscreen platform (unless the run names another), made once
// per test program and kept to its end.
void ensureWidgetApplication();

}  // namespace media_manager_test

#endif  // ZEPH_TESTS_MEDIA_MANAGER_WIDGET_APPLICATION_H
