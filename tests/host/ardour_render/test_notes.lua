ardour {
  ["type"] = "dsp",
  name = "Vornikel Test Notes",
  category = "Utility",
  license = "MIT",
  author = "Vornikel",
  description = [[Plays one key from a fixed timeline sample to another, for the Ardour render test.]]
}

function dsp_ioconfig ()
  return { { midi_in = 1, midi_out = 1, audio_in = 0, audio_out = 0 } }
end

function dsp_params ()
  return {
    { ["type"] = "input", name = "Key", min = 0, max = 127, default = 69, integer = true },
    { ["type"] = "input", name = "On sample", min = 0, max = 1e9, default = 0, integer = true },
    { ["type"] = "input", name = "Off sample", min = 0, max = 1e9, default = 0, integer = true },
  }
end

-- Sends each event in the cycle that holds its timeline sample; incoming MIDI is dropped.
function dsp_run (_, _, n_samples)
  if not Session:transport_rolling () then return end
  local ctrl = CtrlPorts:array ()
  local start = Session:transport_sample ()
  local count = 0
  local function send_at (sample, data)
    if sample >= start and sample < start + n_samples then
      count = count + 1
      midiout[count] = { time = sample - start + 1, data = data } -- times count from 1
    end
  end
  send_at (ctrl[2], { 0x90, ctrl[1], 100 })
  send_at (ctrl[3], { 0x80, ctrl[1], 0 })
end
