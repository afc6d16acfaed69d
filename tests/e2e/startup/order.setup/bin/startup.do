"startup.do runs first"
