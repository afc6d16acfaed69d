"What SAVE and USE refuse, typed at the terminal: each error returns to the prompt."
X = 1
