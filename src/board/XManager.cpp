/*
 * Runs the level's start and end, the queue of seeds in hand, the next-drop cells, the hiding of
 * spent cells and the saved hint setting. MStart reads the chosen level and starts the set-up
 * routine; EndLevelBegin stops running work, and EndLevel then drops the cells and destroys the
 * seeds. Seeds come from the pool XFromCannon into showingXs, whose front is the next to play, and
 * FinishedWithX drops that front and draws another. FirstCells holds the open cell of each column
 * that has one, and RemoveCell moves a column on to its next. Most other code should ask IsBusy
 * before it touches the board.
 */
#include "board/XManager.h"

#include <algorithm>

#include "board/BoardTunables.h"
#include "board/GridCell.h"
#include "board/GridLayoutGroup.h"
#include "board/GridLevel.h"
#include "board/GridRestructure.h"
#include "board/LevelStat.h"
#include "board/ShuffleManager.h"
#include "board/StaticGameTools.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "input/CursorCellControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStores.h"
#include "round/CannonFire.h"
#include "round/FlowerStarManager.h"
#include "round/Game.h"
#include "round/NextColourUI.h"
#include "round/RoundManager.h"
#include "round/RoundManagerChecks.h"
#include "round/ShapeManager.h"

using platform::Routine;
using platform::Seconds;

// Glass cells appear here and in iceBlocks: a seed may belong there, but it counts as trapped.
// What remains after taking iceBlocks away is Normal and Bubble.
const std::vector<int> XManager::availableSeedAreas{Normal, Bubble, Glass_01, Glass_02, Glass_03};
const std::vector<int> XManager::iceBlocks{Glass_01, Glass_02, Glass_03};
const std::vector<int> XManager::unAvailableSeedPassing{Block,      Glass_03,   Glass_02,   Glass_01,
                                                        Rotation_0, Slide_Left, Slide_Right};
const std::vector<int> XManager::slideTypes{Slide_Left, Slide_Right};
const std::vector<int> XManager::unchangingColumnBlocks{Block, Slide_Left, Slide_Right};

platform::WorldLocal<int> XManager::numberBelowSlides;
platform::WorldLocal<int> XManager::lastColour;

namespace {
bool In(const std::vector<int>& set, int code) { return std::find(set.begin(), set.end(), code) != set.end(); }
}  // namespace

bool XManager::IsIceBlock(int gridState) { return In(iceBlocks, gridState); }
// Glass_01, for example, passes IsSeedDropAvailable but fails here, so it cannot become a
// next-drop cell.
bool XManager::IsNonTrappedSeedCell(int val) { return In(availableSeedAreas, val) && !In(iceBlocks, val); }
bool XManager::IsSeedDropAvailable(int val) { return In(availableSeedAreas, val); }
bool XManager::CannotPassThroughCell(int val) { return In(unAvailableSeedPassing, val); }
bool XManager::IsAColumnBlock(int val) { return In(unchangingColumnBlocks, val); }
bool XManager::IsASlide(int val) { return In(slideTypes, val); }

XManager::XManager() = default;
XManager::~XManager() = default;

void XManager::Awake() {
    colourRandomChanceOnLastObjective = BoardTunables::Get().colourRandomChanceOnLastObjective;
    FindCollaborators();
}

void XManager::Start() { ILoadMethod(); }

void XManager::OnDestroy() {
    gridCell.clear();
    FirstCells.clear();
    showingXs.clear();
}

