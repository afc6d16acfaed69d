"a newcomer's first slips, typed at the terminal: each message names the mistake"
