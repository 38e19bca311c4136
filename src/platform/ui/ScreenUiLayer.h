#pragma once
namespace platform::ui {
// The sorting layer every screen interface draws on: above everything of the scene.
inline constexpr const char* kScreenUiLayer = "ScreenUi";
}  // namespace platform::ui
