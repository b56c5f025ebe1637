// Module attack of queens: whether a queen already placed attacks a cell. Only the cell's
// row and the rows above it hold queens while the board is filled from the top.
#include "queens.h"

int attack(struct settings *s, int row, int column) {
    int n = s->bordersize;
    for (int r = row; r >= 0; --r) {
        if (s->board[r][column] != 0) return 1;
    }
    for (int r = row, c = column; r >= 0 && c >= 0; --r, --c) {
        if (s->board[r][c] != 0) return 1;
    }
    for (int r = row, c = column; r >= 0 && c < n; --r, ++c) {
        if (s->board[r][c] != 0) return 1;
    }
    return 0;
}
