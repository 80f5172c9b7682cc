-- Loads saved presets of TAVRIX Reverb in Ardour's headless Lua interpreter (Dummy backend), the
-- path of Ardour's preset menu. Ardour 7.3 holds the plug-in's process lock around load_preset, so
-- a plug-in that calls restartComponent from inside it freezes Ardour. Ardour also keeps its own
-- copy of the values set through it and hands a value of that copy to the plug-in when it next
-- reads it, so a load that leaves that copy behind is undone by the first read. Run by
-- tools/ardour/locked-preset-load.sh, which gives it a temporary home, session folder and VST3 path:
--
--   ardour7-lua locked-preset-load.lua rounds <session folder> <rounds>
--       one track; a preset saved; each round sets the first controls through Ardour, loads the
--       preset, reads the controls at once and again later
--   ardour7-lua locked-preset-load.lua session-create <session folder> <tracks>
--       a track per instance, the preset saved from the first, the controls of each set through
--       Ardour, the session saved
--   ardour7-lua locked-preset-load.lua session-load <session folder> <tracks>
--       that session loaded; each instance's preset loaded and its controls read at once, then
--       again later; the session saved
--
-- Prints each step; "ROUND n: kept|lost|partly lost" or "INSTANCE n: ..." per case, then "RESULT:"
-- with the counts. The last line is "PASS" or "FAIL: reason". A frozen load prints nothing more.

local mode, folder, count = arg[1], arg[2], tonumber (arg[3] or "10")
local function step (text) print (os.date ("%H:%M:%S ") .. text); io.stdout:flush () end
local function fail (text) step ("FAIL: " .. text); os.exit (1) end

local controls = 4 -- the first input controls ("InputGain" and the next), normalised 0-1 as Ardour shows VST3 parameters
local presetName = "Locked load"

local function read (proc, n) return ARDOUR.LuaAPI.get_processor_param (proc, n, true) end

-- The values of the controls, read through Ardour (each read hands a value set through it to the plug-in).
local function readAll (proc)
	local values = {}
	for n = 0, controls - 1 do values[n] = read (proc, n) end
	return values
end

-- Values away from the preset's, set through Ardour as a control surface or a script does.
local function setAwayFrom (proc, preset)
	for n = 0, controls - 1 do ARDOUR.LuaAPI.set_processor_param (proc, n, preset[n] > 0.5 and 0.1 or 0.9) end
end

-- "kept" when every control holds the preset's value, "lost" when none does, else "partly lost".
local function outcome (values, preset)
	local same = 0
	for n = 0, controls - 1 do
		if math.abs (values[n] - preset[n]) < 1e-3 then same = same + 1 end
	end
	return same == controls and "kept" or (same == 0 and "lost" or "partly lost")
end

