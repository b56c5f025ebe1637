// The operations of queens, one module each, all working on the settings record.
#ifndef QUEENS_QUEENS_H
#define QUEENS_QUEENS_H

#include "settings.h"

// Where the board's top-left cell (column A, rank n) stands on the screen, as gotoxy takes
// it; the border runs one cell outside the board.
constexpr int kBoardLeft = 55;
constexpr int kBoardTop = 6;
// The character of the shaded board cells (code page 437 medium shade); the others hold 0.
constexpr int kShade = 177;

// Clears the screen and draws the frame of menu bar, panels and status panel.
void box(void);
// Blanks the left panel (side 0) or the right panel (any other side).
void clrbox(int side);
// Shows the main menu and carries out one choice: 0 for Exit, else the key ('c' or 'o').
int menu(struct settings *s);
// The options dialog, until its exit key.
void options(struct settings *s);
// The file name dialog: drive letter and name, stored in s->file.
void filename(struct settings *s);
// Draws the empty board of the current size in the right panel.
void chessboard(struct settings *s);
// Writes the status panel: item 0 all labels and values, 1 to 6 one value.
void state(struct settings *s, int item);
// Fills the board from `row` down and counts every complete placement.
void calculate(struct settings *s, int row);
// 1 when a queen in `row` or above attacks the cell (row, column), else 0.
int attack(struct settings *s, int row, int column);
// Draws the queens of the board in cyan.
void psolution(struct settings *s);

#endif
