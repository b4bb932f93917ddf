// The game's race and camera classes: what their properties do beyond storing a value. Their records and
// start values are in the registry dump.

#include "Sources/Race/GwTunnelTriggerAction.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;

namespace
{

using Core::Testing::ComponentProbe;
using Core::Testing::Make;

class GwTunnelTriggerActionTest : public GameFixture
{
};

// The tunnel's reverb is read by the preset's name; a name that is no preset is refused and reported, and
// the property keeps its value.
TEST_F(GwTunnelTriggerActionTest, ReverbPresetIsReadByNameAndUnknownNamesAreRefused)
{
    struct PresetCase
    {
        const char* szProperties; // a level file's properties table
        bool bRead;
        const char* szPreset;
    };
    const PresetCase aCases[] = {
        {"{ ReverbPreset = 'exterior_reverb01' }", true, "exterior_reverb01"},
        {"{ ReverbPreset = 'stone_corridor' }", true, "stone_corridor"},
        {"{ ReverbPreset = 'cathedral' }", false, "off"},
        {"{ ReverbPreset = 'The end' }", false, "off"},
        {"{ ReverbPreset = 24 }", false, "off"},
    };
    for (const PresetCase& oCase : aCases)
    {
        ComponentProbe oProbe(&Make<GwTunnelTriggerAction>);
        Core::DataCheck::ClearReports();
        EXPECT_EQ(oProbe.ReadProperties(oCase.szProperties), oCase.bRead) << oCase.szProperties;
        EXPECT_EQ(Core::DataCheck::GetReports().empty(), oCase.bRead) << oCase.szProperties;
        EXPECT_EQ(oProbe.Read<Core::GenericStringEnum>("ReverbPreset").GetName(),
                  Core::StringId(oCase.szPreset))
            << oCase.szProperties;
    }
}

} // namespace
