#pragma once
// One layout of a race level, as the race table lists it under the race's "Paths": the path actor the race
// follows and what the menus and the race take from it. A plain record held by its RaceData.

#include "Corvane/Math/Vector4.h"

#include <string>

struct RacePathData
{
    static constexpr int s_iLastDayTime = 3;

    std::string m_sPath;                                              // name of the level's path actor
    std::string m_sPreview;                                           // name of the preview picture
    Corvane::Math::Vector4 m_vPreviewChannel{1.0f, 0.0f, 0.0f, 0.0f}; // channel selector of the preview
    float m_fPreviewIndex = 0.0f;
    unsigned int m_uLaps = 3;
    int m_iDifficulty = 1;
    float m_fDistance = 0.0f; // length of the layout
    int m_iDayTime = 0;       // 0, 1, 2, 3: raced at 6, 12, 18, 24 o'clock
    bool m_bHasRainSound = false;
    std::string m_sRainSound; // sound event played while the layout is raced
};
