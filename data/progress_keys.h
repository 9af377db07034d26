// Every key the game keeps in the preferences store, with the defaults its
// readers fall back to. A theme number is appended in plain decimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace progress_keys {

inline constexpr std::string_view kCoins = "SSCoins";         // integer, default 0
inline constexpr std::string_view kChances = "SSCh";          // integer, default 0
inline constexpr std::string_view kNotifyId = "NotifyId";     // integer, default -1
inline constexpr std::string_view kWelcomeBonus = "WCBonus";  // presence only
// The coins a wheel spin under way will pay, stored with the chance it took;
// absent when no spin is under way.
inline constexpr std::string_view kSpinPrize = "SpinPrize";  // integer

inline constexpr int32_t kNoNotification = -1;

// Star string: one digit per level; absent means all zero and a first write
// creates it at this length.
inline constexpr size_t kStarStringLength = 70;
// Theme lock marker: exactly this text means locked, anything else unlocked.
inline constexpr std::string_view kLocked = "lk";
inline constexpr std::string_view kUnlocked = "unlk";

inline std::string StarKey(int32_t themeid) { return "LvlStarData" + std::to_string(themeid); }
inline std::string UnlockKey(int32_t themeid) { return "SlingThemeLvl" + std::to_string(themeid); }
inline std::string LockKey(int32_t themeid) { return "SSBS" + std::to_string(themeid); }

}  // namespace progress_keys
