// A second copy of the text console layer in its own shared library, as a program and the
// library it loads each hold one.
#ifndef TESTS_CONSOLE_SECOND_INSTANCE_H
#define TESTS_CONSOLE_SECOND_INSTANCE_H

#define SECOND_API __attribute__((visibility("default")))

namespace second_instance {
SECOND_API void gotoxy(int x, int y);
SECOND_API void textcolor(int color);
// Calls highvideo in this copy and reports the attribute the console then holds.
SECOND_API int foreground_after_highvideo();
}  // namespace second_instance

#endif
