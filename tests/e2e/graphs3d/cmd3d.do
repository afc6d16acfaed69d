"the 3D view commands of CMD3D typed at the terminal, and their effect on the view as TYPE shows it"
