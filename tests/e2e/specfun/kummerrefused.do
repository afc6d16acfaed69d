"Beyond the series' reach with a < 0 no form of M holds: each built-in on it refuses by its own name, without reports of the forms it did not take"
