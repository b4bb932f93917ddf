#pragma once
// The store the processes of one machine share for the online service: one file in a folder of the user's
// own (made owner-only), read and rewritten whole under an exclusive lock on a lock file beside it, so that
// each change is one step for every process. The file is written beside the target and renamed over it; a
// damaged file is reported once per object, its readable records are kept and its bytes are copied to
// "Registry.gws.damaged" before the first rewrite. Nothing secret is kept there. Any thread may use it.

#include "Platform/Steam/SteamRegistryData.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

class SteamRegistry
{
public:
    static constexpr const char* s_szFileName = "Registry.gws";
    static constexpr const char* s_szLockName = "Registry.lock";
    static constexpr const char* s_szDamagedName = "Registry.gws.damaged";

    explicit SteamRegistry(std::filesystem::path oFolder);

    // Runs fnChange on the store under the lock; when it returns true the store is written back. False
    // (reported on stderr) when the folder cannot be used or the store cannot be written.
    bool Change(const std::function<bool(SteamRegistryData&)>& fnChange);
    // The store as it is now; false when the folder cannot be used (oData is then empty).
    bool Read(SteamRegistryData& oData);

    const std::filesystem::path& GetFolder() const { return m_oFolder; }

private:
    // Reads the file into oData; sBytes gets its bytes and the result whether it held damage.
    bool Load(SteamRegistryData& oData, std::string& sBytes);
    bool Store(const SteamRegistryData& oData, const std::string& sOldBytes, bool bOldDamaged);

    std::filesystem::path m_oFolder;
    std::atomic<bool> m_bDamageReported{false};
};
