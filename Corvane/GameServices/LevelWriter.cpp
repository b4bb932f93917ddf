/*
 * Turns a level into text by walking its actor tree from the roots down and appending to one
 * string. Each actor writes its own fields, then its components, then its children by recursion,
 * so the nesting of the text mirrors that of the tree. Saving opens the target first, builds the
 * whole text in memory and hands it over in a single write.
 */
#include "Corvane/GameServices/LevelWriter.h"

#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaText.h"
#include "Corvane/Core/PropertySerializers.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/Level.h"

namespace Corvane::GameServices
{

std::string LevelWriter::Write(const Level& oLevel)
{
    std::string sText = "Actors = {\n";
    for (const auto& pActor : oLevel.GetRootActors())
    {
        WriteActor(*pActor, 1, sText);
    }
    return sText + "}\n";
}

int LevelWriter::Save(const Level& oLevel, const Core::VirtualPath& oPath)
{
    std::unique_ptr<Core::File> pFile;
    const int iResult = Core::FileSystemController::GetInstance().NewFile(oPath, pFile, false);
    if (iResult != 0)
    {
        return iResult;
    }
    const std::string sText = Write(oLevel);
    // Release is reached only after a successful write, and its result becomes the result of the
    // save; a failed write gives CV_E_FAILED.
    return pFile->Write(sText.data(), sText.size()) ? pFile->Release() : CV_E_FAILED;
}

void LevelWriter::WriteActor(const Actor& oActor, int iDepth, std::string& sText)
{
    // Two spaces per depth step: a root actor at depth 1 is indented by 2. Its Children line
    // stands at 4, so the children go in at depth 3, which is 6 spaces.
    const std::string sIndent(static_cast<std::size_t>(iDepth) * 2, ' ');
    const Math::Vector3& vPosition = oActor.GetPos();
    const Math::Quaternion& qRotation = oActor.GetQuaternion();
    const float aPosition[3] = {vPosition.x, vPosition.y, vPosition.z};
    const float aRotation[4] = {qRotation.x, qRotation.y, qRotation.z, qRotation.w};
    sText += sIndent + "{ Name = " + Core::LuaText::Quote(oActor.GetName().GetString()) +
             ", UID = " + Core::LuaText::Integer(oActor.GetUID()) + ",\n" + sIndent + "  Position = ";
    Core::PropertySerializers::WriteFloats(sText, aPosition, 3);
    sText += ", Rotation = ";
    Core::PropertySerializers::WriteFloats(sText, aRotation, 4);
    const Math::Vector3& vScale = oActor.GetScale();
    // A scale of exactly one is left out; the loader does not touch an actor's scale when the
    // field is absent.
    if (vScale != Math::Vector3(1.0f, 1.0f, 1.0f))
    {
        const float aScale[3] = {vScale.x, vScale.y, vScale.z};
        sText += ", Scale = ";
        Core::PropertySerializers::WriteFloats(sText, aScale, 3);
    }
    sText += std::string(", Inactive = ") + (oActor.IsInactive() ? "true" : "false") +
             ", Group = " + (oActor.IsGroup() ? "true" : "false") + ",\n";
    WriteComponents(oActor, sIndent, sText);
    sText += sIndent + "  Children = {\n";
    for (const auto& pChild : oActor.GetChildren())
    {
        WriteActor(*pChild, iDepth + 2, sText);
    }
    sText += sIndent + "  },\n" + sIndent + "},\n";
}

void LevelWriter::WriteComponents(const Actor& oActor, const std::string& sIndent, std::string& sText)
{
    sText += sIndent + "  Components = {\n";
    for (const auto& pComponent : oActor.GetComponents())
    {
        // The element writes into sProperties, which must therefore outlive it and is read only
        // once serializing is done.
        std::string sProperties;
        Core::SerializationElement oElement = Core::SerializationElement::ForWriting(sProperties);
        pComponent->SerializeProperties(Core::SerializationContext::GetEngineContext(), oElement);
        sText += sIndent + "    { Class = " + Core::LuaText::Quote(pComponent->GetTypeInfo()->GetTypeName()) +
                 ", Properties = { " + sProperties + "} },\n";
    }
    sText += sIndent + "  },\n";
}

} // namespace Corvane::GameServices
