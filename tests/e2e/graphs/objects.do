"graph objects typed at the terminal: curves, axes, titles and windows, their listings and messages"
