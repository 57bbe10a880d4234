// Resource identifiers of the window layer's pictures, dialogs and controls.
#pragma once

#include <cstdint>

namespace zamfor {

// Button faces: normal, hover, pressed, disabled (98 x 30 each).
struct ButtonFaces {
    uint16_t normal, hover, pressed, disabled;
};
inline constexpr ButtonFaces kCollapseFaces{138, 139, 140, 160};
inline constexpr ButtonFaces kExpandFaces{141, 142, 143, 161};
inline constexpr ButtonFaces kPlayHintFaces{144, 145, 146, 162};
inline constexpr ButtonFaces kShowHintFaces{147, 148, 149, 163};
inline constexpr ButtonFaces kAutoplayFaces{150, 151, 152, 164};
inline constexpr ButtonFaces kStopFaces{153, 154, 155, 159};

inline constexpr uint16_t kSkinBitmap = 156;   // 227 x 328, the main window's background
inline constexpr uint16_t kArrowBitmap = 158;  // 23 x 23, white around a red arrow

inline constexpr uint16_t kMainIcon = 128;
inline constexpr uint16_t kTestSoundIcon = 133;
inline constexpr uint16_t kBrowseIcon = 134;

inline constexpr uint16_t kAboutDialog = 100;
inline constexpr uint16_t kMainDialog = 102;
inline constexpr uint16_t kOptionsDialog = 130;

}  // namespace zamfor
