"never runs"
