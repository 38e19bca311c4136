/*
 * Turns a requested strength into a wait-and-vibrate pattern and plays it as a gamepad rumble,
 * keeping the remaining time so that OnPhase can end it. The calls that name no strength just log
 * that there is no vibrator.
 */
#include "input/IntenseVibration.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

namespace {
void NotAvailable() { platform::Log::Debug("phone vibrator: not available"); }
}  // namespace

IntenseVibration::IntenseVibration(platform::World&) {
    // Strength 0 waits 9 ms and vibrates 5, strength 9 waits 0 and vibrates 50; a cycle is at
    // least 14 ms long, so the division in Vibrate has no zero below it.
    for (int i = 0; i < kStrengths; ++i) mPatterns[static_cast<std::size_t>(i)] = {9 - i, 5 + 5 * i};
}

void IntenseVibration::Vibrate(int) { NotAvailable(); }

void IntenseVibration::Vibrate(const std::vector<long>&, int) { NotAvailable(); }

std::optional<IntenseVibration::Pattern> IntenseVibration::Vibrate(int milliseconds, int intensity) {
    if (intensity >= kStrengths) return std::nullopt;
    const Pattern pattern = mPatterns[static_cast<std::size_t>(std::max(0, intensity))];
    // The motor's share of each cycle is the strength the rumble gets.
    const float strength =
        static_cast<float>(pattern.vibrateMs) / static_cast<float>(pattern.waitMs + pattern.vibrateMs);
    mVibrateTimeLeft = static_cast<float>(std::max(0, milliseconds)) / 1000.0f;
    if (!platform::InputSystem::Current().Rumble(strength, strength, mVibrateTimeLeft)) NotAvailable();
    return pattern;
}

void IntenseVibration::Cancel() {
    mVibrateTimeLeft = 0;
    platform::InputSystem::Current().Rumble(0, 0, 0);
}

void IntenseVibration::OnPhase(platform::Phase phase, platform::World& world) {
    if (phase != platform::Phase::Loads) return;
    // Counting down may take the time below zero; the next Loads phase then cancels, which puts it
    // back to 0.
    if (mVibrateTimeLeft < 0) {
        Cancel();
    } else if (mVibrateTimeLeft > 0) {
        mVibrateTimeLeft -= world.clock().deltaTime;
    }
}
