// The text-to-number paths of convert: the numbers read after the prompts and the standard
// conversions of the text, each saturating where the plain C one would overflow.
#ifndef EXERCISES_CONVERT_CONVERSIONS_H
#define EXERCISES_CONVERT_CONVERSIONS_H

// The text line of convert holds 111 characters and the terminator.
constexpr int kTextSize = 112;

// The text converted as atof (narrowed to float), atoi and atol (32 bits) do.
struct TextNumbers {
    float as_float;
    int as_int;
    int as_long;
};

TextNumbers convert_text(const char *text);

// Reads an int from standard input as "%d" does; a number beyond the int range gives its
// nearest end, and a failed read gives 0 and leaves the offending characters in the input.
int read_integer();

// Reads a double from standard input; a failed read gives 0.
double read_double();

#endif
