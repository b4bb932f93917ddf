#pragma once
// Loads skin sets (".CSK") by virtual path into strong holders; one manager serves the process, on the
// main thread. A skin-set file is our own Lua data:
//
//   Texture = "DATA:/GUI/FLASH/HUD/MINIMAP.CTX"
//   Skins = {
//     { Name = "Player", Rect = { 0, 0, 32, 32 } },
//     { Name = "FinishLine", Rect = { 32, 0, 64, 8 } },
//   }
//
// - Texture: the texture the skins are cut from, a file that must exist (loaded through the renderer's
//   texture manager).
// - Skins: the skins, each a unique non-empty Name and a Rect of four whole numbers from 0 to 65536 (the
//   origin x and y, the width and the height, in texels).
// Both fields are required and no other field is allowed; a refused file loads nothing.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/LoadFailures.h"
#include "Corvane/Graphics/Skinset.h"

namespace Corvane::Graphics
{

class SkinsetManager
{
public:
    static SkinsetManager& GetInstance();

    // 0 and the skin set in pOut; CV_E_MISSING when there is no such file, CV_E_FAILED when it is refused
    // (reported, its texture missing included). On failure pOut is left as it was. Each load reads the file
    // anew.
    int Load(const Core::VirtualPath& oPath, Core::StrongPtr<Skinset>& pOut);

    // For tests of failure paths: loads of that path (any case) fail with the code; 0 lifts it.
    void SetLoadFailure(const Core::VirtualPath& oPath, int iCode) { m_oFailures.Set(oPath, iCode); }
    void ClearLoadFailures() { m_oFailures.Clear(); }

private:
    SkinsetManager() = default;

    LoadFailures m_oFailures;
};

SkinsetManager* GetSkinsetManager();

} // namespace Corvane::Graphics
