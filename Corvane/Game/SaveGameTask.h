#pragma once
// A load in progress: the bytes read from one player's save, as the store holds them (any size). The
// profile makes it for the length of its OnLoadedGameData call and drops it afterwards.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Corvane::Game
{

class SaveGameTask
{
public:
    explicit SaveGameTask(std::vector<std::uint8_t> vData) : m_vData(std::move(vData)) {}

    const std::uint8_t* GetLoadedData() const { return m_vData.data(); }
    std::size_t GetLoadedSize() const { return m_vData.size(); }

private:
    std::vector<std::uint8_t> m_vData;
};

} // namespace Corvane::Game
