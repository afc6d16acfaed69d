"startup.do must not run"
