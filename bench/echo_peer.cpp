// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for key latency: a plain program that echoes each byte it reads, in raw mode.
#include <termios.h>
#include <unistd.h>

int main() {
    termios mode{};
    if (tcgetattr(STDIN_FILENO, &mode) == 0) {
        cfmakeraw(&mode);
        tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    }
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(STDIN_FILENO, buffer, sizeof buffer)) > 0) {
        if (write(STDOUT_FILENO, buffer, static_cast<size_t>(n)) != n) {
            return 1;
        }
    }
    return 0;
}
