/*
 * Draws a symbol in two steps: the outline of its shape in its window, then, for the upper three
 * symbol numbers, a flood fill from a point inside that outline. The coordinates come from a table
 * indexed by the window's enum value, so the table's order has to match the enum.
 */
#include "game/symbols.h"

#include <array>
#include <cassert>

namespace spiel {
namespace {

constexpr int16_t kBlack = 0;
constexpr float kRingRadius = 20;

struct Point {
  float x, y;
};

struct Line {
  Point from, to;
};

// Each window has drawings of its own; they are not shifted copies of one
// another, so each is written out point by point.
struct WindowShapes {
  Point ringCentre;
  // Two opposite corners in either order: the left window starts at the bottom (y 150), the others
  // at the top.
  Point squareCorners[2];
  Line triangle[3];
  // Each seed has to lie strictly inside its outline; the left triangle's, at y 149, is one row
  // above the base at 150.
  Point discSeed;
  Point solidSquareSeed;
  Point solidTriangleSeed;
};

constexpr std::array<WindowShapes, 3> kShapes{{
    {// left
     {240, 135},
     {{220, 150}, {260, 120}},
     {{{220, 150}, {260, 150}}, {{220, 150}, {240, 120}}, {{240, 120}, {260, 150}}},
     {240, 135},
     {230, 130},
     {240, 149}},
    {// middle
     {323.3f, 135},
     {{308.3f, 120}, {346.3f, 150}},
     {{{303.3f, 150}, {346.6f, 150}}, {{303.3f, 150}, {323.3f, 120}}, {{346.6f, 150}, {323.3f, 120}}},
     {323.3f, 135},
     {320, 130},
     {320, 149}},
    {// right
     {406.6f, 135},
     {{386.6f, 120}, {430, 150}},
     {{{386.6f, 150}, {430, 150}}, {{408.6f, 120}, {386.6f, 150}}, {{408.6f, 120}, {430, 150}}},
     {406, 135},
     {400, 130},
     {400, 149}},
}};

}  // namespace

void drawSymbol(Screen& screen, ReelWindow window, int16_t symbol) {
  assert(symbol >= Ring && symbol <= SolidTriangle && "reel symbols are 1 to 6");
  const WindowShapes& shapes = kShapes[static_cast<size_t>(window)];
  // Symbols 4 to 6 are shapes 1 to 3 filled: symbol 5 becomes shape 5 - 3 = 2, the square.
  const bool filled = symbol > Triangle;
  const int16_t shape = filled ? static_cast<int16_t>(symbol - Triangle) : symbol;
  Point seed{};
  switch (shape) {
    case Ring:
      screen.drawCircle(shapes.ringCentre.x, shapes.ringCentre.y, kRingRadius, kBlack);
      seed = shapes.discSeed;
      break;
    case Square:
      screen.drawBox(shapes.squareCorners[0].x, shapes.squareCorners[0].y, shapes.squareCorners[1].x,
                     shapes.squareCorners[1].y, kBlack);
      seed = shapes.solidSquareSeed;
      break;
    default:
      for (const Line& line : shapes.triangle) {
        screen.drawLine(line.from.x, line.from.y, line.to.x, line.to.y, kBlack);
      }
      seed = shapes.solidTriangleSeed;
      break;
  }
  // Comes after the outline, whose black pixels are the border that stops the fill.
  if (filled) screen.floodFill(seed.x, seed.y, kBlack, kBlack);
}

}  // namespace spiel
