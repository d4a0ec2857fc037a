// The terminal type's capabilities, read once from terminfo; the only user of curses' headers.
#include <langinfo.h>

#include <cstdlib>
#include <cstring>

#include "console/printable_text.h"
#include "terminal/terminal_parts.h"
#include "terminal/terminfo_padding.h"

// Last: term.h defines macros named like common words (columns, lines, bell).
#include <curses.h>
#include <term.h>

namespace {

bool flag(const char* name) {
    return tigetflag(name) > 0;
}

}  // namespace

void loadTerminfo(const char* term, int fd) {
    if (term == nullptr || *term == '\0') {
        throw TerminalUnavailable{
            "pocketchanger: TERM is not set, so the terminal type is unknown"};
    }
    int status = 0;
    if (setupterm(term, fd, &status) != OK) {
        throw TerminalUnavailable{"pocketchanger: unknown terminal type \"" + printableText(term) +
                                  "\""};
    }
    if (capability("cup") == nullptr) {
        unloadTerminfo();
        throw TerminalUnavailable{"pocketchanger: terminal type \"" + printableText(term) +
                                  "\" cannot place the cursor"};
    }
}

void unloadTerminfo() {
    if (cur_term != nullptr) {
        del_curterm(cur_term);
        cur_term = nullptr;
    }
}

TerminalFacts readTerminalFacts() {
    TerminalFacts facts;
    facts.colours = numericCapability("colors");
    facts.noColourVideo = numericCapability("ncv");
    facts.ansiColours = capability("setaf") != nullptr && capability("setab") != nullptr;
    facts.cgaColours = capability("setf") != nullptr && capability("setb") != nullptr;
    facts.blinkAttribute = capability("blink") != nullptr;
    facts.backColourErase = flag("bce");
    facts.autoMargins = flag("am");
    facts.lateWrap = flag("xenl");
    facts.lineDrawingSet = capability("smacs") != nullptr;
    if (const char* map = capability("acsc")) {
        facts.lineDrawingMap = map;
    }
    facts.cursorShapes = capability("Ss") != nullptr;
    facts.insideTmux = std::getenv("TMUX") != nullptr;
    facts.insideScreen = std::getenv("STY") != nullptr;
    facts.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    return facts;
}

const char* capability(const char* name) {
    char* text = tigetstr(name);
    return text == reinterpret_cast<char*>(-1) ? nullptr : text;
}

int numericCapability(const char* name) {
    int value = tigetnum(name);
    return value < 0 ? -1 : value;
}

void appendTerminfo(std::string& bytes, const char* text) {
    if (text != nullptr) {
        appendWithoutPadding(bytes, text);
    }
}

std::string terminfoText(const char* name) {
    std::string text;
    appendTerminfo(text, capability(name));
    return text;
}

std::string withParameters(const char* text, int first, int second) {
    std::string bytes;
    if (text != nullptr) {
        appendTerminfo(bytes, tiparm(text, first, second));
    }
    return bytes;
}
