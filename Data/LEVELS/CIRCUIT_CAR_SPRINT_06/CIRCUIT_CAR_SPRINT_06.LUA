-- The test drive's level script: its in-game menu (the pause event opens it) leads back to the drive or to
-- the showroom.
InGameMenu = "TestDriveMenu"
