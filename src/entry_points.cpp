// The library's exported entry points: each standard's adapter, given this instrument.
