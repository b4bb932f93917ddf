#pragma once
// The truck paint effect and the names of its material values, which the race truck, the garage and tuning
// trucks, the body parts and the showroom write. Built before the engine starts and never changed.

#include "Corvane/Core/StringId.h"

struct TruckShaderNames
{
    // The painted-body effect: every material that uses it is copied per truck to carry its own paint.
    static const Corvane::Core::StringId s_oPaintMaskEffect;
    // The glass effect, by which the showroom car finds its glass materials.
    static const Corvane::Core::StringId s_oGlassDistortionEffect;
    static const Corvane::Core::StringId s_oMaskMap;                 // texture: which colour goes where
    static const Corvane::Core::StringId s_oReflectionFactor;        // float: reflection on the paint
    static const Corvane::Core::StringId s_oStickerReflectionFactor; // float: reflection on the stickers
    static const Corvane::Core::StringId s_oColorParam;              // 4 floats: the paint's further values
    // 4 floats each: colours 1 to 3, each a range from its start to its end.
    static const Corvane::Core::StringId s_oColorStart;
    static const Corvane::Core::StringId s_oColorEnd;
    static const Corvane::Core::StringId s_oColorStart2;
    static const Corvane::Core::StringId s_oColorEnd2;
    static const Corvane::Core::StringId s_oColorStart3;
    static const Corvane::Core::StringId s_oColorEnd3;
    // Vectors: the three axes of the reflection's turn.
    static const Corvane::Core::StringId s_oReflectionScrollI;
    static const Corvane::Core::StringId s_oReflectionScrollJ;
    static const Corvane::Core::StringId s_oReflectionScrollK;
    static const Corvane::Core::StringId s_oReflectionColor; // vector: the reflection's colour
    static const Corvane::Core::StringId s_oReflectionMap;   // texture
};