void XManager::FindCollaborators() {
    platform::GameObject* self = gameObject();
    // Each lookup fills only a null pointer, so scene settings win and the method can run again
    // from MStart for objects that did not exist during Awake.
    if (!_GridLevel) _GridLevel = self->GetComponent<GridLevel>();
    if (!_GridRestructure) _GridRestructure = self->GetComponent<GridRestructure>();
    if (!_ShuffleMan) _ShuffleMan = self->GetComponent<ShuffleManager>();
    if (!_RM) _RM = RoundManager::instance;
    if (!_Game) _Game = Game::instance;
    if (!_FlowerStarManager) _FlowerStarManager = FlowerStarManager::instance;
    if (!_CannonFire) _CannonFire = CannonFire::instance;
    // Needs _RM, so it follows that lookup; the world search is the fallback when the round
    // manager has no checks object.
    if (!_RMC && _RM) _RMC = _RM->_RMC;
    if (!_RMC) _RMC = world().FindObjectOfType<RoundManagerChecks>(true);
    if (!_ShapeManager) _ShapeManager = world().FindObjectOfType<ShapeManager>(true);
    if (!_NextUIColour) _NextUIColour = world().FindObjectOfType<NextColourUI>(true);
    if (!chosenLevel && _RM) chosenLevel = _RM->chosenLevel;
}

bool XManager::IsTutorial() const { return _Game != nullptr && _Game->PlayTutorialMode; }

// Ids count from zero, so the fourth level is id 3. With no level chosen both ids are -1 and the
// answer is false.
bool XManager::IsFourthTutorialLevel() const { return worldID() == 0 && levelID() == 3; }

int XManager::levelID() const { return chosenLevel ? chosenLevel->levelID : -1; }
int XManager::worldID() const { return chosenLevel ? chosenLevel->worldID : -1; }

bool XManager::IsBusy() const {
    // A slide pass counts from the moment its segment check is pending, not only while cells move.
    const bool sliding =
        _GridRestructure && (_GridRestructure->checkingSlides || _GridRestructure->checkingSlidesInProgress ||
                             _GridRestructure->RunningPasses() > 0 || _GridRestructure->SegmentCheckPending());
    return settingUp_ || shapeRemoving || sliding || Shuffling() || CapturingShapes || roundRewarding ||
           _TamoPreparingGrid;
}

// ---------------------------------------------------------------- start and end of a level

void XManager::MStart() {
    FindCollaborators();
    // FindCollaborators keeps a level that is already set, so a replay of the board would stay on
    // the old level without this line.
    if (_RM && _RM->chosenLevel) chosenLevel = _RM->chosenLevel;
    // Input is paused before any check can fail, so a board that was not built does not take moves
    // from an earlier mode.
    if (_Game) _Game->gameInputMode = Game::PAUSED;
    _TamoPreparingGrid = false;
    loadFailed_ = false;
    loadError_.clear();
    // Failures leave through LoadFailed and LoadError rather than an exception, and set-up does
    // not start.
    if (!chosenLevel || !_GridLevel) {
        loadFailed_ = true;
        loadError_ = chosenLevel ? "The board has no level reader" : "No level was chosen";
        platform::Log::Error(loadError_ + ": the board is not built");
        return;
    }
    if (!_GridLevel->SetJson(std::to_string(chosenLevel->levelID), *chosenLevel)) {
        loadFailed_ = true;
        loadError_ = _GridLevel->lastError();
        return;
    }
    if (_GridRestructure) _GridRestructure->MStart(this, _ShuffleMan);
    if (_ShuffleMan) _ShuffleMan->_Xman = this;
    // Raised before the routine starts, so IsBusy is already true when MStart returns.
    settingUp_ = true;
    StartRoutine(M_Start());
}

void XManager::EndLevelBegin() {
    // A stopped routine cannot lower its own flags, which is why they are reset by hand below.
    // Cells and seeds stay until EndLevel.
    StopAllRoutines();
    // A girl's fill stopped half-way never clears its own flag.
    _TamoPreparingGrid = false;
    settingUp_ = false;
    if (_GridRestructure) _GridRestructure->EndLevel();
    if (_ShuffleMan) _ShuffleMan->EndLevel();
    if (CursorCellControl_) CursorCellControl_->EndLevel();
}

