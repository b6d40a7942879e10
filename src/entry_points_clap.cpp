// The exported CLAP entry point: the framework's adapter, given this instrument.
