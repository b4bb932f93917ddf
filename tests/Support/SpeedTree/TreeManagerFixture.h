#pragma once
// The fixture of the vegetation tests: the engine's fixture, the test material in the data folder, and a
// tree manager created with one forest (destroyed at TearDown); tree files written into the data folder's
// TREES folder, and forest descriptions of them hung under a node of the test's.

#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/ForestDescription.h"
#include "Corvane/Graphics/GraphNode.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/SpeedTree/TreeFileBuilder.h"

#include <string>
#include <utility>
#include <vector>

class TreeManagerFixture : public Corvane::Core::Testing::EngineFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The file under "DATA:/TREES/"; the answer is its virtual path.
    std::string WriteTree(const std::string& sFile, const TreeFileBuilder& oTree) const;
    static Corvane::Graphics::TreeInstanceDesc At(float fX, float fY, std::uint8_t uCollision = 1,
                                                  float fRotation = 0.0f, float fScale = 1.0f);
    using Entries = std::vector<std::pair<std::string, std::vector<Corvane::Graphics::TreeInstanceDesc>>>;
    Corvane::Graphics::ForestDescription Describe(const Entries& vEntries) const;
    ForestState& Forest() const { return *m_pManager->GetForest(0); }

    Corvane::Core::StrongPtr<SpeedTreeManager> m_pManager{new SpeedTreeManager()};
    Corvane::Core::StrongPtr<Corvane::Graphics::GraphNode> m_pParent{new Corvane::Graphics::GraphNode()};
};