void XManager::EndLevel() {
    // Must run while shuffleCell is still set, or the repeating tap animation would go on after
    // the level.
    if (IsFourthTutorialLevel() && shuffleCell && shuffleCell->backgroundScript) {
        shuffleCell->backgroundScript->TutorialFourComplete();
    }
    shuffleCell = nullptr;
    // The views' own routines (bubble pops, bubble hand-overs) hold seeds that go now.
    // The records outlive the level (the views keep pointing at them until the next set-up):
    // they must not keep the seeds that go now.
    for (GridCell* cell : gridCell) {
        // Comes before the seeds are destroyed further down, since a view's routine could
        // otherwise resume with a dead pointer.
        if (cell->backgroundScript) cell->backgroundScript->StopAllRoutines();
        cell->_X_ = nullptr;
        cell->inUse = false;
    }
    gridCell.clear();
    showingXs.clear();
    FirstCells.clear();
    TopCells.clear();
    cellsToHide.clear();
    // The lists and records pointing at these seeds have been cleared by now; showingXs holds
    // seeds from this same pool.
    for (X* seed : XFromCannon) {
        if (seed) world().Destroy(seed->gameObject());
    }
    XFromCannon.clear();
    numberOfSwipes = 0;
    shapeRemoving = false;
    roundRewarding = false;
    CapturingShapes = false;
    settingUp_ = false;
    // Ends what has been started since EndLevelBegin, or everything if that was not called.
    StopAllRoutines();
    _TamoPreparingGrid = false;
}

// ---------------------------------------------------------------- next-drop cells

GridCell* XManager::FindCell(int row, int colum) const {
    return _GridLevel ? _GridLevel->FindCell(row, colum) : nullptr;
}

GridCell* XManager::GetTopCell(int col) const {
    if (col < 0 || col >= static_cast<int>(TopCells.size())) return nullptr;
    return TopCells[static_cast<std::size_t>(col)];
}

GridCell* XManager::GetAvailableCell(int v, int col, bool checkForBlock) const {
    int start = v;
    if (checkForBlock && _GridLevel && _GridLevel->CheckHasBlockInCol(col)) {
        // With a block in the column the search starts right above the highest one, whatever v is:
        // a highest block in row 2 gives row 3.
        start = _GridLevel->FindHighestBlockInCol(col) + 1;
    }
    for (int row = std::max(start, 0); row < numberOfRows; ++row) {
        GridCell* cell = FindCell(row, col);
        // Glass and occupied cells are stepped over, not treated as the end of the column; null
        // means that no open cell was found.
        if (cell && IsNonTrappedSeedCell(cell->gridState) && !cell->inUse) return cell;
    }
    return nullptr;
}

// Moves the column's next-drop mark from this cell to the next open one. The cell must not be null
// and should already be in use, because in a column with a block the search can start at or below
// it and find it again.
void XManager::RemoveCell(GridCell* cell) {
    FirstCells.erase(std::remove(FirstCells.begin(), FirstCells.end(), cell), FirstCells.end());
    if (cell->backgroundScript) cell->backgroundScript->RemoveFromNextCell();
    GridCell* above = GetAvailableCell(cell->row + 1, cell->column, true);
    // Without the duplicate test a column could be listed twice and its cell removed only once
    // from the player's view of the choices.
    if (above && std::find(FirstCells.begin(), FirstCells.end(), above) == FirstCells.end() && !above->inUse) {
        if (above->backgroundScript) above->backgroundScript->AddToNextCell();
        FirstCells.push_back(above);
    }
    CheckAnyPlayerLocations();
}

void XManager::FindAllFirstCells() {
    // Old highlights go first; a cell that drops out of the list would otherwise keep its outline
    // lit.
    for (GridCell* cell : FirstCells) {
        if (cell->backgroundScript) cell->backgroundScript->SetNormalCell(XBackground::CellNormalMode::normal);
    }
    FirstCells.clear();
    for (int column = 0; column < numberOfColums; ++column) {
        // A full column adds nothing, so the list can be shorter than numberOfColums and an index
        // in it is not a column number.
        if (GridCell* cell = GetAvailableCell(0, column, true)) {
            if (cell->backgroundScript) cell->backgroundScript->AddToNextCell();
            FirstCells.push_back(cell);
        }
    }
}

