// SPDX-License-Identifier: GPL-3.0-or-later
/* The reference for start-up and memory: a plain C curses program that draws the game's first
   screen, the setup screen, in its colours, and waits in getch without a timeout. Its text is
   copied here by hand: it shares no code with the game. */
#include <curses.h>
#include <locale.h>
#include <stdio.h>
#include <time.h>

/* Colour pairs, by what they draw. */
enum { title = 1, byline, date, question, hint };

static void put(int pair, int row, int column, const char* text) {
    attrset(COLOR_PAIR(pair));
    mvaddstr(row - 1, column - 1, text);
}

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    curs_set(0);
    start_color();
    /* Light red where the terminal has sixteen colours, as the game shows it. */
    short bright = COLORS >= 16 ? 8 : 0;
    init_pair(title, COLOR_CYAN, COLOR_BLACK);
    init_pair(byline, COLOR_YELLOW, COLOR_BLACK);
    init_pair(date, COLOR_GREEN, COLOR_BLACK);
    init_pair(question, (short)(COLOR_RED + bright), COLOR_BLACK);
    init_pair(hint, COLOR_RED, COLOR_BLACK);

    time_t now = time(NULL);
    struct tm local;
    localtime_r(&now, &local);
    char today[40];
    snprintf(today, sizeof today, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
             local.tm_year + 1900);

    put(title, 1, 33, "Pocketchanger");
    put(byline, 2, 30, "by Quorvin Ashtrell");
    put(date, 3, 35, today);
    put(question, 12, 1, "How many players in this game (1-4)? ");
    put(hint, 24, 1, "ESC - Exit to DOS                           ");
    refresh();

    /* Esc ends it, as it ends the game at this prompt; so does the end of input. */
    int key;
    do {
        key = getch();
    } while (key != 27 && key != ERR);
    endwin();
    return 0;
}
