"a do-file line, shown while ECHODO is on"
