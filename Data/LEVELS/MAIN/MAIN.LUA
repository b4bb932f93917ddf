-- The menu level's script. The front end's Lua side of the main menu and the scripts' own doors into the
-- engine's GUI menus: Menu.Pop(name) opens a menu on top of the open ones, Menu.Depop() closes them all.
-- The table Menu is the scripts' and the front end's together, so it is made here when it does not exist.
_G.Menu = _G.Menu or {}
_G.FlashLibs = _G.FlashLibs or {}

-- Where each menu of Menus.cfg opens from. A menu given back after the menus were closed (by Menu.Depop, or
-- by a page of the front end that replaces them, such as how to play, which asks again for the menu it was
-- opened from) comes back over the menus it opens from, so that Cancel still leads the way the player came.
local aParents = {
  Extras = "Main", Commands = "Extras", Keys = "Commands", KeyCapture = "Keys", Video = "Extras", Network = "Main"
}
local sLastPopped = nil
local bClosed = false

local function OpenOverParents(sName)
  local aChain = {}
  local sMenu = sName
  while sMenu ~= nil and #aChain < 8 do
    table.insert(aChain, 1, sMenu)
    sMenu = aParents[sMenu]
  end
  QelGuiMenu.Depop()
  for _, sOpened in ipairs(aChain) do
    QelGuiMenu.Pop(sOpened)
  end
end

function Menu.Pop(sName)
  if bClosed or sName == sLastPopped then
    OpenOverParents(sName)
  else
    QelGuiMenu.Pop(sName)
  end
  sLastPopped = sName
  bClosed = false
end

function Menu.Depop()
  sLastPopped = nil
  bClosed = true
  QelGuiMenu.Depop()
end

-- The key page: an action's item starts the capture of its key and waits on KeyCapture, whose Select takes
-- the key pressed since (a refused key keeps it waiting) and whose Back drops the action's edit; both go
-- back to the key page. The menu items' actions run in the globals, so the table is made there.
local KeyPage = {}
_G.KeyPage = KeyPage

local function BackToKeys()
  Menu.Depop()
  Menu.Pop("Keys")
end

function KeyPage.Capture(iAction)
  Menu.StartCaptureBinding(iAction)
  Menu.Pop("KeyCapture")
end

function KeyPage.Take()
  if Menu.SetBindingKey() then
    BackToKeys()
  end
end

function KeyPage.Cancel()
  Menu.CancelBindingChanges()
  BackToKeys()
end

-- The main menu's Flash side: the menus themselves are the engine's. The front end empties the engine's
-- menus right after Close (for the lobby, the quick race, the championship), so a menu given after that, such
-- as the online menu on the way out of the lobby, comes over the menus it opens from.
FlashLibs.MAINMENU = {
  Open = function() end,
  Close = function()
    bClosed = true
  end,
}
