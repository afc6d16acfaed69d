"not run: without arguments the command line names no do-file"
