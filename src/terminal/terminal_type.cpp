// Checking the terminal type before curses starts, so an unknown one gives a clear message.
#include <unistd.h>

#include "console/printable_text.h"
#include "terminal/terminal_parts.h"

// Last: term.h defines macros named like common words (columns, lines, bell).
#include <curses.h>
#include <term.h>

void checkTerminalType(const char* term) {
    if (term == nullptr || *term == '\0') {
        throw TerminalUnavailable{
            "pocketchanger: TERM is not set, so the terminal type is unknown"};
    }
    int status = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != OK) {
        throw TerminalUnavailable{"pocketchanger: unknown terminal type \"" + printableText(term) +
                                  "\""};
    }
    char* move = tigetstr("cup");
    bool canMove = move != nullptr && move != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!canMove) {
        throw TerminalUnavailable{"pocketchanger: terminal type \"" + printableText(term) +
                                  "\" cannot place the cursor"};
    }
}
