#pragma once
// The renderer's post processes: full-screen effects, each switched on or off per view (the two halves of a
// split screen), and the materials they draw with. The renderer makes the manager from the post-process
// description the game names and owns it; main thread only. Headless: the states and the material
// parameters are recorded, nothing is drawn.
//
// The description is an XML file of our own:
//
//   <PostProcesses>
//     <PostProcess Name="ColorRamp" Material="Data:/Effects/ColorRamp.CMA"/>
//   </PostProcesses>
//
// Each post process needs a unique Name; Material, and Material2 for an effect drawn in two passes, are
// optional. Every post process starts disabled in every view. A material file that is missing or refused
// leaves its post process without that material.

#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/PostProcessMaterial.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Graphics
{

class PostProcessManager
{
public:
    static constexpr int s_iViewCount = PostProcessMaterial::s_iViewCount;

    // Reads the description: 0, CV_E_MISSING when there is no such file, CV_E_FAILED when it is refused
    // (reported; the manager then holds no post process).
    int Create(const Core::VirtualPath& oDescription);

    // The index of the post process of that name, or -1.
    int GetPostProcessIndex(const std::string& sName) const;
    int GetPostProcessCount() const { return static_cast<int>(m_vPostProcesses.size()); }
    // A post process (0 to count - 1) in a view (0 or 1); anything else reads as disabled and is ignored.
    bool IsEnabled(int iIndex, int iView) const;
    void Enable(int iIndex, int iView) { SetEnabled(iIndex, iView, true); }
    void Disable(int iIndex, int iView) { SetEnabled(iIndex, iView, false); }
    // Switches that changed a state, for tests that count them.
    int GetSwitchCount() const { return m_iSwitchCount; }

    // The material loaded from that file (the path compared without regard to case); null when no post
    // process has it.
    PostProcessMaterial* GetMaterial(const Core::VirtualPath& oPath);

private:
    struct PostProcess
    {
        std::string m_sName;
        std::array<bool, s_iViewCount> m_aEnabled{};
    };

    void SetEnabled(int iIndex, int iView, bool bEnabled);
    bool AddPostProcess(const char* szName, const char* szMaterial, const char* szMaterial2);
    // Loads a material not loaded yet; a missing or refused file leaves it out.
    void AddMaterial(const char* szMaterial);

    std::vector<PostProcess> m_vPostProcesses;
    std::map<std::string, std::unique_ptr<PostProcessMaterial>> m_oMaterials; // by upper-cased path
    int m_iSwitchCount = 0;
};

} // namespace Corvane::Graphics
