// bubble: the in-place ascending sort of heapbubble, on its own so that it can be tried
// on any array.
#ifndef HEAPBUBBLE_BUBBLE_H
#define HEAPBUBBLE_BUBBLE_H

// Sorts the first `count` ints at `elements` ascending; a count below 2 touches nothing.
void bubble(int *elements, int count);

#endif
