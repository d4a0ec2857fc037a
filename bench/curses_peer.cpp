// The reference for start-up and memory: the same game drawn by a plain curses program, which
// waits for keys in getch without a timeout.
#include <curses.h>

#include <clocale>
#include <cwchar>

#include "console/console.h"
#include "console/cp437.h"
#include "game/game_state.h"
#include "program/program.h"
#include "terminal/cell_style.h"

namespace {

struct CursesPlatform : Platform {
    CursesPlatform() {
        std::setlocale(LC_ALL, "");
        initscr();
        raw();
        noecho();
        nonl();
        start_color();
        curs_set(0);
    }
    ~CursesPlatform() override { endwin(); }
    CursesPlatform(const CursesPlatform&) = delete;
    CursesPlatform& operator=(const CursesPlatform&) = delete;

    void present(const Screen& screen, const CursorView& cursor) override {
        for (int row = 1; row <= screenRows; ++row) {
            for (int column = 1; column <= screenColumns; ++column) {
                const Cell& cell = screen.at(row, column);
                wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.character)), 0};
                cchar_t shown{};
                setcchar(&shown, glyph, cell.blink ? A_BLINK : A_NORMAL, pairOf(cell), nullptr);
                mvadd_wch(row - 1, column - 1, &shown);
            }
        }
        curs_set(cursor.shape == CursorShape::Hidden ? 0 : 1);
        move(cursor.row - 1, cursor.column - 1);
        refresh();
    }
    KeyPress readKey() override {
        int key = getch();
        return key >= 0 && key < 256 ? KeyPress(1, static_cast<char>(key)) : KeyPress{};
    }
    void bell() override { beep(); }
    LocalTime now() override { return {}; }

  private:
    short pairOf(const Cell& cell) {
        int foreground = terminalColour(COLORS >= 16 ? cell.foreground : cell.foreground & 7);
        int background = terminalColour(cell.background & 7);
        auto pair = static_cast<short>(1 + foreground * 8 + background);
        if (!made_[pair]) {
            init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
            made_[pair] = true;
        }
        return pair;
    }
    bool made_[1 + 16 * 8] = {};
};

}  // namespace

int main() {
    CursesPlatform curses;
    try {
        Console console(curses);
        GameState state;
        runProgram(state, console);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
    return 0;
}
