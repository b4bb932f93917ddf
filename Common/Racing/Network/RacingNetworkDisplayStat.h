#pragma once
// The statistics overlay of online play, two developer toggles of the directory "Network": "Peer Info",
// text lines with the peer's traffic of the last second, each connection's address and pings, and the
// session's message rates; "Peer graph", two bar graphs over the logger's history (the bandwidth and its
// packet loss; the bits per frame by traffic category). Made when the peer first starts and owned by the
// session manager; DrawText runs every started frame and costs two flag tests while both toggles are off.
// Main thread only.

#include "Corvane/Game/BaseObject.h"
#include "Corvane/Graphics/Color32.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BandwidthLogger;
class RakNetNetworkManager;

class RacingNetworkDisplayStat
{
public:
    struct Desc : Corvane::Game::BaseObject::Desc
    {
        BandwidthLogger* m_pLogger = nullptr;
        RakNetNetworkManager* m_pManager = nullptr;
    };

    // A kind of traffic in the peer graph, with the newest sample's bits while the graph is drawn.
    struct Category
    {
        std::string m_sName;
        Corvane::Graphics::Color32 m_oColor;
        std::uint32_t m_uSentBits = 0;
        std::uint32_t m_uReceivedBits = 0;
    };

    // The toggles, one each for the program; off at start.
    static bool s_bPeerInfo;
    static bool s_bPeerGraph;

    virtual ~RacingNetworkDisplayStat() = default;
    // Takes the logger and the manager, and adds the toggles to the developer menu unless they are there;
    // with a logger, makes the category "Other": 0; 0x10000 without one.
    virtual int Init(const Desc& oDesc);
    // With a manager, each toggle that is on: the text lines (when the logger has its peer) and the two
    // graphs at their places; 0.
    virtual int DrawText();
    // Axes with their KB grid at (x, y) across the width, then one column per sample, newest at x.
    virtual void DrawBandwidthGraph(float fX, float fY, float fWidth);
    virtual void DrawPeerGraph(float fX, float fY, float fWidth);

private:
    void DrawLines();
    void DrawConnections() const;
    void DrawAxes(float fX, float fY, float fWidth) const;
    void DrawBandwidthBars(float fX, float fY, float fWidth) const;
    void DrawPeerBars(float fX, float fY, float fWidth) const;
    void DrawLegend(float fX, float fY);
    void DrawPeaks(float fX, float fY) const;

    RakNetNetworkManager* m_pManager = nullptr;
    BandwidthLogger* m_pLogger = nullptr;
    std::vector<std::unique_ptr<Category>> m_vCategories;
    Category* m_pOtherCategory = nullptr; // no message id is mapped: all traffic is "Other"
    float m_fGraphScale = 0.02f;          // screen units per KB
    std::uint32_t m_uGridLineCount = 20;
    std::uint32_t m_uLabelStep = 5;
};
