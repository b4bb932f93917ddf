-- For a game that the command line sends online without a race (--online host or --online quick, started
-- after the host): no input, only the screens dumped into the profile folder once both are in the lobby.
Events = { { time = 20.0, dump = "lobby" } }
