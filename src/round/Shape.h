#pragma once
// The seven target shapes: their step sequences and the rule that judges a traced path.
#include <array>
#include <string>
#include <string_view>
#include <vector>

// Step directions on the board; shapes use only the four straight ones, the diagonals move the
// gamepad cursor.
enum ShapeDirection : int {
    kDown = 0,
    kUp = 1,
    kLeft = 2,
    kRight = 3,
    kDownRight = 4,
    kDownLeft = 5,
    kUpRight = 6,
    kUpLeft = 7
};

struct Shape {
    int shapeName = 0;                               // shape number
    std::vector<std::vector<int>> swipeCombination;  // accepted step sequences (directions)
    std::vector<int> combinationLength;              // step counts at which a row is checked
    int numberOfCombination = 0;
    int lowestShapeNumSwipes = 0;
    int highestShapeNumSwipes = 0;
    int randomChance = 0;    // weight when drawing the next target
    int randomRangeMin = 0;  // scratch range written while drawing
    int randomRangeMax = 0;
};

// Square, Z, Line, L, Corner, Dash, ThreeLine, in shape-number order.
std::vector<Shape> BuildShapeCatalogue();

// A trace matches the shape when its step count lies in the shape's range and its first
// `combinationLength[0]` steps equal the start of one accepted row.
bool TraceMatchesShape(const Shape& shape, const std::vector<int>& steps);

// "R", "DRD"... -> directions; used to write the catalogue as the designers read it.
std::vector<int> StepsFromLetters(std::string_view letters);