std::vector<GridCell*> XManager::FindColCells(int row, int col) const {
    std::vector<GridCell*> cells;
    for (GridCell* cell : gridCell) {
        // Takes free cells strictly below the given row, glass included, unlike GetAvailableCell.
        // They come in the order of gridCell, not sorted by row.
        if (cell->column == col && cell->row < row && !cell->inUse && IsSeedDropAvailable(cell->gridState) &&
            cell->backgroundScript) {
            cells.push_back(cell);
        }
    }
    return cells;
}

void XManager::NonUsedCellFeedback(GridCell* cell) {
    if (cell && cell->backgroundScript) cell->backgroundScript->CellNotInUseTapFeedback();
}

bool XManager::CheckCellIsAnAvailableType_AndInUse(const GridCell* cell, bool checkCellIsInUse,
                                                   bool checkIsNonTrappedSeedSell) const {
    if (checkIsNonTrappedSeedSell && !IsNonTrappedSeedCell(cell->gridState)) return false;
    if (!checkCellIsInUse) return true;
    // Despite the parameter's name, the check asks for a cell that is not in use. With both flags
    // false every cell passes.
    return !cell->inUse;
}

int XManager::GetNumberOFNormalCells() const {
    return static_cast<int>(std::count_if(gridCell.begin(), gridCell.end(), [this](const GridCell* cell) {
        // Occupied cells count too: the number covers all Normal and Bubble cells.
        return CheckCellIsAnAvailableType_AndInUse(cell, false, true);
    }));
}

// ---------------------------------------------------------------- seeds and the hand queue

X* XManager::TheNextX() const { return showingXs.empty() ? nullptr : showingXs.front(); }

int XManager::NextCol() const { return showingXs.empty() ? -1 : showingXs.front()->colourX; }

int XManager::RandomColour() {
    // Prepared colours come first and are used up one per call, so a call made just to look ahead
    // would lose a colour.
    if (!setColors.empty()) {
        const int colour = setColors.front();
        setColors.erase(setColors.begin());
        return colour;
    }
    int goalColour = -1;
    if (_RMC && _RMC->ColorTargetsRemaining(goalColour) && goalColour >= 0) {
        float factor = 1.0f;
        const auto difficulty = chosenLevel ? chosenLevel->_difficulty : LevelStat::difficulty::easy;
        if (difficulty == LevelStat::difficulty::medium) factor = 0.5f;
        if (difficulty == LevelStat::difficulty::hard) factor = 0.3f;
        // With the default 50, the chance of the goal colour is 50 % on easy, 25 % on medium and
        // 15 % on hard.
        const float chance = static_cast<float>(colourRandomChanceOnLastObjective) * factor;
        if (platform::Random::Range(0.0f, 100.0f) <= chance) return goalColour;
    }
    if (_RM && !_RM->availableColours.empty()) {
        return _RM->GetColour(platform::Random::Range(0, static_cast<int>(_RM->availableColours.size())));
    }
    return platform::Random::Range(0, 4);
}

X* XManager::FindAvialableShowingX() {
    for (X* seed : XFromCannon) {
        if (!seed || seed->isactive || seed->hasShot) continue;
        // Draws a colour as RandomColour does, but without the pull towards the last goal colour.
        if (!setColors.empty()) {
            seed->colourX = setColors.front();
            setColors.erase(setColors.begin());
        } else if (_RM && !_RM->availableColours.empty()) {
            seed->colourX = _RM->GetColour(platform::Random::Range(0, static_cast<int>(_RM->availableColours.size())));
        } else {
            seed->colourX = platform::Random::Range(0, 4);
        }
        // Marking the seed active reserves it, so the loop in AddShowingXs gets a different seed
        // each time.
        seed->isactive = true;
        return seed;
    }
    return nullptr;
}

