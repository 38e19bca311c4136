#pragma once
// The target shapes of the round: the catalogue, the queue of targets and the match decision.
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "round/Shape.h"

class GridCell;
class ShapeSwipe;
class UITargetShape;
class XManager;
class Game;

class ShapeManager : public platform::Component {
public:
    enum ShapeNumbers : int { Square = 0, Z = 1, Line = 2, L = 3, Corner = 4, Dash = 5, ThreeLine = 6 };
    enum direction : int {
        down = 0,
        up = 1,
        left = 2,
        right = 3,
        down_right = 4,
        down_left = 5,
        up_right = 6,
        up_left = 7
    };
    using Shape = ::Shape;

    static const std::array<std::string, 7> ShapeNames;
    static const std::vector<ShapeNumbers> ShapeNumbersAllowedMoreThanTwo;

    std::vector<Shape> Shapes;
    std::vector<int> nextShape;  // the target queue; its head is the current target
    std::vector<int> availableShapes;
    std::vector<ShapeNumbers> availableShapesByShapes;
    bool checkingShape = false;
    bool checkedShapeAndCorrect = false;
    int shapeColour = 0;

    ShapeSwipe* _ShapeSwipe = nullptr;
    UITargetShape* _UITargetShape = nullptr;
    XManager* _XManager = nullptr;
    Game* _Game = nullptr;

    static constexpr int kQueueLength = 10;

    ShapeManager();

    void MStart();
    void RoundReset();

    Shape& CurrentShape();
    int ShapeNum() const;
    std::string TargetShape() const;
    const std::vector<int>& AvailableShapes() const { return availableShapes; }
    Shape& GetShapeByType(int shapeNum);
    bool CheckingShape() const { return checkingShape; }
    void SetCheckingShape(bool value) { checkingShape = value; }
    ShapeNumbers GetLowestValue() const;

    void CheckCorrectShape(const std::vector<int>& combination, const std::vector<GridCell*>& cellCombination);
    bool CheckingTheShape(const std::vector<int>& combination, const std::vector<GridCell*>& cellCombination);
    void CheckShape(const std::vector<int>& combination, std::vector<GridCell*>& cellCombination, bool& foundShape);
    void FoundShape();
    void Reset();

    // The available-shape set for a list of excluded names (levels exclude shapes by name).
    void CheckAvailableShapes();
    void SetAvailableShapes(const std::vector<std::string>& shapesNotToInclude);
    // Starting queue from the level file's ten shapes.
    void SetNormalCols();
    void SetQueue(const std::vector<int>& shapes);
    // Draws one target onto the tail of the queue and returns it.
    int RandomShape();

protected:
    void Awake() override;
    void OnDestroy() override;
};
