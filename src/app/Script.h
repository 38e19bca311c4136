#pragma once
// Scripted input for headless runs, one command a line ('#' starts a comment):
//   settle                 wait until the round is ready and nothing is pending, or it has ended
//   idle                   wait until nothing in the game is busy (no activity token is held)
//   tap R C                press and release on the view of the cell at row R, column C
//   trace R,C R,C ...      press on the first cell, hold 4 frames, then move to each further
//                          cell's centre and hold 4 frames there, then release
//   press R C | move R C | release
//   wait S                 game seconds
//   frames N
//   dump                   print the board as JSON
//   click NAME             press and release on the centre of the active, visible control NAME
//   scene NAME             wait until the scene NAME is active and no scene is loading
//   key NAME | keydown NAME | keyup NAME      a keyboard key by SDL's name (Escape, Return, Left, Q)
//   connect pad KIND | disconnect pad         a virtual gamepad: xbox, ps, switch or generic
//   pad BUTTON | paddown BUTTON | padup BUTTON    by SDL's button name (a, b, x, y, start, dpup...)
//   stick X Y S            hold the left stick at (X, Y), each -1..1, for S seconds, then centre it
// and the lines of a recorded game, which play its events on the frames they came in:
//   at F                   step until the world has stepped F frames
//   input pointer X Y down|up ID touch|mouse   a pointer sample in screen pixels (origin bottom left)
//   input key down|up NAME | input pad down|up BUTTON    a key or pad button, no frame stepped
//   input stick left|right x|y V    one axis of a stick as the game reads it (-1..1, y up)
//   input connect pad KIND | input disconnect pad    the pad came or went, no frame stepped
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamo {

struct CellRef {
    int row = 0;
    int column = 0;
    bool operator==(const CellRef&) const = default;
};

struct ScriptCommand {
    enum class Kind {
        Settle,
        Idle,
        Tap,
        Trace,
        Press,
        Move,
        Release,
        Wait,
        Frames,
        Dump,
        Key,
        KeyDown,
        KeyUp,
        ConnectPad,
        DisconnectPad,
        Pad,
        PadDown,
        PadUp,
        Stick,
        Click,
        Scene,
        At,
        InputPointer,
        InputKey,
        InputPad,
        InputStick,
        InputConnectPad,
        InputDisconnectPad
    };
    Kind kind = Kind::Settle;
    std::vector<CellRef> cells;
    int code = 0;        // the SDL key code, the SDL button or axis, or the pad kind
    float x = 0, y = 0;  // the stick; input stick: the axis's value in x
    double seconds = 0;
    long frames = 0;
    std::string name;    // click: the object; key: the key
    bool down = false;   // input lines: pressed or released
    bool touch = false;  // input pointer: a finger, not the mouse
    int line = 0;
};

// The kinds of virtual gamepad a script can connect, by the names it uses.
enum class PadKind { Xbox, PlayStation, Switch, Generic };
// "xbox", "ps", "switch", "generic".
const char* PadKindName(PadKind kind);

struct ScriptError {
    int line = 0;
    std::string message;  // "script line 3: ..."
};

struct Script {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;  // the first line that cannot be parsed; nothing runs then
};

Script ParseScript(std::string_view text);

}  // namespace tamo
