#pragma once
// Writes a level back as a level file, in the format LevelLoader reads: actors with their transforms,
// children and components, every property under its name.

#include "Corvane/Core/VirtualPath.h"

#include <string>

namespace Corvane::GameServices
{

class Actor;
class Level;

class LevelWriter
{
public:
    static std::string Write(const Level& oLevel);
    // Writes the file atomically through the file system; 0 on success.
    static int Save(const Level& oLevel, const Core::VirtualPath& oPath);

private:
    static void WriteActor(const Actor& oActor, int iDepth, std::string& sText);
    static void WriteComponents(const Actor& oActor, const std::string& sIndent, std::string& sText);
};

} // namespace Corvane::GameServices
