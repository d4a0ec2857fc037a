// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games on scripted keys, with the game record and the screen checked between turns.
#include "support/watched_game.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "board/board.h"
#include "console/picture.h"
#include "program/program.h"
#include "screen_parts/exit_on_escape.h"
#include "screen_parts/layout.h"
#include "setup/name_entry.h"
#include "setup/setup_screen.h"
#include "support/screen_text.h"
#include "turn/turn.h"

bool isKnownExtendedKey(const KeyPress& key) {
    return isExtended(key) && std::find(knownScanCodes.begin(), knownScanCodes.end(),
                                        static_cast<unsigned char>(key[1])) != knownScanCodes.end();
}

void WatchingPlatform::present(const Screen& screen, const CursorView& cursor) {
    beforeLastPresentation_ = lastScreen;
    readsAtLastPresentation_ = keysRead;
    ScriptedPlatform::present(screen, cursor);
}

KeyPress WatchingPlatform::readKey() {
    KeyPress key = ScriptedPlatform::readKey();
    keyBeforeLast = std::exchange(lastKey, key);
    if (key.size() == 1 && ((key[0] >= '0' && key[0] <= '9') || key[0] == '.')) {
        longestTypedAmount = std::max(longestTypedAmount, ++typedAmount_);
    } else if (key == "\b") {
        typedAmount_ = std::max(0, typedAmount_ - 1);
    } else if (key == "\r") {
        typedAmount_ = 0;
    }
    return key;
}

// A presentation made after the last key was read, on the way out, shows a later screen than
// the one the player answered.
const Screen& WatchingPlatform::screenAtLastKey() const {
    return readsAtLastPresentation_ == keysRead ? beforeLastPresentation_ : lastScreen;
}

