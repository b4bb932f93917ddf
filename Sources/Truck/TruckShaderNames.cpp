/*
 * Defines the ids by which code that writes truck materials names the paint and glass effects and
 * their values. The text is the key, so a changed string no longer matches the effect or parameter
 * of the old name. Static initialisers elsewhere should not read these, as C++ sets no order
 * between source files.
 */
#include "Sources/Truck/TruckShaderNames.h"

using Corvane::Core::StringId;

// TruckBodyPart passes this id when it copies its materials at binding.
const StringId TruckShaderNames::s_oPaintMaskEffect("TRUCKPAINTMASK");
const StringId TruckShaderNames::s_oGlassDistortionEffect("TRUCKGLASSDISTORTION");
const StringId TruckShaderNames::s_oMaskMap("MaskMap");
const StringId TruckShaderNames::s_oReflectionFactor("ReflectionFactor");
const StringId TruckShaderNames::s_oStickerReflectionFactor("StickerReflectionFactor");
const StringId TruckShaderNames::s_oColorParam("ColorParam");
const StringId TruckShaderNames::s_oColorStart("ColorStart");
const StringId TruckShaderNames::s_oColorEnd("ColorEnd");
const StringId TruckShaderNames::s_oColorStart2("ColorStart2");
const StringId TruckShaderNames::s_oColorEnd2("ColorEnd2");
const StringId TruckShaderNames::s_oColorStart3("ColorStart3");
const StringId TruckShaderNames::s_oColorEnd3("ColorEnd3");
const StringId TruckShaderNames::s_oReflectionScrollI("ReflectionScrollI");
const StringId TruckShaderNames::s_oReflectionScrollJ("ReflectionScrollJ");
const StringId TruckShaderNames::s_oReflectionScrollK("ReflectionScrollK");
const StringId TruckShaderNames::s_oReflectionColor("ReflectionColor");
const StringId TruckShaderNames::s_oReflectionMap("ReflectionMap");