local function describe (values)
	local text = {}
	for n = 0, controls - 1 do text[#text + 1] = string.format ("%.3f", values[n]) end
	return table.concat (text, " ")
end

local function addPlugin (name)
	local tracks = Session:new_audio_track (2, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	local proc = ARDOUR.LuaAPI.new_plugin (Session, "TAVRIX Reverb", ARDOUR.PluginType.VST3, "")
	if proc:isnil () then fail ("TAVRIX Reverb (VST3) not found") end
	if tracks:front ():add_processor_by_index (proc, 0, nil, true) ~= 0 then fail ("plug-in not added to the track") end
	return proc
end

-- The plug-ins of the session's tracks, in the tracks' order.
local function sessionPlugins ()
	local procs = {}
	for route in Session:get_routes ():iter () do
		local proc = route:nth_plugin (0)
		if not proc:isnil () then procs[#procs + 1] = proc end
	end
	return procs
end

-- Ardour hands values set through it to the plug-in in its next process cycles, and a restart the
-- plug-in leaves for later arrives within this time: a user picks a preset, or reads, later.
local function settle () ARDOUR.LuaAPI.usleep (300000) end

AudioEngine:set_backend ("None (Dummy)", "", "")

if mode == "rounds" then
	if not create_session (folder, "locked-preset-load", 48000) then fail ("no session in " .. tostring (folder)) end
	local proc = addPlugin ("Reverb")
	local plugin = proc:to_insert ():plugin (0)
	step ("plug-in added: " .. plugin:name () .. ", " .. plugin:parameter_count () .. " parameters")

	local preset = readAll (proc)
	local record = plugin:save_preset (presetName)
	if not record.valid or record.uri == "" then fail ("preset not saved") end
	step ("preset saved: " .. describe (preset))

	local results = { kept = 0, lost = 0, ["partly lost"] = 0 }
	for round = 1, count do
		setAwayFrom (proc, preset)
		settle ()
		if not plugin:load_preset (record) then fail ("load_preset returned false") end
		local atOnce = readAll (proc)
		settle ()
		local later = readAll (proc)
		local result = outcome (later, preset)
		results[result] = results[result] + 1
		step (string.format ("ROUND %d: %s (read at once %s, later %s)", round, result, describe (atOnce), describe (later)))
	end

	plugin:remove_preset (presetName)
	Session:save_state ("", false, false, false, false, false)
	close_session ()
	step (string.format ("RESULT: preset kept in %d of %d rounds, lost wholly in %d, partly in %d",
		results.kept, count, results.lost, results["partly lost"]))
	if results.kept ~= count then fail ("the preset did not stay loaded") end

elseif mode == "session-create" then
	if not create_session (folder, "session-preset-load", 48000) then fail ("no session in " .. tostring (folder)) end
	local procs = {}
	for i = 1, count do procs[i] = addPlugin ("Reverb " .. i) end
	local plugin = procs[1]:to_insert ():plugin (0)
	-- A preset other than the plug-in's defaults, which a session's instances start from.
	for n = 0, controls - 1 do ARDOUR.LuaAPI.set_processor_param (procs[1], n, 0.2) end
	settle ()
	local preset = readAll (procs[1])
	local record = plugin:save_preset (presetName)
	if not record.valid or record.uri == "" then fail ("preset not saved") end
	step ("preset saved: " .. describe (preset))

	local saved = io.open (folder .. "/preset-values", "w")
	for n = 0, controls - 1 do saved:write (preset[n], "\n") end
	saved:close ()

	for i = 1, count do setAwayFrom (procs[i], preset) end
	settle ()
	step ("session values set: " .. describe (readAll (procs[1])))
	Session:save_state ("", false, false, false, false, false)
	close_session ()

elseif mode == "session-load" then
	if not load_session (folder, "session-preset-load") then fail ("session not loaded from " .. tostring (folder)) end
	local procs = sessionPlugins ()
	if #procs ~= count then fail (string.format ("%d plug-ins in the session, not %d", #procs, count)) end
	local plugin = procs[1]:to_insert ():plugin (0)
	local record = plugin:preset_by_label (presetName)
	if record == nil then fail ("preset not found") end

	local preset, n = {}, 0
	for line in io.lines (folder .. "/preset-values") do preset[n] = tonumber (line); n = n + 1 end
	step ("preset: " .. describe (preset))

	for i = 1, count do
		if not procs[i]:to_insert ():plugin (0):load_preset (record) then fail ("load_preset returned false") end
		readAll (procs[i])
	end
	settle ()

	local kept = 0
	for i = 1, count do
		local values = readAll (procs[i])
		local result = outcome (values, preset)
		if result == "kept" then kept = kept + 1 end
		step (string.format ("INSTANCE %d: %s (%s)", i, result, describe (values)))
	end

	plugin:remove_preset (presetName)
	Session:save_state ("", false, false, false, false, false)
	close_session ()
	step (string.format ("RESULT: preset kept by %d of %d instances", kept, count))
	if kept ~= count then fail ("the preset did not stay loaded") end

else
	fail ("unknown mode " .. tostring (mode))
end

step ("PASS")
