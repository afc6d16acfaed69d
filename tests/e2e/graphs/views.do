"VIEW, UNVIEW, PLOT and WREAD typed at the terminal"