X* XManager::FindNextAvailableX() {
    for (X* seed : XFromCannon) {
        if (!seed || seed->isactive || seed->hasShot) continue;
        SetXValues(seed);
        return seed;
    }
    return nullptr;
}

void XManager::SetXValues(X* seed) {
    const int colour = RandomColour();
    seed->isactive = true;
    seed->SetCritterLayer(colour);
    seed->colourX = colour;
}

void XManager::AddShowingXs() {
    // Must come before the draws, which empty setColors from the front.
    if (_GridLevel) _GridLevel->LoadStartingSeeds(setColors);
    for (int i = 0; i < 5; ++i) {
        X* seed = FindAvialableShowingX();
        // A pool with fewer than five free seeds gives a shorter queue.
        if (!seed) break;
        showingXs.push_back(seed);
        seed->Show(true);
        seed->SetCritterLayer(seed->colourX);
    }
    SetShowXPosition();
    ShowVisualColour();
}

void XManager::showingXsAdd() {
    // With no free seed nothing is added, and the queue shrinks by one for each seed played.
    if (X* seed = FindNextAvailableX()) showingXs.push_back(seed);
    if (_FlowerStarManager && !showingXs.empty()) _FlowerStarManager->ActivatedNewSeed(showingXs.front());
    // In a full queue of five, index 4 is the seed just added at the back.
    if (showingXs.size() > 4) showingXs[4]->Show(true);
    SetShowXPosition();
}

void XManager::FinishedWithX() {
    // The front leaves before the new seed is added, so the queue returns to its former length.
    // The seed stays active and is not drawn again from here.
    if (!showingXs.empty()) showingXs.erase(showingXs.begin());
    showingXsAdd();
    ShowVisualColour();
}

void XManager::SetShowXPosition() {
    // Stops movement left from the previous order before the new front seed starts its jump.
    for (X* seed : showingXs) seed->StopTweens();
    if (showingXs.empty()) return;
    X* head = showingXs.front();
    head->gameObject()->SetAsLastSibling();
    head->readyToBounce = false;
    if (head->_animator) head->_animator->SetTrigger("SpawningIn");
    // Without a jump target the seed tweens to its own place, so the callbacks that make it ready
    // still have a tween to run on.
    const platform::Vec3 to = JumpToPos ? JumpToPos->position() : head->transform().position();
    platform::Tween::Cancel(showTweenId_);
    showTweenId_ = platform::Tween::Move(head->gameObject(), to, 0.25f)
                       .SetEase(platform::Ease::InOutBack)
                       .OnUpdate([this, head](float ratio) {
                           // The front may have changed since the tween began, so the captured
                           // seed is compared with it before it is made ready.
                           if (ratio >= 0.65f && !showingXs.empty() && showingXs.front() == head)
                               head->readyToBounce = true;
                       })
                       .OnComplete([this, head] {
                           if (!showingXs.empty() && showingXs.front() == head) head->readyToBounce = true;
                       })
                       .Id();
}

void XManager::ShowVisualColour() {
    // Index 1 is the seed after the current one; with a single seed left the display keeps its
    // last colour.
    if (_NextUIColour && showingXs.size() > 1) _NextUIColour->SetState(showingXs[1]->colourX);
}

void XManager::SetXToCellAndColour(int col, X* xScript, GridCell* cell) {
    xScript->Show(true);
    xScript->SetCritterLayer(col);
    xScript->colourX = col;
    xScript->transform().SetPosition(cell->background ? cell->background->position() : cell->cellPosition);
    // The link is made from both ends: the seed gets its cell here and the record gets the seed
    // through AddX. Both arguments must be non-null.
    xScript->Cell = cell;
    xScript->isactive = true;
    cell->AddX(xScript, col, false);
}

