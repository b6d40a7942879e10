-- Run by ardour7-lua: a new session with one MIDI track, Vornikel (VST3) as its instrument and the
-- test-note processor before it; exports the master bus from sample 0 as a 32-bit float WAV.
-- Given a preset label, Vornikel first loads that user preset through its insert.
-- Arguments: <session folder> <export folder> <key> <on sample> <off sample> <length in samples> [<preset label>]
local session_dir, export_dir = arg[1], arg[2]
local key, on_sample, off_sample, length = tonumber (arg[3]), tonumber (arg[4]), tonumber (arg[5]), tonumber (arg[6])
local preset_label = arg[7]
-- A preset load comes back at once; this bound only tells a slow one from a working one.
local preset_load_limit_s = 5
local rate = 48000

local function check (ok, what)
  if not ok then
    print ("FAIL: " .. what)
    os.exit (1)
  end
end

AudioEngine:set_backend ("None (Dummy)", "", "")
check (create_session (session_dir, "render", rate) ~= nil, "create the session")

local organ = ARDOUR.LuaAPI.new_plugin_info ("717569737472616E655F766F726E696B", ARDOUR.PluginType.VST3)
check (not organ:isnil (), "find Vornikel among the VST3 plug-ins")
local midi = ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1)
local stereo = ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2)
local tracks = Session:new_midi_track (midi, stereo, true, organ, nil, nil, 1, "Organ",
                                       ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false, false)
check (tracks:size () == 1, "add the MIDI track")
local track = tracks:front ()

if preset_label then
  local organ_plugin = track:nth_plugin (0):to_insert ():plugin (0)
  local preset = organ_plugin:preset_by_label (preset_label)
  check (preset and preset.valid, "find the user preset \"" .. preset_label .. "\"")
  print ("loading the preset")
  io.stdout:flush ()
  local started = os.time ()
  check (organ_plugin:load_preset (preset), "load the user preset")
  print ("loaded the preset")
  check (os.time () - started <= preset_load_limit_s, "load the preset within " .. preset_load_limit_s .. " s")
end

local notes = ARDOUR.LuaAPI.new_luaproc (Session, "Vornikel Test Notes")
check (not notes:isnil (), "load the test-note processor")
check (track:add_processor_by_index (notes, 0, nil, true) == 0, "put the test notes before the instrument")
for index, value in ipairs ({ key, on_sample, off_sample }) do
  check (ARDOUR.LuaAPI.set_processor_param (notes, index - 1, value), "set test-note parameter " .. index)
end

local export = Session:simple_export ()
check (export:set_preset ("5a1e0c3d-7f42-4b8e-9c61-766f726e696b"), "select the float WAV export preset")
export:set_name ("render")
export:set_folder (export_dir)
export:set_range (0, length)
check (export:check_outputs (), "export the master bus")
check (export:run_export (), "run the export")
close_session ()
