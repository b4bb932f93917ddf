// Fuzz target of the tree-file reader: the input is a tree file (".CST"), loaded as a level's forest loads
// it, by a tree manager made as the game makes it, with a copy of the sample data as the data folder (so
// that the materials it names are found); every input's reader is dropped again before the next.

#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualFile.h"
#include "tests/Fuzz/FuzzFolders.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Corvane;

namespace
{

struct TreeReaderRun
{
    TreeReaderRun()
    {
        m_oFolders.CopySampleData();
        m_pTrees->Create(1);
    }

    FuzzFolders m_oFolders;
    Core::StrongPtr<SpeedTreeManager> m_pTrees{new SpeedTreeManager()};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static TreeReaderRun s_oRun;
    Core::VirtualFile oFile("DATA:/TREES/FUZZ.CST", std::string(reinterpret_cast<const char*>(pData), uSize));
    s_oRun.m_pTrees->LoadTreeFile("DATA:/TREES/FUZZ.CST", &oFile);
    s_oRun.m_pTrees->UnloadAll();
    Core::DataCheck::ClearReports();
    return 0;
}
