-- The menu level's script. The front end's Lua side of the main menu and the scripts' own doors into the
-- engine's GUI menus: Menu.Pop(name) opens a menu on top of the open ones, Menu.Depop() closes them all.
-- The table Menu is the scripts' and the front end's together, so it is made here when it does not exist.
_G.Menu = _G.Menu or {}
_G.FlashLibs = _G.FlashLibs or {}

function Menu.Pop(sName)
  QelGuiMenu.Pop(sName)
end

function Menu.Depop()
  QelGuiMenu.Depop()
end

-- The main menu's Flash side: the menus themselves are the engine's.
FlashLibs.MAINMENU = {
  Open = function() end,
  Close = function() end,
}
