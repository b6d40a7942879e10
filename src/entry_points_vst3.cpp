// The library's exported VST3 entry points.
