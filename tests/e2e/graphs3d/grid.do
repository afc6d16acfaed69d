"the grid shape of surface data typed at the terminal: nx blocks of ny rows, as TYPE of each surface shows"
