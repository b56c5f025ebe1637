// Forwards to this library's private copy of the text console layer.
#include "second_instance.h"

#include "conio.h"
#include "platform/console_api.h"

namespace second_instance {

void gotoxy(int x, int y) { ::gotoxy(x, y); }
void textcolor(int color) { ::textcolor(color); }

int foreground_after_highvideo() {
    ::highvideo();
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info);
    return info.wAttributes & 15;
}

}  // namespace second_instance
