-- Loads a saved preset of TAVRIX Reverb in Ardour's headless Lua interpreter (Dummy backend), the
-- path of Ardour's preset menu: Ardour 7.3 holds the plug-in's process lock around load_preset, so
-- a plug-in that calls restartComponent from inside it freezes Ardour. Run by
-- tools/ardour/locked-preset-load.sh, which gives it a temporary home, session folder and VST3 path:
--
--   ardour7-lua locked-preset-load.lua <session folder>
--
-- Prints each step; the last line is "PASS" or "FAIL: reason". A frozen load prints nothing more.

local folder = arg[1]
local function step (text) print (os.date ("%H:%M:%S ") .. text); io.stdout:flush () end
local function fail (text) step ("FAIL: " .. text); os.exit (1) end

AudioEngine:set_backend ("None (Dummy)", "", "")
local s = create_session (folder, "locked-preset-load", 48000)
if not s then fail ("no session in " .. tostring (folder)) end
step ("session created")

local tracks = Session:new_audio_track (2, 2, nil, 1, "Reverb", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
local route = tracks:front ()
local proc = ARDOUR.LuaAPI.new_plugin (Session, "TAVRIX Reverb", ARDOUR.PluginType.VST3, "")
if proc:isnil () then fail ("TAVRIX Reverb (VST3) not found") end
if route:add_processor_by_index (proc, 0, nil, true) ~= 0 then fail ("plug-in not added to the track") end
local plugin = proc:to_insert ():plugin (0)
step ("plug-in added: " .. plugin:name () .. ", " .. plugin:parameter_count () .. " parameters")

-- The first input control ("InputGain"), as Ardour shows VST3 parameters: normalised 0-1.
local control = 0
local label = plugin:parameter_label (plugin:nth_parameter (0, true))
local saved = ARDOUR.LuaAPI.get_processor_param (proc, control, true)
step (string.format ("%s = %.4f", label, saved))

local preset = plugin:save_preset ("Locked load")
if not preset.valid or preset.uri == "" then fail ("preset not saved") end
step ("preset saved: " .. preset.label)

local changed = saved > 0.5 and 0.1 or 0.9
ARDOUR.LuaAPI.set_processor_param (proc, control, changed)
-- Ardour hands the change to the plug-in in its next process cycles: a user picks a preset later.
ARDOUR.LuaAPI.usleep (500000)
local now = ARDOUR.LuaAPI.get_processor_param (proc, control, true)
step (string.format ("%s changed to %.4f", label, now))
if math.abs (now - saved) < 1e-3 then fail ("the parameter did not change") end

step ("loading the preset")
local loaded = plugin:load_preset (preset)
step ("load_preset returned " .. tostring (loaded))

-- The host learns the restored values from the plug-in's restart on its message thread.
ARDOUR.LuaAPI.usleep (500000)
local restored = ARDOUR.LuaAPI.get_processor_param (proc, control, true)
step (string.format ("%s after the load = %.4f (saved %.4f)", label, restored, saved))

plugin:remove_preset ("Locked load")
Session:save_state ("", false, false, false, false, false)
close_session ()

if not loaded then fail ("load_preset returned false") end
if math.abs (restored - saved) > 1e-3 then fail ("the parameter was not restored") end
step ("PASS")
