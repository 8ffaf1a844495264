#pragma once

#include "base/Color.h"

namespace mivora::scenes {

// One look across every screen: a warm, light palette with one accent colour.
class Palette {
public:
    static constexpr Color Cream = Color::FromHex(0xFFF6E9);
    static constexpr Color CreamDeep = Color::FromHex(0xF8E7CF);
    static constexpr Color Accent = Color::FromHex(0xF2785C);
    static constexpr Color AccentDark = Color::FromHex(0xD95F45);
    static constexpr Color Navy = Color::FromHex(0x22304A);
    static constexpr Color NavySoft = Color::FromHex(0x4A5873);
    static constexpr Color White = Color::FromHex(0xFFFFFF);
    // Soft tints of the four animal groups: King, Soldier, Craftsman, Expert.
    static constexpr Color KingTint = Color::FromHex(0xFFE3A3);
    static constexpr Color SoldierTint = Color::FromHex(0xFFC9C2);
    static constexpr Color CraftsmanTint = Color::FromHex(0xC8E6C9);
    static constexpr Color ExpertTint = Color::FromHex(0xC9D8F5);

    // Type sizes in canvas units.
    static constexpr int TitleSize = 44;
    static constexpr int QuestionSize = 34;
    static constexpr int AnswerSize = 30;
    static constexpr int BodySize = 26;

    // The portrait canvas, its side margins and the strip kept free for the banner.
    static constexpr float CanvasWidth = 640.0f;
    static constexpr float CanvasHeight = 1136.0f;
    static constexpr float SideMargin = 40.0f;
    static constexpr float BannerHeight = 100.0f;
};

} // namespace mivora::scenes
