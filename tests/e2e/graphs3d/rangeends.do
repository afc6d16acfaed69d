"3D surfaces of data at the ends of the range, typed at the terminal: each window's view is that of the data as given"
