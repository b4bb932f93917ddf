#pragma once
// Levels of the test's own with two test-drive cars, the driven one ("NEW_CAR") and the other
// generation's model ("OLD_CAR"): each a body with paint and glass meshes, four wheels, a spoiler that
// moves in the transformation, an exhaust flash, a brake glow, a shadow and a marker without mesh, on the
// sample data. A test replaces a car's root components or adds children to make its own cases.

#include "tests/Support/Game/GameStartFixture.h"

#include <filesystem>
#include <string>

class HvVehicle;

class ModelCarFixture : public GameStartFixture
{
public:
    // One wheel child of that side and axle, with a mesh.
    static std::string Wheel(const char* szName, int iUID, const char* szSide, const char* szAxle,
                             const char* szAt);

protected:
    // The body mesh (door, bonnet of two levels of detail, windows), the paint list of two entries and the
    // root's one-second animation: a car's root as the sample cars have it.
    static const std::string s_sBody;
    static const std::string s_sPaints;
    static const std::string s_sRootAnimation;

    ModelCarFixture();
    std::filesystem::path GetDataFolder() const override { return m_oData.GetPath(); }
    void SetUp() override;
    void TearDown() override;

    // DATA:/LEVELS/CARS/<szName>.CLM with the two cars of those root components and extra children, and
    // the level's other actors after them.
    void WriteLevel(const char* szName, const std::string& sNewRoot, const std::string& sNewChildren,
                    const std::string& sOldRoot, const std::string& sOldChildren,
                    const std::string& sOtherActors = "");
    // Loads it: m_pOwner and m_pOld its two cars.
    void Load(const char* szName);

    HvVehicle* m_pOwner = nullptr;
    HvVehicle* m_pOld = nullptr;
};
