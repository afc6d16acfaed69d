"DOTUPPER.DO runs under its own name"