int XManager::NumberOfActiveXs() const {
    int count = 0;
    for (const X* seed : XFromCannon) {
        if (seed && seed->isactive && seed->Cell && !seed->inIce && !seed->beingRemoved) ++count;
    }
    return count - static_cast<int>(showingXs.size());
}

int XManager::RewardPopCount(int playableCells) {
    // 10 playable cells give 7, while 30 would give 21 and are held to 15. Zero cells still give
    // 1.
    return std::clamp(platform::Random::RoundToInt(static_cast<float>(playableCells) * 0.7f), 1, 15);
}

// ---------------------------------------------------------------- cell hiding

void XManager::CheckToHideNoInteractions() {
    // Hiding runs as a wave: the first cell waits 0.65 s, the next 0.86 s, then 1.07 s. During the
    // round reward the view halves each wait.
    float delay = 0.65f;
    bool segmentHidden = false;
    std::vector<GridCell*> stay;
    for (GridCell* cell : cellsToHide) {
        // An occupied cell waits for a later call and does not lengthen the wave.
        if (cell->inUse) {
            stay.push_back(cell);
            continue;
        }
        if (cell->backgroundScript) {
            cell->backgroundScript->HideAndNoInteraction(delay, roundRewarding);
        } else {
            cell->gridState = Empty;
        }
        segmentHidden = segmentHidden || cell->isSegmented;
        delay += 0.21f;
    }
    cellsToHide = std::move(stay);
    // Asked for once per batch, however many segmented cells were hidden, and run on the shuffle
    // manager rather than on this component.
    if (segmentHidden && !roundRewarding && _ShuffleMan) _ShuffleMan->StartRoutine(_ShuffleMan->StartResetSegments());
}

// ---------------------------------------------------------------- the hint setting

void XManager::SetHintToggle(bool val) {
    hintActive = val;
    ISaveMethod();
}

namespace {
constexpr std::string_view kHintFile = "XManager.es";
constexpr std::string_view kHintTag = "hintActive";
}  // namespace

void XManager::ILoadMethod() {
    // The legacy file decides: if it is absent, the default is set and written to both stores;
    // otherwise its value is read and copied to the keyed store.
    if (!SaveStores::LegacyExists(SaveKeys::File(kHintFile))) {
        SetDefaultValues();
        return;
    }
    hintActive = SaveStores::LegacyLoadBool(SaveKeys::Tag(kHintFile, kHintTag), true);
    SaveKeyedData();
}

void XManager::ISaveMethod() {
    SaveStores::LegacySave(SaveKeys::Tag(kHintFile, kHintTag), hintActive);
    SaveKeyedData();
}

void XManager::SaveKeyedData() { SaveStores::StoreSave(kHintTag, hintActive, SaveKeys::StoreFile(kHintFile)); }

void XManager::SetDefaultValues() {
    hintActive = true;
    ISaveMethod();
}

void XManager::IResetSave() {
    // Both files go and nothing is written back, so the next ILoadMethod finds no legacy file and
    // saves the default.
    hintActive = true;
    SaveStores::LegacyDelete(SaveKeys::File(kHintFile));
    SaveStores::StoreDelete(SaveKeys::StoreFile(kHintFile));
}

SavingSystem::SnapshotRecord XManager::IGetAttributes() const {
    return {"Settings_XManager", nlohmann::json{{"_hintActive", hintActive}}};
}

bool XManager::ISetAttributes(const SavingSystem::SnapshotRecord& record) {
    // A record of another type, or one without a boolean value, is refused and the current setting
    // stays. An accepted value changes memory only; saving is a separate call.
    if (record.type != "Settings_XManager") return false;
    auto it = record.values.find("_hintActive");
    if (it == record.values.end() || !it->is_boolean()) return false;
    hintActive = it->get<bool>();
    return true;
}
