#include "hot_spots.h"

#include <array>

namespace pictures {

namespace {

struct Spot {
    int x, y, w, h;
};

struct PadSpot {
    Spot at;
    int row1;  // row selected in layout 1
    int row2;  // row selected in layout 2
};

// Rows: 0 UP, 1 DOWN, 2 LEFT, 3 RIGHT, 4..15 buttons 1..12. Layout 2 swaps the
// face buttons round and moves the shoulder and middle buttons.
constexpr std::array<PadSpot, kPadSpotCount> kPad{{
    {{71, 135, 65, 63}, 0, 0},    // direction pad, up
    {{71, 258, 65, 63}, 1, 1},    // down
    {{9, 197, 65, 63}, 2, 2},     // left
    {{134, 197, 65, 63}, 3, 3},   // right
    {{503, 197, 60, 63}, 4, 7},   // face buttons: left
    {{560, 135, 65, 63}, 5, 4},   // top
    {{560, 258, 65, 63}, 6, 6},   // bottom
    {{626, 197, 65, 63}, 7, 5},   // right
    {{71, 59, 79, 47}, 8, 10},    // shoulders: left front
    {{546, 59, 79, 47}, 9, 11},   // right front
    {{95, 7, 79, 47}, 10, 8},     // left back
    {{527, 0, 79, 47}, 11, 9},    // right back
    {{235, 272, 78, 80}, 12, 14}, // middle: round, left
    {{391, 272, 78, 80}, 13, 15}, // round, right
    {{245, 180, 80, 53}, 14, 12}, // small, left
    {{370, 180, 86, 53}, 15, 13}, // small, right
}};

// Key hot spots by bit (outer) and matrix row (inner); the tiny spot at row 8,
// bit 2 has no key under it, and row 9, bit 4 has no spot at all.
constexpr std::array<std::array<Spot, 10>, 8> kKeys{{
    {{{50, 371, 33, 32}, {84, 371, 33, 32}, {65, 407, 33, 32}, {99, 407, 33, 32},
      {72, 442, 33, 32}, {107, 442, 33, 32}, {89, 477, 33, 32}, {125, 477, 33, 32},
      {9, 477, 74, 32}, {9, 407, 50, 32}}},
    {{{118, 371, 33, 32}, {152, 371, 33, 32}, {135, 407, 33, 32}, {171, 407, 33, 32},
      {143, 443, 33, 32}, {179, 443, 33, 32}, {162, 477, 33, 32}, {197, 477, 33, 32},
      {9, 442, 63, 30}, {134, 513, 271, 32}}},
    {{{189, 371, 31, 32}, {223, 371, 31, 32}, {208, 407, 31, 32}, {242, 407, 31, 32},
      {216, 443, 31, 32}, {250, 443, 31, 32}, {235, 477, 31, 32}, {269, 477, 31, 32},
      {536, 521, 7, 15}, {456, 407, 31, 32}}},
    {{{260, 371, 32, 32}, {295, 371, 32, 32}, {279, 407, 32, 32}, {314, 407, 32, 32},
      {286, 443, 32, 32}, {320, 443, 32, 32}, {303, 477, 32, 32}, {340, 477, 32, 32},
      {492, 407, 32, 32}, {11, 371, 32, 32}}},
    {{{329, 371, 33, 32}, {365, 371, 33, 32}, {349, 407, 33, 32}, {385, 407, 33, 32},
      {356, 443, 33, 32}, {392, 442, 33, 32}, {374, 477, 33, 32}, {411, 477, 33, 32},
      {466, 442, 56, 32}, {0, 0, 0, 0}}},
    {{{401, 371, 31, 32}, {552, 371, 22, 24}, {421, 407, 31, 32}, {552, 400, 23, 23},
      {430, 442, 31, 32}, {551, 429, 25, 24}, {437, 371, 54, 32}, {549, 458, 26, 23},
      {448, 477, 71, 32}, {551, 487, 24, 23}}},
    {{{578, 372, 24, 24}, {608, 372, 24, 24}, {579, 401, 24, 24}, {607, 401, 24, 24},
      {580, 429, 24, 24}, {607, 429, 24, 24}, {581, 458, 24, 24}, {608, 458, 24, 24},
      {581, 486, 24, 24}, {608, 486, 24, 24}}},
    {{{636, 371, 24, 26}, {664, 371, 24, 26}, {637, 399, 24, 26}, {663, 399, 24, 26},
      {636, 427, 24, 26}, {664, 428, 24, 26}, {636, 457, 24, 26}, {664, 457, 24, 26},
      {636, 485, 24, 26}, {665, 485, 24, 26}}},
}};

QRect to_rect(const Spot& s) { return {s.x, s.y, s.w, s.h}; }

}  // namespace

QRect pad_spot(int index) { return to_rect(kPad.at(index).at); }

int pad_row(int index, int layout) {
    const PadSpot& p = kPad.at(index);
    return layout == 2 ? p.row2 : p.row1;
}

QString row_label(int row) {
    static const char* const kDirections[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    if (row < 4) return QString::fromLatin1(kDirections[row]);
    return QString::number(row - 3);
}

QRect key_spot(int pa, int pb) { return to_rect(kKeys.at(pb).at(pa)); }

}  // namespace pictures
