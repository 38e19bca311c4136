/*
 * Builds the catalogue of target shapes from letter strings and judges a traced path against one
 * of them. MakeShape turns each row into directions through StepsFromLetters, and
 * TraceMatchesShape compares the trace with those rows step by step.
 */
#include "round/Shape.h"

namespace {

Shape MakeShape(int number, const std::vector<const char*>& rows, std::vector<int> lengths, int lowest, int highest,
                int chance) {
    Shape shape;
    shape.shapeName = number;
    for (const char* row : rows) shape.swipeCombination.push_back(StepsFromLetters(row));
    shape.combinationLength = std::move(lengths);
    shape.numberOfCombination = static_cast<int>(shape.swipeCombination.size());
    shape.lowestShapeNumSwipes = lowest;
    shape.highestShapeNumSwipes = highest;
    shape.randomChance = chance;
    return shape;
}

}  // namespace

// Letters other than D, U, L and R are dropped without notice, so a mistyped row comes out
// shorter.
std::vector<int> StepsFromLetters(std::string_view letters) {
    std::vector<int> steps;
    for (char c : letters) {
        switch (c) {
            case 'D': steps.push_back(kDown); break;
            case 'U': steps.push_back(kUp); break;
            case 'L': steps.push_back(kLeft); break;
            case 'R': steps.push_back(kRight); break;
            default: break;
        }
    }
    return steps;
}

// A shape's place in the list must equal its number, because ShapeManager uses the number as an
// index.
std::vector<Shape> BuildShapeCatalogue() {
    // Every shape is listed in each rotation, mirrored and from either end, so a trace is judged
    // by plain comparison with the rows.
    return {
        MakeShape(0, {"RDLU", "DLUR", "LURD", "URDL", "RULD", "ULDR", "LDRU", "DRUL"}, {3, 4}, 3, 4, 45),
        MakeShape(1, {"DRD", "RUR", "ULU", "LDL", "URU", "DLD", "RDR", "LUL"}, {3}, 3, 3, 55),
        MakeShape(2, {"DDD", "UUU", "LLL", "RRR"}, {3}, 3, 3, 65),
        MakeShape(3,
                  {"DDR", "DLL", "RDD", "URR", "LUU", "RRU", "UUL", "LLD", "DDL", "RRD", "UUR", "LLU", "LDD", "DRR",
                   "RUU", "ULL"},
                  {3}, 3, 3, 70),
        MakeShape(4, {"RU", "RD", "DL", "DR", "LU", "LD", "UL", "UR"}, {2}, 2, 2, 80),
        MakeShape(5, {"R", "L", "U", "D"}, {1}, 1, 1, 100),
        MakeShape(6, {"DD", "UU", "LL", "RR"}, {2}, 2, 2, 80),
    };
}

bool TraceMatchesShape(const Shape& shape, const std::vector<int>& steps) {
    const int n = static_cast<int>(steps.size());
    if (n < shape.lowestShapeNumSwipes || n > shape.highestShapeNumSwipes) return false;
    // The first listed length decides how many steps are compared. Shape 0 has lengths 3 and 4, so
    // the trace R, D, L is compared over 3 steps and matches the row RDLU. With no lengths listed,
    // the whole trace is compared.
    const int c = shape.combinationLength.empty() ? n : shape.combinationLength.front();
    if (c > n) return false;
    for (const auto& row : shape.swipeCombination) {
        // Rows shorter than c are skipped, and c > n was refused above, so the loop below stays
        // inside both lists.
        if (static_cast<int>(row.size()) < c) continue;
        bool same = true;
        for (int i = 0; i < c && same; ++i) same = row[i] == steps[i];
        if (same) return true;
    }
    return false;
}
