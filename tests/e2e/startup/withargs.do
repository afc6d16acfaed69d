"the command-line do-file runs last, and startup.do not at all"
