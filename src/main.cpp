// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the command line, the terminal, and the run of games.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "game/game_state.h"
#include "program/command_line.h"
#include "program/program.h"
#include "terminal/terminal.h"

int main(int argc, char** argv) {
    CommandLine command = parseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc),
                                           POCKETCHANGER_VERSION);
    if (command.action != CommandAction::Play) {
        std::fputs(command.text.c_str(), command.status == 0 ? stdout : stderr);
        return command.status;
    }
    try {
        bool lines = command.lines || accessibleAsked(std::getenv("ACCESSIBLE"));
        TerminalPlatform terminal(lines ? Presentation::Lines : Presentation::Screen);
        Console console(terminal);
        GameState state;
        runProgram(state, console);
    } catch (const ProgramExit& exit) {
        return exit.status;
    } catch (const TerminalUnavailable& failure) {
        std::fprintf(stderr, "%s\n", failure.message.c_str());
        return 1;
    }
    return 0;
}