namespace {

enum class Phase { Setup, Names, Play, Winner };

constexpr std::size_t mostFaults = 20;
constexpr float bankPayment = 5.00f;
constexpr float moneyTolerance = 1e-3f;
constexpr std::string_view winningQuestion = "What would you like the winning score to be? ";
constexpr std::string_view breakPrompt = "Hit any key to return to system";
// An answer longer than this runs over the message box's right wall; typing is not limited,
// so the board may then be drawn over.
constexpr int longestAnswerInBox = 12;

bool isBoxCharacter(unsigned char code) {
    constexpr std::array<unsigned char, 11> box{179, 180, 191, 192, 193, 194,
                                                195, 196, 197, 217, 218};
    return std::find(box.begin(), box.end(), code) != box.end();
}

// The foregrounds the game draws in, always on background 0; 21 is the only blinking one.
bool isGameColour(const Cell& cell) {
    constexpr unsigned steady = 1u << 0 | 1u << 2 | 1u << 3 | 1u << 4 | 1u << 6 | 1u << 7 |
                                1u << 11 | 1u << 12 | 1u << 13 | 1u << 14 | 1u << 15;
    if (cell.background != 0 || cell.foreground > 15) {
        return false;
    }
    return cell.blink ? cell.foreground == 5 : (steady >> cell.foreground & 1u) != 0;
}

// What a square may do to the money, in stakes; a negative count is a charge that stops at 0.
std::vector<int> stakesPaidBy(Place place) {
    switch (place) {
        case Place::Bank:
            return {0};
        case Place::BonusRoom:
            return {1};
        case Place::Lottery:
            return {0, 1, 2, 3};
        default:
            return {2, -1};
    }
}

std::string describe(const KeyPress& key) {
    std::string text;
    for (unsigned char c : key) {
        text += (text.empty() ? "" : ",") + std::to_string(c);
    }
    return "key " + (text.empty() ? std::string("none") : text);
}

bool rowStartsWith(const Screen& screen, int row, std::string_view text) {
    return textAt(screen, row, 1, static_cast<int>(text.size())) == text;
}

bool screenHolds(const Screen& screen, std::string_view text) {
    for (int row = 1; row <= screenRows; ++row) {
        if (rowText(screen, row).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The faults found by one check, in the order found.
struct Faults {
    std::vector<std::string> found;
    void add(bool wrong, const std::string& what) {
        if (wrong) {
            found.push_back(what);
        }
    }
};

void addOptionFaults(Faults& faults, const GameOptions& options) {
    faults.add(options.playerCount < 1 || options.playerCount > playerSlots,
               "playerCount " + std::to_string(options.playerCount));
    const float amount = options.winningAmount;
    faults.add(!(amount == 100.0f || (amount >= 20.0f && amount <= 999.0f)),
               "winningAmount " + std::to_string(amount));
    faults.add(!includesAnyKind(options), "no problem kind is on");
}

void addPlayerFaults(Faults& faults, const GameState& state) {
    for (int slot = 1; slot <= playerSlots; ++slot) {
        const Player& player = playerInSlot(state, slot);
        const std::string who = "slot " + std::to_string(slot) + " ";
        faults.add(!(player.money >= 0.0f) || !std::isfinite(player.money),
                   who + "money " + std::to_string(player.money));
        faults.add(player.square < 1 || player.square > boardSquareCount,
                   who + "square " + std::to_string(player.square));
        const auto token = static_cast<unsigned char>(player.token);
        faults.add(token != slotTokens[slot - 1], who + "token " + std::to_string(token));
        const auto length = player.name.size();
        faults.add(slot <= state.options.playerCount && (length < 1 || length > 10),
                   who + "name of " + std::to_string(length) + " characters");
    }
    faults.add(state.currentPlayer < 1 || state.currentPlayer > state.options.playerCount,
               "currentPlayer " + std::to_string(state.currentPlayer));
}

// A charge of the stake may only take the money down to 0.
void addMoneyFault(Faults& faults, const Player& was, const Player& now, int total, float stake) {
    const float paid = was.square + total > boardSquareCount ? bankPayment : 0.0f;
    const float start = was.money + paid;
    for (int stakes : stakesPaidBy(placeOf(now.square))) {
        const float expected = std::max(0.0f, start + static_cast<float>(stakes) * stake);
        if (std::fabs(now.money - expected) <= moneyTolerance) {
            return;
        }
    }
    faults.add(true, "money went from " + std::to_string(was.money) + " to " +
                         std::to_string(now.money) + " on square " + std::to_string(now.square) +
                         " with a stake of " + std::to_string(stake));
}

}  // namespace

std::vector<std::string> recordFaults(const GameState& state, bool setupDone, bool inGame) {
    Faults faults;
    if (setupDone) {
        addOptionFaults(faults, state.options);
    }
    if (inGame) {
        addPlayerFaults(faults, state);
    }
    for (int die : {state.dieOne, state.dieTwo}) {
        faults.add(die < 1 || die > 6, "die " + std::to_string(die));
    }
    const float cents = std::round(state.stake * 100.0f);
    faults.add(cents < 16.0f || cents > 75.0f || cents / 100.0f != state.stake,
               "stake " + std::to_string(state.stake));
    return faults.found;
}

std::vector<std::string> screenFaults(const Console& console, const CursorView& shown) {
    Faults faults;
    const Screen& screen = console.screen();
    for (int i = 0; i < screenRows * screenColumns; ++i) {
        const Cell& cell = screen.cells[static_cast<std::size_t>(i)];
        if (!isGameColour(cell)) {
            faults.add(true, "cell " + std::to_string(i / screenColumns + 1) + "," +
                                 std::to_string(i % screenColumns + 1) + " in colour " +
                                 std::to_string(cell.foreground) + (cell.blink ? " blinking" : "") +
                                 " on " + std::to_string(cell.background));
            break;
        }
    }
    const int row = console.cursorRow();
    const int column = console.cursorColumn();
    faults.add(row < 1 || row > screenRows || column < 1 || column > screenColumns + 1,
               "cursor at " + std::to_string(row) + "," + std::to_string(column));
    faults.add(
        shown.row < 1 || shown.row > screenRows || shown.column < 1 || shown.column > screenColumns,
        "text cursor shown at " + std::to_string(shown.row) + "," + std::to_string(shown.column));
    return faults.found;
}

std::vector<std::string> turnFaults(const GameState& before, const GameState& after, bool won) {
    Faults faults;
    const int slot = before.currentPlayer;
    for (int other = 1; other <= playerSlots; ++other) {
        const Player& was = playerInSlot(before, other);
        const Player& now = playerInSlot(after, other);
        faults.add(other != slot && (was.money != now.money || was.square != now.square ||
                                     was.name != now.name || was.token != now.token),
                   "slot " + std::to_string(other) + " changed in the turn of slot " +
                       std::to_string(slot));
    }
    const Player& was = playerInSlot(before, slot);
    const Player& now = playerInSlot(after, slot);
    const int total = after.dieOne + after.dieTwo;
    const int square = (was.square - 1 + total) % boardSquareCount + 1;
    faults.add(now.square != square, "a roll of " + std::to_string(total) + " from square " +
                                         std::to_string(was.square) + " reached square " +
                                         std::to_string(now.square));
    addMoneyFault(faults, was, now, total, after.stake);
    const float goal = after.options.winningAmount;
    faults.add(won != (now.money >= goal), std::string(won ? "won" : "did not win") + " with " +
                                               std::to_string(now.money) + " of " +
                                               std::to_string(goal));
    const int next = won ? slot : slot % after.options.playerCount + 1;
    faults.add(after.currentPlayer != next, "slot " + std::to_string(after.currentPlayer) +
                                                " plays after slot " + std::to_string(slot));
    return faults.found;
}

namespace {

struct Watch {
    GameState& state;
    Console& console;
    WatchingPlatform& platform;
    WatchReport report{};
    LessonRecord lesson{};
    Phase phase = Phase::Setup;
    int turnOfGame = 0;
    std::vector<std::pair<int, Cell>> fixedCells{};  // cells that play never changes

    void fault(const std::string& what) {
        if (report.faults.size() < mostFaults) {
            report.faults.push_back("game " + std::to_string(report.games) + ", turn " +
                                    std::to_string(turnOfGame) + ": " + what);
        }
    }
    void faults(const std::vector<std::string>& found) {
        for (const std::string& what : found) {
            fault(what);
        }
    }

    bool playing() const { return phase == Phase::Play || phase == Phase::Winner; }

    // A name holding a code that acts when printed draws wherever its codes send the cursor,
    // so the checks of fixed screen areas do not apply to its game.
    bool namesArePlain() const {
        for (int slot = 1; slot <= state.options.playerCount; ++slot) {
            for (unsigned char c : playerInSlot(state, slot).name) {
                if (actsWhenPrinted(c)) {
                    return false;
                }
            }
        }
        return true;
    }

    void checkRecord() { faults(recordFaults(state, phase != Phase::Setup, playing())); }

    void takeFixedCells() {
        fixedCells.clear();
        const Screen& screen = console.screen();
        for (int row = 1; row <= screenRows; ++row) {
            for (int column = 1; column <= screenColumns; ++column) {
                const Cell& cell = screen.at(row, column);
                const bool board =
                    row >= 4 && row <= scrollingRows && isBoxCharacter(cell.character);
                if (row == 1 || row == screenRows || board) {
                    fixedCells.emplace_back((row - 1) * screenColumns + (column - 1), cell);
                }
            }
        }
    }

    void checkScreen(bool fixedAreas) {
        faults(screenFaults(console, platform.lastCursor));
        if (!fixedAreas || !playing() || !namesArePlain() ||
            platform.longestTypedAmount > longestAnswerInBox) {
            return;
        }
        for (const auto& [index, cell] : fixedCells) {
            if (console.screen().cells[static_cast<std::size_t>(index)] != cell) {
                fault("board cell " + std::to_string(index / screenColumns + 1) + "," +
                      std::to_string(index % screenColumns + 1) + " was overwritten");
                return;
            }
        }
    }

    // The mover's status entry shows the name and the new money once the turn has redrawn it.
    void checkStatusLine(int slot) {
        const Player& player = playerInSlot(state, slot);
        if (!namesArePlain() || player.money >= 1000.0f) {
            return;  // such an entry is too wide for its picture, and so for its place
        }
        const std::string entry =
            player.name + " - " + formatPicture("$###.##", static_cast<double>(player.money));
        const int row = slot <= 2 ? 2 : 3;
        const int column = slot % 2 == 1 ? 1 : 70 - static_cast<int>(player.name.size());
        const std::string shown =
            textAt(console.screen(), row, column, static_cast<int>(entry.size()));
        if (shown != entry) {
            fault("status of slot " + std::to_string(slot) + " shows \"" + shown + "\" for \"" +
                  entry + "\"");
        }
    }

    // Esc is ignored on the win screen, erases the winning-amount line and is no pick in the
    // lottery; every other prompt ends the program on it.
    bool escapeHonoured(const Screen& seen) const {
        switch (phase) {
            case Phase::Winner:
                return false;
            case Phase::Setup:
                return !rowStartsWith(seen, layout::setup::questionRow, winningQuestion);
            case Phase::Names:
                return true;
            case Phase::Play:
                break;
        }
        if (!namesArePlain()) {
            return true;  // such a name may have drawn over the lottery's texts
        }
        const bool lottery = textAt(seen, 11, 44, 12) == "THE LOTTERY!";
        const bool drawn = textAt(seen, 16, 41, 19) == "Winning numbers are";
        return !lottery || drawn;
    }

    void checkWayOut(const ProgramExit& exit) {
        if (exit.status != 0) {
            fault("exit status " + std::to_string(exit.status));
        }
        const Screen& seen = platform.screenAtLastKey();
        const bool afterBreak = phase == Phase::Setup &&
                                platform.keyBeforeLast == KeyPress(1, keycode::ctrlC) &&
                                screenHolds(seen, breakPrompt);
        if (afterBreak) {
            return;
        }
        if (!isEscape(platform.lastKey)) {
            fault("the program ended on " + describe(platform.lastKey));
            return;
        }
        if (!escapeHonoured(seen)) {
            fault("Esc ended the program at a prompt that ignores it");
        }
        const Screen& screen = console.screen();
        const Cell blank{' ', 7, false, 0};
        const bool cleared = std::all_of(screen.cells.begin(), screen.cells.end(),
                                         [&](const Cell& cell) { return cell == blank; });
        if (!cleared || console.cursorRow() != 1 || console.cursorColumn() != 1) {
            fault("Esc left a screen that is not cleared in colour 7 on 0");
        }
    }

    void playGame() {
        phase = Phase::Names;
        checkRecord();
        runNameEntry(state, console);
        startGame(state, lesson, console);
        phase = Phase::Play;
        ++report.games;
        turnOfGame = 0;
        platform.longestTypedAmount = 0;
        takeFixedCells();
        checkRecord();
        checkScreen(true);
        for (bool won = false; !won;) {
            const GameState before = state;
            ++turnOfGame;
            won = playTurn(state, lesson, console);
            ++report.turns;
            checkRecord();
            checkScreen(true);
            faults(turnFaults(before, state, won));
            checkStatusLine(before.currentPlayer);
            report.turnsEndingAtZero += playerInSlot(state, before.currentPlayer).money == 0.0f;
        }
        ++report.wins;
        phase = Phase::Winner;
        showWinner(state, console);
        ++report.setupsAfterWin;
    }

    void run() {
        try {
            for (;;) {
                phase = Phase::Setup;
                state.options = askOptions(console);
                playGame();
            }
        } catch (const ScriptEnd&) {
            checkRecord();
            checkScreen(true);
        } catch (const ProgramExit& exit) {
            report.exited = true;
            checkRecord();
            checkScreen(false);
            checkWayOut(exit);
        } catch (const std::exception& error) {
            fault(std::string("unexpected exception: ") + error.what());
        } catch (...) {
            fault("unexpected exception");
        }
    }
};

}  // namespace

WatchReport watchProgram(GameState& state, Console& console, WatchingPlatform& platform) {
    Watch watch{state, console, platform};
    watch.run();
    return watch.report;
}
