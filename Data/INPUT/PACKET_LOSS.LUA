-- An online run over a bad network: half a second in, once the network has started, the developer menu's
-- error simulation loses a tenth of what this game sends.
Events = {
  { time = 0.5, menu = "Network/Error Simulation/PacketLoss", value = 0.1 },
}
