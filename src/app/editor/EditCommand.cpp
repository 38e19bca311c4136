/*
 * Adds the edit command to the command line and carries it out. Run checks the level's name and
 * reads the whole script before it looks at the data folder, then loads the level into a session
 * on which the script runs first and the window opens last. A bad argument or script ends with
 * code 2 and unusable data with 1; otherwise the script or the window decides the code.
 */
#include "app/editor/EditCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>

#include "app/DataFolder.h"
#include "app/HeadlessRunner.h"
#include "app/WindowFrontEnd.h"
#include "app/editor/EditorScript.h"
#include "app/editor/EditorWindow.h"
#include "platform/resources/ResourceFile.h"
#include "progress/LevelRecords.h"
#include "progress/LevelWorlds.h"

namespace tamo::editor {

// The options write straight into this object's members, so it must stay where it is until parsing
// is over.
EditCommand::EditCommand(CLI::App& program) {
    edit_ = program.add_subcommand("edit",
                                   "the level editor: paint a board, set its record, check it, try it with the bot");
    edit_->add_option("level", level_, "the level to edit (W_L); a new one when its files are not there")->required();
    edit_->add_option("--data-dir", dataDir_, "where the game's data is, and where the level is saved")->type_name("D");
    edit_->add_option("--script", script_, "edit from a script, without a window (or before the screenshot)")
        ->type_name("F");
    edit_->add_option("--screenshot", screenshot_, "draw the editor in a hidden window, save it as PNG and exit")
        ->type_name("FILE");
    edit_
        ->add_option_function<std::string>(
            "--window-size",
            [this](const std::string& text) {
                // Thrown as the parser's own kind of error, so a bad size is reported like other
                // command-line mistakes and Run is not reached.
                if (const std::string fault = ParseWindowSize(text, width_, height_); !fault.empty())
                    throw CLI::ValidationError("--window-size", fault);
            },
            "the window's size (default 1280x720)")
        ->type_name("WxH");
}

std::optional<int> EditCommand::Run() {
    // The subcommand converts to true only when it was given on the command line.
    if (!*edit_) return std::nullopt;
    const auto place = LevelWorlds::ParseLevelArgument(level_);
    // The pair is tested for being there before its numbers are read.
    if (!place || place->first >= LevelRecords::kWorldCount || place->second >= LevelRecords::kLevelsPerWorld) {
        std::cerr << "tamo: edit takes W_L (both 0 to 7), not '" << level_ << "'\n";
        return 2;
    }
    std::vector<ScriptStep> steps;
    if (script_) {
        platform::ResourceRead read = platform::ResourceFile::ReadOne(*script_, true);
        if (read.outcome != platform::ResourceRead::Outcome::Found) {
            std::cerr << "tamo: " << *script_ << " " << platform::ResourceFile::Problem(read.outcome) << "\n";
            return 2;
        }
        std::istringstream text(read.content);
        // All steps are parsed before the first one runs, so a mistake in the last line leaves the
        // level unedited.
        if (auto fault = ParseEditorScript(text, steps)) {
            std::cerr << "tamo: " << *script_ << ": " << *fault << "\n";
            return 2;
        }
    }
    const std::string dataDir = DataDirectory(dataDir_);
    if (auto fault = DataFolderFault(dataDir)) {
        std::cerr << "tamo: " << *fault << "\n";
        return 1;
    }
    EditorLevel level(place->first, place->second);
    // The level built above is only a start: Load replaces it when it succeeds, also when the
    // level has no files yet.
    if (auto fault = EditorLevel::Load(dataDir, place->first, place->second, level)) {
        std::cerr << "tamo: level " << level_ << ": " << *fault << "\n";
        return 1;
    }
    EditorSession session(dataDir, std::move(level));
    if (script_) {
        // A failed script stops here even when a screenshot was asked for, so no picture of a
        // half-edited level is saved.
        if (const int code = RunEditorScript(session, steps, std::cout, std::cerr); code != 0) return code;
        // With a screenshot wanted, the session as the script left it goes on to the window.
        if (!screenshot_) return 0;
    }
    return RunEditorWindow(session, {width_, height_, screenshot_});
}

}  // namespace tamo::editor
