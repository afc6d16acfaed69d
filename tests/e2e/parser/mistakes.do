"a newcomer's mistakes, typed at the terminal: each message names the real thing, and the statement is abandoned"
